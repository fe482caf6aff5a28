#include "ui/ui_run_feedback.h"

#include <string>

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/object_pool.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "run/run_events.h"
#include "run/run_state.h"
#include "ui/ui_game.h"
#include "ui/ui_hud_area.h"

namespace boxer {

namespace {
constexpr float kPopupHeight = 1.6f;  // metres over the ground: about the boxer's chest
// Copies made ahead of each effect, more than are ever seen at once: a burst
// lasts a second between coins taken a few tenths apart, debris three seconds
// after a wall, a damage label half a second between taps.
constexpr int kBurstsWarm = 6, kDebrisWarm = 2, kDamageLabelsWarm = 8;

void Warm(const Ref<GameObject>& templ, int count) {
  if (GameObject* t = templ.Get()) WarmPool(*t, count);
}
}  // namespace

void UIRunFeedback::Awake() {
  RunEvents::Current().Subscribe<UIRunFeedback, &UIRunFeedback::OnRunEvent>(*this);
  Warm(coinBurst, kBurstsWarm);
  Warm(glovesBurst, kBurstsWarm);
  Warm(wallDebris, kDebrisWarm);
  Warm(damageLabel, kDamageLabelsWarm);
  if (GameObject* anchor = damageAnchor.Get())
    anchor->transform().ReserveChildren(kDamageLabelsWarm);
}

void UIRunFeedback::Spawn(const Ref<GameObject>& templ, Vector3 at) {
  if (GameObject* t = templ.Get()) {
    GameObject* copy = boxer::Spawn(*t);
    copy->transform().SetPosition(at);
    copy->SetActive(true);
  }
}

void UIRunFeedback::HudPopup(int value, Vector3 at) {
  UIGame* ui = UIGame::instance.Get();
  if (UIHudArea* hud = ui ? ui->areaHud.Get() : nullptr)
    hud->Add(value, {at.x, at.y + kPopupHeight}, UIHudArea::Type::AddPoint);
}

void UIRunFeedback::LateUpdate() {
  // The HUD area places a pop-up by the world point's x and y, seen at z = 0,
  // while the track runs along z = -0.91: the area is shifted by what that
  // depth changes on screen at the boxer, so pop-ups rise from where he is.
  UIGame* ui = UIGame::instance.Get();
  UIHudArea* hud = ui ? ui->areaHud.Get() : nullptr;
  RunState* gm = RunState::instance.Get();
  GameObject* player = gm ? gm->player.Get() : nullptr;
  auto* rect = hud ? dynamic_cast<RectTransform*>(&hud->transform()) : nullptr;
  if (!rect || !player) return;
  Vector3 p = player->transform().position();
  p.y += kPopupHeight;
  rect->SetAnchoredPosition(ui->WorldToCanvas(p) - ui->WorldToCanvas({p.x, p.y, 0}));
}

void UIRunFeedback::OnRunEvent(const RunEvent& e) {
  switch (e.kind) {
    case RunEventKind::Pickup:
      Spawn(e.pickup == PickupKind::Gloves ? glovesBurst : coinBurst, e.position);
      HudPopup(e.amount, e.position);
      break;
    case RunEventKind::WallTick:
      if (e.amount > 0) HudPopup(-e.amount, e.position);
      break;
    case RunEventKind::WallBreak:
      Spawn(wallDebris, e.position);
      break;
    case RunEventKind::Tap: {
      GameObject* label = damageLabel.Get();
      GameObject* anchor = damageAnchor.Get();
      if (!label || !anchor || e.amount <= 0) break;
      GameObject* copy = boxer::Spawn(*label, &anchor->transform());
      // Left and right of the boss in turn, like the punches.
      if (auto* rt = dynamic_cast<RectTransform*>(&copy->transform()))
        rt->SetAnchoredPosition({(taps_++ % 2 ? 1.0f : -1.0f) * 90.0f, 0});
      if (Text* t = copy->GetComponent<Text>()) t->SetText("-" + std::to_string(e.amount));
      copy->SetActive(true);
      break;
    }
    case RunEventKind::FloorLanding:
      // The ring marks the floor that counts: the last one the boss touched.
      if (GameObject* ring = landingRing.Get()) {
        GameObject* floor = FindObject("f" + std::to_string(e.amount));
        if (!floor) break;
        Vector3 at = floor->transform().position();
        ring->transform().SetPosition({at.x, 0.06f, at.z});
        ring->SetActive(true);
      }
      break;
    default:
      break;
  }
}

void UIRunFeedback::Register(TypeRegistry& r) {
  RegisterComponent<UIRunFeedback>(r, "UIRunFeedback")
      .Field("coinBurst", &UIRunFeedback::coinBurst)
      .Field("glovesBurst", &UIRunFeedback::glovesBurst)
      .Field("wallDebris", &UIRunFeedback::wallDebris)
      .Field("damageLabel", &UIRunFeedback::damageLabel)
      .Field("damageAnchor", &UIRunFeedback::damageAnchor)
      .Field("landingRing", &UIRunFeedback::landingRing);
}

}  // namespace boxer
