#pragma once
/// The player's way through the levels, and what is kept between starts of
/// the game: the level being played, the best score, the highest level
/// reached and the settings (see save_file.h). Levels are the scenes of the
/// build list in order; the level after the last is the first again, one round
/// harder (the level content reads `round()`). Wins update the best score and
/// the level reached.
///
/// Nothing is read or written unless `PersistTo` names a file: `boxer play`
/// keeps the player's file, while `boxer sim`, the soak and the tests keep it
/// all in memory, so a simulated run reads the same whatever was played before.
#include <string>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "run/save_file.h"

namespace boxer {

class RunState;

class GameProgress : public EngineSystem {
 public:
  /// The current engine's progress, or null when the program keeps none.
  static GameProgress* Find();

  /// Reads the file now (a damaged one gives the defaults and one log line)
  /// and writes every later change to it.
  void PersistTo(std::string path);
  const std::string& path() const { return path_; }
  const SaveData& data() const { return data_; }
  /// True once after PersistTo: the settings read are still to be given to the services.
  bool TakeSettingsToApply();

  /// The level number being played, from 1 (past the last level the count goes on).
  int level() const { return level_; }
  /// 0 on the first pass through the levels, 1 on the second, ...
  int round() const;
  /// The build index of a level number (wraps round the build list).
  int IndexOf(int level) const;
  /// Plays level number `level` when the scene of its index loads next.
  void StartAt(int level) { level_ = level < 1 ? 1 : level; }
  /// Loads the level after the current one (at the end of the frame).
  void NextLevel();

  /// Notes the won run's score once per level load (later calls change
  /// nothing): the best score and the level reached grow, and are saved.
  void RecordWin(int64_t score);
  /// True when the recorded win scored above the best score before it.
  bool newBest() const { return newBest_; }

  /// Keeps the settings as they now are, and saves them.
  void SettingsChanged(bool music, bool sound, bool vibration, const std::string& language);

  void OnSceneLoaded(Scene& scene) override;
  void OnLateUpdate() override;

 private:
  void Save();

  std::string path_;
  SaveData data_;
  SaveData written_;
  bool settingsPending_ = false;
  int level_ = 1;
  int levelCount_ = 1;
  bool winRecorded_ = false;
  bool newBest_ = false;
  Ref<RunState> run_;
};

}  // namespace boxer
