#include "level/auto_player.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "level/run_timeline.h"
#include "platform/content/content_event.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/rect_transform.h"
#include "player/player_controller.h"
#include "player/test_player_controll.h"
#include "ui/ui_button.h"

namespace boxer {

namespace {

constexpr float kPixelsPerMetre = 1.0f / TestPlayerControll::kMetresPerPixel;
constexpr float kMaxStepPixels = 60;  // per frame: a brisk but human swipe
constexpr float kAvoidAhead = 6;      // metres ahead at which an obstacle is dodged
constexpr float kLookAhead = 22;      // metres of track the player reads ahead

Vector2 CentreOf(GameObject& element) {
  auto* rect = dynamic_cast<RectTransform*>(&element.transform());
  if (!rect) return {};
  Vector3 c[4];
  rect->GetWorldCorners(c);
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

bool Live(const Ref<GameObject>& g) {
  GameObject* o = g.Get();
  return o && o->activeInHierarchy();
}

// The engine keeps its fixed-step remainder across scene loads, so a level
// loaded part-way through a physics step runs its steps a frame apart from a
// level loaded on a boundary. A restart tapped so that its click frame ends on
// a boundary replays the first run frame for frame.
bool ClickLandsOnAStepBoundary() {
  const TimeState& t = Engine::Current().time();
  const double step = t.fixedDeltaTime;
  // The press lands next frame and the release (the click) the frame after.
  double phase = std::fmod(t.time - t.fixedTime + 2.0 * t.unscaledDeltaTime, step);
  return phase < 1e-4 || step - phase < 1e-4;
}

}  // namespace

AutoPlayer::AutoPlayer() {
  pickups_.reserve(256);
  traps_.reserve(128);
  buttons_.reserve(32);
}

void AutoPlayer::OnSceneLoaded(Scene& scene) {
  if (scene.kind() != SceneKind::Level) return;
  phase_ = Phase::Menu;
  frame_ = 0;
  clock_ = 0;
  releaseAt_ = -1;
  taps_ = 0;
  holding_ = false;
  gm_ = GameManager::instance;
  pickups_.clear();
  traps_.clear();
  startAt_ = 30;  // a person looks at the menu for half a second
  if (mode_ == Mode::Human) {
    startAt_ = HumanFrames(0.2f, 3.0f);
    tapFrames_ = 60.0f / human_.Range(2.0f, 12.0f);
    skill_ = human_.Value();
    pauseUntil_ = 0;
  }
  uint32_t order = 0;
  buttons_.clear();
  for (auto& g : scene.objects()) {
    if (UIButton* b = g->GetComponent<UIButton>()) buttons_.emplace_back(b);
    const float x = g->transform().position().x;
    if (g->CompareTag("Coin") || g->CompareTag("BoxingGloves"))
      pickups_.push_back({x, order++, Ref<GameObject>(g.get())});
    if (g->CompareTag("Trap")) traps_.push_back({x, order++, Ref<GameObject>(g.get())});
  }
  auto byX = [](const Placed& a, const Placed& b) { return a.x < b.x; };
  std::stable_sort(pickups_.begin(), pickups_.end(), byX);
  std::stable_sort(traps_.begin(), traps_.end(), byX);
}

void AutoPlayer::Down(Vector2 p) {
  Engine::Current().System<InputSystem>().Queue({InputEvent::Kind::PointerDown, p, {}});
}
void AutoPlayer::Move(Vector2 p) {
  Engine::Current().System<InputSystem>().Queue({InputEvent::Kind::PointerMove, p, {}});
}
void AutoPlayer::Up(Vector2 p) {
  Engine::Current().System<InputSystem>().Queue({InputEvent::Kind::PointerUp, p, {}});
}

void AutoPlayer::Tap(GameObject& element) {
  tapAt_ = CentreOf(element);
  Move(tapAt_);
  Down(tapAt_);
  releaseAt_ = frame_ + 1;
}

GameObject* AutoPlayer::ButtonCalling(const char* method) const {
  for (const Ref<UIButton>& r : buttons_) {
    UIButton* b = r.Get();
    if (!b || !b->gameObject().activeInHierarchy()) continue;
    for (const ContentEvent::Call& c : b->PointerClick.calls)
      if (c.method && c.method->name == method) return &b->gameObject();
  }
  return nullptr;
}

namespace {

// The stretch of a by-x list whose load-time x lies within [from, to], widened
// by how far a pickup may have drifted since.
template <class List>
auto Stretch(const List& list, float from, float to) {
  constexpr float kDrift = 2;
  auto byX = [](const auto& p, float x) { return p.x < x; };
  auto begin = std::lower_bound(list.begin(), list.end(), from - kDrift, byX);
  auto end = std::lower_bound(begin, list.end(), to + kDrift, byX);
  return std::pair{begin, end};
}

}  // namespace

float AutoPlayer::TargetZ(GameManager&, float px, float pz) const {
  // The nearest wanted thing ahead (the first in the scene among equals).
  const std::vector<Placed>& wanted = mode_ != Mode::Lose ? pickups_ : traps_;
  float bestX = 1e9f, target = pz;
  uint32_t bestOrder = UINT32_MAX;
  auto [w0, w1] = Stretch(wanted, px + 0.6f, px + kLookAhead);
  for (auto it = w0; it != w1; ++it) {
    if (!Live(it->object)) continue;
    Vector3 p = it->object->transform().position();
    if (p.x < px + 0.6f || p.x > px + kLookAhead) continue;
    if (p.x > bestX || (p.x == bestX && it->order > bestOrder)) continue;
    bestX = p.x, bestOrder = it->order;
    target = p.z;
  }
  // Hold the line while something to avoid (a trap, or a pickup when losing on
  // purpose) lies between here and the target in the next metres; the first
  // such in the scene decides.
  const std::vector<Placed>& avoid = mode_ != Mode::Lose ? traps_ : pickups_;
  const float lo = std::min(pz, target) - 1.3f, hi = std::max(pz, target) + 1.3f;
  const Placed* first = nullptr;
  float firstZ = 0;
  auto [a0, a1] = Stretch(avoid, px - 0.8f, px + kAvoidAhead);
  for (auto it = a0; it != a1; ++it) {
    if (!Live(it->object) || (first && it->order > first->order)) continue;
    Vector3 t = it->object->transform().position();
    if (t.x < px - 0.8f || t.x > px + kAvoidAhead || !(t.z > lo && t.z < hi)) continue;
    first = &*it, firstZ = t.z;
  }
  if (!first) return target;
  if (std::fabs(firstZ - pz) < 1.3f) return pz + (pz > firstZ ? 1.6f : -1.6f);  // step aside
  return pz;
}

float AutoPlayer::MetresToTarget(GameManager& gm) const {
  GameObject* player = gm.player.Get();
  if (!player) return 0;
  Vector3 p = player->transform().position();
  return TargetZ(gm, p.x, p.z) - p.z;
}

bool AutoPlayer::CanSteer(GameManager& gm) {
  GameObject* panel = gm.moveControlPanel.Get();
  if (gm.player.Get() && panel && panel->activeInHierarchy()) return true;
  if (holding_) Up(finger_);
  holding_ = false;
  return false;
}

void AutoPlayer::Steer(GameManager& gm) {
  if (!CanSteer(gm)) return;
  float dz = MetresToTarget(gm);
  if (!holding_) {
    if (std::fabs(dz) < 0.05f) return;
    finger_ = {static_cast<float>(Screen::width()) * 0.5f,
               static_cast<float>(Screen::height()) * 0.35f};
    Down(finger_);
    holding_ = true;
    return;
  }
  // A hand moves as far in a second at any frame rate (rounded, so that the
  // frame time's float rounding leaves 60 frames a second exactly as they were).
  const float frames =
      std::round(Engine::Current().time().unscaledDeltaTime * 60.0f * 1000.0f) / 1000.0f;
  const float most = kMaxStepPixels * frames;
  float step = std::clamp(dz * kPixelsPerMetre, -most, most);
  float next = finger_.x + step;
  if (next < 40 || next > Screen::width() - 40) {  // out of room: lift and press again
    Up(finger_);
    holding_ = false;
    return;
  }
  if (std::fabs(step) < 0.5f) return;
  finger_.x = next;
  Move(finger_);
}

int AutoPlayer::HumanFrames(float lo, float hi) {
  return static_cast<int>(std::lround(human_.Range(lo, hi) * 60.0f));
}

void AutoPlayer::Swipe(GameManager& gm) {
  if (!CanSteer(gm)) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  if (!holding_) {
    if (Tick() < pauseUntil_) return;
    finger_ = {width * human_.Range(0.15f, 0.85f), height * human_.Range(0.2f, 0.6f)};
    Down(finger_);
    holding_ = true;
    aimed_ = human_.Value() < skill_;
    swipeUntil_ = Tick() + HumanFrames(0.1f, 1.2f);
    swipeSpeed_ = human_.Range(-kMaxStepPixels, kMaxStepPixels) * 0.6f;
    return;
  }
  // An aimed swipe heads for what the win mode would; a finger wobbles a little
  // along and across its swipe either way.
  if (aimed_)
    swipeSpeed_ = std::clamp(MetresToTarget(gm) * kPixelsPerMetre, -kMaxStepPixels, kMaxStepPixels);
  float next = finger_.x + swipeSpeed_ + human_.Range(-3.0f, 3.0f);
  if (Tick() >= swipeUntil_ || next < 10 || next > width - 10) {
    Up(finger_);
    holding_ = false;
    pauseUntil_ = Tick() + HumanFrames(0.0f, 1.0f);
    return;
  }
  finger_.x = next;
  finger_.y = std::clamp(finger_.y + human_.Range(-2.0f, 2.0f), 10.0f, height - 10);
  Move(finger_);
}

void AutoPlayer::OnLateUpdate() {
  ++frame_;
  clock_ += Engine::Current().time().unscaledDeltaTime;
  if (restartCountdown_ >= 0) ++restartCountdown_;
  if (releaseAt_ == frame_) {
    Up(tapAt_);
    releaseAt_ = -1;
    if (phase_ == Phase::Restarting) restartCountdown_ = 0;  // the click lands next frame
    return;
  }
  if (releaseAt_ > frame_) return;
  GameManager* gm = gm_.Get();
  if (!gm) return;
  RunTimeline* timeline = Engine::Current().FindSystem<RunTimeline>();
  if (timeline && timeline->outcome() != RunOutcome::None && phase_ != Phase::Over &&
      phase_ != Phase::Restarting) {
    if (holding_) Up(finger_);
    holding_ = false;
    phase_ = Phase::Over;
    if (mode_ == Mode::Human) restartAt_ = Tick() + HumanFrames(1.5f, 4.0f);
  }
  switch (phase_) {
    case Phase::Menu: {
      GameObject* start = ButtonCalling("StartGame");
      if (!start) return;
      if (restartCountdown_ >= 0) {
        restartFrames_ = restartCountdown_ - 1;  // counted from the frame of the click
        restartCountdown_ = -1;
      }
      if (Tick() < startAt_) return;
      Tap(*start);
      phase_ = Phase::Run;
      return;
    }
    case Phase::Run: {
      GameObject* button = gm->fightButton.Get();
      if (button && button->activeInHierarchy()) {
        phase_ = Phase::Fight;
        nextTap_ = Tick();
        return;
      }
      if (mode_ == Mode::Human)
        Swipe(*gm);
      else
        Steer(*gm);
      return;
    }
    case Phase::Fight: {
      GameObject* button = gm->fightButton.Get();
      if (mode_ == Mode::Lose || !button || !button->activeInHierarchy()) return;
      if (Tick() >= nextTap_) {
        Tap(*button);
        ++taps_;
        if (mode_ == Mode::Human)  // its own rate, each tap up to a fifth early or late
          nextTap_ =
              Tick() +
              std::max(2, static_cast<int>(std::lround(tapFrames_ * human_.Range(0.8f, 1.2f))));
        else
          nextTap_ = Tick() + (taps_ % 2 ? 7 : 8);  // 15 frames per two taps: 8 a second at 60
      }
      return;
    }
    case Phase::Over: {
      if (restarts_ <= 0 || !timeline || timeline->timeSinceOutcome() < 1.5) return;
      if (mode_ == Mode::Human ? Tick() < restartAt_ : !ClickLandsOnAStepBoundary()) return;
      // The success page leads on to the next level, the failure page replays this one.
      GameObject* restart = ButtonCalling("ReStartGame");
      if (!restart) restart = ButtonCalling("NextLevel");
      if (restart) {
        Tap(*restart);
        --restarts_;
        phase_ = Phase::Restarting;
      }
      return;
    }
    case Phase::Restarting:
      return;
  }
}

}  // namespace boxer
