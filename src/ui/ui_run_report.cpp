#include "ui/ui_run_report.h"

#include "level/game_manager.h"
#include "level/game_progress.h"
#include "obstacles/wall.h"
#include "platform/anim/animator.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"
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

void UIRunReport::Start() {
  for (auto& g : gameObject().scene().objects())
    if (Wall* w = g->GetComponent<Wall>()) walls_.push_back({Ref<Wall>(w), w->hp, false});
  if (GameManager* gm = GameManager::instance.Get()) {
    strengthBefore_ = gm->strongScoreCount;
    if (GameObject* p = gm->player.Get()) animator_ = Ref<Animator>(p->GetComponent<Animator>());
  }
  ShowLevel();
}

void UIRunReport::ShowLevel() {
  shownIn_ = Localization::Current().language();
  Write(levelText, Fill(TextUtils::LocUpper("Level {0}"), {std::to_string(LevelNumber())}));
}

void UIRunReport::WatchWalls() {
  GameManager* gm = GameManager::instance.Get();
  bool punching = false;
  for (WallWatch& w : walls_) {
    Wall* wall = w.wall.Get();
    if (!wall || w.broken) continue;
    if (!wall->gameObject().activeSelf()) {
      w.broken = true;
      atWall_ = false;
      if (UIGame* ui = UIGame::instance.Get()) Notice(ui->popTipGeneral, "Wall broken!");
      continue;
    }
    if (wall->isContact) {
      punching = true;
      if (!atWall_) {  // what it asked of the boxer when the punching began
        atWall_ = true;
        needed_ = w.hpBefore;
        had_ = strengthBefore_;
      }
    } else {
      w.hpBefore = wall->hp;
    }
  }
  if (!punching && gm) {
    strengthBefore_ = gm->strongScoreCount;
    // Left standing without a death: whatever kills later is not this wall.
    if (gm->strongScoreCount > 0) atWall_ = false;
  }
}

void UIRunReport::LateUpdate() {
  if (Localization::Current().language() != shownIn_) ShowLevel();
  if (done_) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  WatchWalls();
  if (GameObject* success = gm->uiSucceeded.Get(); success && success->activeSelf()) {
    done_ = true;
    ShowWin();
    return;
  }
  Animator* a = animator_.Get();
  if (a && a->GetBool("IsDie")) {
    done_ = true;
    ShowDeath();
  }
}

void UIRunReport::ShowWin() {
  GameManager& gm = *GameManager::instance.Get();
  const int64_t strength = gm.strongScoreCount, floor = gm.atLastFloor, score = strength * floor;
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
  GameManager& gm = *GameManager::instance.Get();
  if (gm.isBoss) {
    Write(reasonTitle, TextUtils::LocUpper("The boss held on"));
    Write(reasonText, Fill(TextUtils::Loc("boss health left {0}"), {std::to_string(gm.bossHP)}));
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
