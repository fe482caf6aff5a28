/*
 * Keeps the player's level, best score and settings across scenes and saves them to one file.
 * PersistTo reads that file, OnSceneLoaded fits the level number to the scene and toughens its
 * walls, and OnLateUpdate waits for the win page and hands the score to RecordWin. Level numbers
 * run on past the build list, and round and IndexOf map them back onto it.
 */
#include "level/game_progress.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "obstacles/wall.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/localization.h"
#include "ui/ui_options.h"

namespace boxer {

namespace {
constexpr float kHarderPerRound = 0.25f;
}

GameProgress* GameProgress::Find() {
  return Engine::Current().FindSystem<GameProgress>();
}

void GameProgress::PersistTo(std::string path) {
  path_ = std::move(path);
  if (std::string problem = ReadSaveFile(path_, data_); !problem.empty())
    Debug::LogWarning("settings and progress start afresh: " + problem);
  // written_ mirrors the file, so Save can skip data that has not changed.
  written_ = data_;
  settingsPending_ = true;
}

// Counted from 0: with 3 levels, level 7 is in round (7 - 1) / 3 = 2, and IndexOf puts it at scene
// 0.
int GameProgress::round() const {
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

void GameProgress::ApplySettings() {
  UIOptions::ApplyMusic(data_.music);
  UIOptions::ApplySound(data_.sound);
  UIOptions::ApplyVibration(data_.vibration);
  Localization::Current().SetLanguage(data_.language);
}

void GameProgress::SettingsChanged() {
  data_.music = UIOptions::MusicOn();
  data_.sound = UIOptions::SoundOn();
  data_.vibration = UIOptions::VibrationOn();
  data_.language = Localization::Current().language();
  Save();
}

void GameProgress::Save() {
  if (path_.empty() || data_ == written_) return;
  // A failed write leaves written_ as it was, so the next Save tries again.
  if (std::string problem = WriteSaveFile(path_, data_); !problem.empty()) {
    Debug::LogWarning("settings and progress not saved: " + problem);
    return;
  }
  written_ = data_;
}

// Reloading level 4 of 3 brings scene 0, which matches, so the round is kept; scene 1 would set
// the level to 2.
void GameProgress::OnSceneLoaded(Scene& scene) {
  if (scene.kind() != SceneKind::Level) return;
  if (settingsPending_) {
    settingsPending_ = false;
    ApplySettings();
  }
  levelCount_ = std::max<int>(1, static_cast<int>(Engine::Current().scenes().buildList().size()));
  // A level loaded straight from its scene (not through NextLevel) starts its first round.
  if (scene.buildIndex() >= 0 && IndexOf(level_) != scene.buildIndex())
    level_ = scene.buildIndex() + 1;
  gm_ = GameManager::instance;
  winRecorded_ = false;
  newBest_ = false;
  if (int r = round(); r > 0) {
    for (auto& g : scene.objects())
      if (Wall* w = g->GetComponent<Wall>())
        w->hp = static_cast<int>(std::lround(w->hp * (1.0f + kHarderPerRound * r)));
  }
}

void GameProgress::OnLateUpdate() {
  GameManager* gm = gm_.Get();
  if (!gm || winRecorded_) return;
  GameObject* success = gm->uiSucceeded.Get();
  if (!success || !success->activeSelf()) return;
  // Widened before multiplying, so the product cannot overflow an int.
  RecordWin(static_cast<int64_t>(gm->strongScoreCount) * gm->atLastFloor);
}

void GameProgress::RecordWin(int64_t score) {
  if (winRecorded_) return;
  winRecorded_ = true;
  // Compared before bestScore is raised; an equal score is no new best.
  newBest_ = score > data_.bestScore;
  data_.bestScore = std::max(data_.bestScore, score);
  data_.levelReached = std::max(data_.levelReached, level_ + 1);
  Save();
}

}  // namespace boxer
