/*
 * Follows the level number and carries wins and settings into the save file. OnSceneLoaded matches
 * the number to the loaded level and readies the win flags; OnLateUpdate then watches the run's
 * success object and records the win once. Wins and settings changes end in Save, which writes
 * only when data_ differs from written_, the state last read or written.
 */
#include "run/game_progress.h"

#include <algorithm>

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "run/run_state.h"

namespace boxer {

GameProgress* GameProgress::Find() {
  return Engine::Current().FindSystem<GameProgress>();
}

void GameProgress::PersistTo(std::string path) {
  path_ = std::move(path);
  if (std::optional<LoadError> fault = ReadSaveFile(path_, data_))
    Debug::LogWarning("settings and progress start afresh: " + fault->ToString());
  written_ = data_;
  settingsPending_ = true;
}

bool GameProgress::TakeSettingsToApply() {
  bool pending = settingsPending_;
  settingsPending_ = false;
  return pending;
}

int GameProgress::round() const {
  // With 5 levels, level 5 gives 4 / 5 = 0 and level 6 gives 5 / 5 = 1.
  return (level_ - 1) / std::max(1, levelCount_);
}

int GameProgress::IndexOf(int level) const {
  return (std::max(1, level) - 1) % std::max(1, levelCount_);
}

void GameProgress::NextLevel() {
  SceneManager& scenes = Engine::Current().scenes();
  levelCount_ = std::max<int>(1, static_cast<int>(scenes.buildList().size()));
  ++level_;
  scenes.LoadScene(IndexOf(level_));
}

void GameProgress::SettingsChanged(bool music, bool sound, bool vibration,
                                   const std::string& language) {
  data_.music = music;
  data_.sound = sound;
  data_.vibration = vibration;
  data_.language = language;
  Save();
}

void GameProgress::Save() {
  if (path_.empty() || data_ == written_) return;
  if (std::string problem = WriteSaveFile(path_, data_); !problem.empty()) {
    Debug::LogWarning("settings and progress not saved: " + problem);
    // written_ keeps its old value, so the next Save tries again.
    return;
  }
  written_ = data_;
}

void GameProgress::OnSceneLoaded(Scene& scene) {
  if (scene.kind() != SceneKind::Level) return;
  // Refreshed before the comparison, because IndexOf wraps by it: with 5 scenes, level 7 matches
  // build index 1 and so keeps its number and round.
  levelCount_ = std::max<int>(1, static_cast<int>(Engine::Current().scenes().buildList().size()));
  // A level loaded straight from its scene (not through NextLevel) starts its first round.
  if (scene.buildIndex() >= 0 && IndexOf(level_) != scene.buildIndex())
    level_ = scene.buildIndex() + 1;
  run_ = RunState::instance;
  winRecorded_ = false;
  newBest_ = false;
}

void GameProgress::OnLateUpdate() {
  // Also without a success page that reports it, a win counts.
  RunState* run = run_.Get();
  if (!run || winRecorded_) return;
  GameObject* success = run->uiSucceeded.Get();
  if (!success || !success->activeSelf()) return;
  // Widened before the multiplication so that a large product does not overflow int; 40 points on
  // floor 3 record 120.
  RecordWin(static_cast<int64_t>(run->strongScoreCount) * run->atLastFloor);
}

void GameProgress::RecordWin(int64_t score) {
  if (winRecorded_) return;
  winRecorded_ = true;
  // Compared before bestScore grows, or it could never be true; an equal score is no new best.
  newBest_ = score > data_.bestScore;
  data_.bestScore = std::max(data_.bestScore, score);
  data_.levelReached = std::max(data_.levelReached, level_ + 1);
  Save();
}

}  // namespace boxer
