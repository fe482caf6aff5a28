#include "ui/ui_run_report.h"

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"
#include "run/game_progress.h"
#include "run/run_events.h"
#include "run/run_state.h"
#include "ui/ui_game.h"
#include "ui/ui_pop_tip.h"
#include "util/text_utils.h"

namespace boxer {

namespace {

void Write(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.Get()) text->SetText(s);
}

int LevelNumber() {
  if (GameProgress* p = GameProgress::Find()) return p->level();
  return std::max(0, Engine::Current().scenes().activeScene().buildIndex()) + 1;
}

void Notice(const Ref<UIPopTip>& strip, const char* term) {
  if (UIPopTip* tip = strip.Get()) tip->AddPureText(TextUtils::LocUpper(term));
}

}  // namespace

std::string UIRunReport::Fill(std::string pattern, std::initializer_list<std::string> values) {
  int k = 0;
  for (const std::string& v : values) {
    std::string mark = "{" + std::to_string(k++) + "}";
    if (size_t at = pattern.find(mark); at != std::string::npos)
      pattern.replace(at, mark.size(), v);
  }
  return pattern;
}

void UIRunReport::Awake() {
  RunEvents::Current().Subscribe<UIRunReport, &UIRunReport::OnRunEvent>(*this);
}

void UIRunReport::Start() {
  ShowLevel();
}

void UIRunReport::ShowLevel() {
  shownIn_ = Localization::Current().language();
  Write(levelText, Fill(TextUtils::LocUpper("Level {0}"), {std::to_string(LevelNumber())}));
}

void UIRunReport::LateUpdate() {
  if (Localization::Current().language() != shownIn_) ShowLevel();
}

void UIRunReport::OnRunEvent(const RunEvent& e) {
  switch (e.kind) {
    case RunEventKind::Start:
      if (UIGame* ui = UIGame::instance.Get())
        if (UIPopTip* tip = ui->popTipNotification.Get()) {
          PopTipValue v;
          v.level = LevelNumber();
          tip->Add(PopTipType::Level, v);
        }
      break;
    case RunEventKind::WallContact:
      atWall_ = true;
      needed_ = e.hp;
      had_ = e.score;
      break;
    case RunEventKind::WallBreak:
      atWall_ = false;
      if (UIGame* ui = UIGame::instance.Get()) Notice(ui->popTipGeneral, "Wall broken!");
      break;
    case RunEventKind::Pickup:
    case RunEventKind::Trap:
      atWall_ = false;  // off the wall again: what ends the run now is not that wall
      break;
    case RunEventKind::Win:
      if (done_) break;
      done_ = true;
      if (RunState* gm = RunState::instance.Get()) ShowWin(gm->strongScoreCount, e.amount);
      break;
    case RunEventKind::Death:
      if (done_) break;
      done_ = true;
      ShowDeath();
      break;
    default:
      break;
  }
}

void UIRunReport::ShowWin(int strengthScore, int lastFloor) {
  const int64_t strength = strengthScore, floor = lastFloor, score = strength * floor;
  Write(formulaText,
        std::to_string(strength) + " × " + std::to_string(floor) + " = " + std::to_string(score));
  Write(floorText, Fill(TextUtils::LocUpper("Floor {0}"), {std::to_string(floor)}));
  int64_t best = score;
  bool newBest = false;
  if (GameProgress* p = GameProgress::Find()) {
    p->RecordWin(score);
    best = p->data().bestScore;
    newBest = p->newBest();
  }
  Write(bestText, Fill(TextUtils::LocUpper("Best {0}"), {TextUtils::Parse(best)}));
  if (newBest)
    if (UIGame* ui = UIGame::instance.Get()) Notice(ui->popTipNotification, "New best!");
}

void UIRunReport::ShowDeath() {
  RunState* gm = RunState::instance.Get();
  if (gm && gm->isBoss) {
    Write(reasonTitle, TextUtils::LocUpper("The boss held on"));
    Write(reasonText, Fill(TextUtils::Loc("boss health left {0}"), {std::to_string(gm->bossHP)}));
  } else if (atWall_) {
    Write(reasonTitle, TextUtils::LocUpper("The wall was too strong"));
    Write(reasonText, Fill(TextUtils::Loc("needed {0}, had {1}"),
                           {std::to_string(needed_), std::to_string(had_)}));
  } else {
    Write(reasonTitle, TextUtils::LocUpper("A trap took your last strength"));
    Write(reasonText, TextUtils::Loc("collect coins, dodge traps"));
  }
}

void UIRunReport::NextLevel() {
  RunEvent restart;
  restart.kind = RunEventKind::Restart;
  RunEvents::Raise(restart);
  if (GameProgress* p = GameProgress::Find()) {
    p->NextLevel();
    return;
  }
  SceneManager& scenes = Engine::Current().scenes();
  int count = std::max<int>(1, static_cast<int>(scenes.buildList().size()));
  scenes.LoadScene((std::max(0, scenes.activeScene().buildIndex()) + 1) % count);
}

void UIRunReport::Register(TypeRegistry& r) {
  RegisterComponent<UIRunReport>(r, "UIRunReport")
      .Field("levelText", &UIRunReport::levelText)
      .Field("formulaText", &UIRunReport::formulaText)
      .Field("floorText", &UIRunReport::floorText)
      .Field("bestText", &UIRunReport::bestText)
      .Field("reasonTitle", &UIRunReport::reasonTitle)
      .Field("reasonText", &UIRunReport::reasonText)
      .Method("NextLevel", &UIRunReport::NextLevel);
}

}  // namespace boxer
