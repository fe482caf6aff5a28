#pragma once
/// The test world: an engine with the core and content types registered,
/// whole frames stepped at a fixed time, scenes from JSON text, the log sink.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"

namespace boxer {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Register the types the test needs (called in SetUp after the core's).
  virtual void RegisterTypes(TypeRegistry&) {}
  /// Content folder the engine resolves asset paths against.
  virtual std::string ContentDir() const { return BOXER_TEST_CONTENT_DIR; }

  Engine& engine() { return *engine_; }
  TypeRegistry& types() { return engine_->types(); }
  DebugLog& log() { return engine_->log(); }

  /// Runs whole frames of dt seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  /// Runs frames until at least seconds of real time have passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
  /// Builds the active scene from JSON text; returns the faults joined ("" on success).
  std::string LoadSceneText(const std::string& json, const std::string& file = "test.json");
  /// A registered field of c (declared on its type or a base) as the JSON its
  /// writer gives, as the inspector shows it; "" when no such field is registered.
  std::string FieldText(Component& c, const std::string& field);
  /// An active object by exact name, or null.
  GameObject* Find(const std::string& name) { return FindObject(name); }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace boxer
