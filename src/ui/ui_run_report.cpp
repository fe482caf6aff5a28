/*
 * Turns run events into label texts and notices. The figures of the last wall wait in needed_,
 * had_ and atWall_ until a death has to be explained, while a win is computed and recorded at
 * once. Translated labels pass through two shared buffers: term takes the translated pattern, line
 * the filled text, which then goes to the label. Each use overwrites the last, so a text must be
 * handed over before the next is made.
 */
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

// The line being made for a label, its memory made before play.
std::string line = TextUtils::Reserved(256);
// Kept apart from line because Fill clears its output before it reads the pattern.
std::string term = TextUtils::Reserved(256);

void Write(const Ref<Text>& t, std::string_view s) {
  if (Text* text = t.Get()) text->SetText(s);
}

// The term in the current language (upper-cased if asked) with its marks filled.
void WriteFilled(const Ref<Text>& t, const char* pattern, bool upper,
                 std::initializer_list<std::string_view> values) {
  if (upper)
    TextUtils::LocUpper(pattern, term);
  else
    TextUtils::Loc(pattern, term);
  UIRunReport::Fill(term, values, line);
  Write(t, line);
}

// Without a GameProgress the number comes from the scene's place in the build list, counted from
// 1; a negative index is taken as 0 and gives level 1.
int LevelNumber() {
  if (GameProgress* p = GameProgress::Find()) return p->level();
  return std::max(0, Engine::Current().scenes().activeScene().buildIndex()) + 1;
}

void Notice(const Ref<UIPopTip>& strip, const char* notice) {
  if (UIPopTip* tip = strip.Get()) {
    TextUtils::LocUpper(notice, line);
    tip->AddPureText(line);
  }
}

}  // namespace

std::string UIRunReport::Fill(std::string_view pattern,
                              std::initializer_list<std::string_view> values) {
  std::string out;
  Fill(pattern, values, out);
  return out;
}

// A single pass over the pattern, so braces inside a value are never taken for marks. Neither the
// pattern nor the values may view out, which is cleared first. A mark with no value, or one met a
// second time, stays in the text as written.
void UIRunReport::Fill(std::string_view pattern, std::initializer_list<std::string_view> values,
                       std::string& out) {
  out.clear();
  uint32_t used = 0;  // marks already replaced: only a mark's first place takes its value
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      // Reads at most two digits, so k stays below 100 and cannot overflow: for "{12}" j stops on
      // the closing brace with k = 12.
      size_t j = i + 1, k = 0;
      while (j < pattern.size() && j - i <= 2 && pattern[j] >= '0' && pattern[j] <= '9')
        k = k * 10 + static_cast<size_t>(pattern[j++] - '0');
      // At least one digit is required, and k < 32 is tested before the shift, which must stay
      // within the 32 bits of used. If a test fails, only the brace is copied and the scan goes on
      // with the next character.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && k < values.size() && k < 32 &&
          !(used & (1u << k))) {
        used |= 1u << k;
        out.append(values.begin()[k]);
        // j is on the closing brace; the loop's own increment steps past it.
        i = j;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
}

void UIRunReport::Awake() {
  RunEvents::Current().Subscribe<UIRunReport, &UIRunReport::OnRunEvent>(*this);
}

void UIRunReport::Start() {
  ShowLevel();
}

void UIRunReport::ShowLevel() {
  // Remembered so that LateUpdate rewrites the label only after the language has changed.
  shownIn_ = Localization::Current().language();
  // The temporary string lives until the call ends, so the view of it in the list holds while Fill
  // copies it.
  WriteFilled(levelText, "Level {0}", true, {std::to_string(LevelNumber())});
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
      // Stays set through the wall's ticks, so a death while punching is put down to this wall.
      // The two figures remain those of the contact.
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
      // The first ending decides: a second Win would record the score again, and a Death after a
      // Win would write a failure reason. Nothing in this class clears done_.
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
  // Widened before multiplying, since the product of two ints can pass the int range but always
  // fits in 64 bits.
  const int64_t strength = strengthScore, floor = lastFloor, score = strength * floor;
  Write(formulaText,
        std::to_string(strength) + " × " + std::to_string(floor) + " = " + std::to_string(score));
  WriteFilled(floorText, "Floor {0}", true, {std::to_string(floor)});
  // Without a GameProgress this run's score stands as the best, and no notice is given.
  int64_t best = score;
  bool newBest = false;
  if (GameProgress* p = GameProgress::Find()) {
    // Comes before the two reads below, which take the best score and the new-best flag back from
    // p.
    p->RecordWin(score);
    best = p->data().bestScore;
    newBest = p->newBest();
  }
  // The best score is abbreviated while the formula keeps all its digits: 1332 / 1000 is 1.332,
  // shown as "1.3K".
  WriteFilled(bestText, "Best {0}", true, {TextUtils::Parse(best)});
  if (newBest)
    if (UIGame* ui = UIGame::instance.Get()) Notice(ui->popTipNotification, "New best!");
}

// The boss is tested first, so a wall flag still set cannot hide that the run ended at him. A trap
// is the reason left when neither boss nor wall applies.
void UIRunReport::ShowDeath() {
  RunState* gm = RunState::instance.Get();
  if (gm && gm->isBoss) {
    WriteFilled(reasonTitle, "The boss held on", true, {});
    WriteFilled(reasonText, "boss health left {0}", false, {std::to_string(gm->bossHP)});
  } else if (atWall_) {
    WriteFilled(reasonTitle, "The wall was too strong", true, {});
    WriteFilled(reasonText, "needed {0}, had {1}", false,
                {std::to_string(needed_), std::to_string(had_)});
  } else {
    WriteFilled(reasonTitle, "A trap took your last strength", true, {});
    WriteFilled(reasonText, "collect coins, dodge traps", false, {});
  }
}

void UIRunReport::NextLevel() {
  RunEvent restart;
  restart.kind = RunEventKind::Restart;
  // Raised before the next level is asked for, on both paths below.
  RunEvents::Raise(restart);
  if (GameProgress* p = GameProgress::Find()) {
    p->NextLevel();
    return;
  }
  SceneManager& scenes = Engine::Current().scenes();
  // At least 1, so the remainder below never divides by zero. With three scenes, index 2 gives (2
  // + 1) % 3 = 0, back to the first.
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
