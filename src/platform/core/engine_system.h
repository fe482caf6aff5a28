#pragma once
/// An engine module that takes part in the frame (physics, tweens, animators,
/// cameras, rendering, input). Each hook runs at its place in the frame order;
/// systems run in ascending `order` within a hook.
namespace boxer {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Sort key within each hook; lower runs first.
  virtual int order() const { return 0; }
  /// Frame step 1: input reaches the event system and the input state.
  virtual void OnInput() {}
  /// Frame step 3, after every FixedUpdate of one fixed step: physics and its contacts.
  virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
  /// Frame step 6: tweens (scaled and real frame times).
  virtual void OnTweens(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  /// Frame step 7: animators.
  virtual void OnAnimation(float /*deltaTime*/) {}
  /// Frame step 8, after every LateUpdate: cameras settle.
  virtual void OnLateUpdate() {}
  /// Frame step 9.
  virtual void OnRender() {}
  /// A scene is about to lose all its objects (unload or engine shutdown).
  virtual void OnSceneUnloading(Scene&) {}
  /// A scene has been built and its objects woken.
  virtual void OnSceneLoaded(Scene&) {}
};

/// Per-scene state of a module (the physics world belongs to its scene).
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
};

}  // namespace boxer
