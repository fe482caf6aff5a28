#pragma once
/// The engine: owner of the object table, the scenes, time, routines, delayed
/// calls, the random source, the log, the type registry and the modules
/// (EngineSystem) that join the frame.
///
/// One engine is current at a time; the static facades (Time, Random, Debug,
/// Instantiate, Destroy, SceneManager calls) and every Ref resolve through it.
/// This is the engine's single global, set by the constructor and cleared by
/// the destructor, so a test makes an Engine on the stack and drops it after.
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/debug_log.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine_system.h"
#include "platform/core/object_table.h"
#include "platform/core/random_source.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"

namespace boxer {

class GameObject;
class Component;

struct EngineConfig {
  /// Folder that asset paths and resource names are resolved against.
  std::string contentDir = "content";
  uint64_t seed = 1;
  /// Echo log lines to standard error.
  bool echoLog = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent() { return current_ != nullptr; }

  const EngineConfig& config() const { return config_; }
  TypeRegistry& types() { return types_; }
  ObjectTable& objects() { return objects_; }
  TimeState& time() { return time_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  RandomSource& random() { return random_; }
  DebugLog& log() { return log_; }
  SceneManager& scenes() { return *scenes_; }

  /// The module of type S, made (default-constructed) and joined to the frame on first use.
  template <class S>
  S& System() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    AddSystem(typeid(S), std::move(owned));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    // Type records compared by address first: comparing two unequal records
    // compares their names, and modules are looked up every frame.
    for (auto& [t, s] : systems_)
      if (t == &typeid(S)) return static_cast<S*>(s.get());
    for (auto& [t, s] : systems_)
      if (*t == typeid(S)) return static_cast<S*>(s.get());
    return nullptr;
  }
  /// Adds a module; made during a frame, it joins the frame hooks from the next frame.
  void AddSystem(const std::type_info& type, std::unique_ptr<EngineSystem> system);
  /// The modules taking part in the frame, in hook order.
  const std::vector<EngineSystem*>& systems() const { return ordered_; }

  /// Runs one whole frame; realDeltaTime is the real time since the last frame.
  void Frame(float realDeltaTime);
  /// Where components that sleep when far stay awake: within radius of centre
  /// (everywhere until it is set; the camera module sets it round the camera).
  void SetWakeArea(Vector3 centre, float radius) {
    wakeCentre_ = centre;
    wakeRadiusSquared_ = radius * radius;
  }
  bool InWakeArea(Vector3 p) const {
    return (p - wakeCentre_).SqrMagnitude() <= wakeRadiusSquared_;
  }
  Vector3 wakeCentre() const { return wakeCentre_; }
  float wakeRadius() const { return std::sqrt(wakeRadiusSquared_); }
  /// The watched transforms (Transform::WatchNextMove) that moved since the
  /// log was cleared; when more moved than it holds, it says so instead.
  const std::vector<ObjectId>& moves() const { return moves_; }
  bool movesOverflowed() const { return movesOverflowed_; }
  void NoteMove(ObjectId transform) {
    if (moves_.size() < moves_.capacity())
      moves_.push_back(transform);
    else
      movesOverflowed_ = true;
  }
  void ClearMoves() {
    moves_.clear();
    movesOverflowed_ = false;
  }
  /// Drops the scaled time not yet spent on fixed steps (a scene load starts afresh).
  void ResetFixedSteps() { accumulator_ = 0; }

  // Object lifecycle, used by GameObject, Component, the loaders and the copy.
  /// A component was attached: list it and, on a live active object, wake it.
  void OnComponentAttached(Component& c);
  /// Objects of a tree have joined a live scene: Awake and OnEnable, in tree order.
  void WakeTree(GameObject& root);
  /// Runs Awake (once) and OnEnable on an active object's components; or OnDisable.
  void SetComponentLive(Component& c, bool live);
  /// Destroy at the end of the frame (after delay seconds of scaled time).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  /// Destroys every object of objects at once, freeing each scene's memory in
  /// one pass: unloading many roots costs what unloading one tree does.
  void DestroyImmediate(const std::vector<GameObject*>& objects);

 private:
  friend class ObjectPool;
  void RunStarts();
  void SortSystems();
  void JoinSystems();
  void EndOfFrame();
  void TearDown(GameObject& object);  // OnDisable + OnDestroy + stop routines, whole tree
  void TearDown(Component& c);
  void List(Component& c);
  void ListTree(GameObject& g);
  void Unlist(Component& c);
  void Unhook(Component& c, int hook);
  void RunHook(int hook, void (Component::*callback)());
  void CompactHooks();

  static Engine* current_;
  EngineConfig config_;
  ObjectTable objects_;
  TypeRegistry types_;
  TimeState time_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  RandomSource random_;
  DebugLog log_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineSystem>>> systems_;
  std::vector<EngineSystem*> ordered_;
  std::vector<EngineSystem*> joining_;  // made during the current frame
  bool inFrame_ = false;

  // Per per-frame callback, the components that may have code for it, in
  // creation order; a component whose callback is the empty default is dropped
  // after its first call, a destroyed one leaves a hole until compaction.
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  HookList hooks_[Component::kFrameHooks];
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  struct DelayedDestroy {
    double when;
    ObjectId object;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<ObjectId> pendingComponentDestroy_;
  std::vector<ObjectId> moves_;  // capacity fixed at construction: noting never allocates
  bool movesOverflowed_ = false;
  double accumulator_ = 0;
  Vector3 wakeCentre_;
  float wakeRadiusSquared_ = 1e30f;
};

}  // namespace boxer
