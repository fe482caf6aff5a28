#include "testing/world_fixture.h"

#include "platform/core/scene.h"

namespace boxer {

void WorldTest::SetUp() {
  EngineConfig config;
  config.contentDir = ContentDir();
  config.echoLog = false;
  engine_ = std::make_unique<Engine>(config);
  RegisterContentTypes(engine_->types());
  ContentLoader::Install(*engine_);
  RegisterTypes(engine_->types());
}

void WorldTest::TearDown() {
  engine_.reset();
}

void WorldTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void WorldTest::StepSeconds(float seconds, float dt) {
  double end = engine_->time().unscaledTime + seconds - 1e-6;
  while (engine_->time().unscaledTime < end) engine_->Frame(dt);
}

std::string WorldTest::LoadSceneText(const std::string& json, const std::string& file) {
  Scene& scene = engine_->scenes().activeScene();
  return JoinErrors(ContentLoader::BuildSceneText(scene, json, file));
}

}  // namespace boxer
