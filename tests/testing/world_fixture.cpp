/*
 * Gives a test its own engine, advances it by whole frames, and turns component fields and scene
 * faults into text the test can compare.
 */
#include "testing/world_fixture.h"

#include <typeindex>

#include "platform/content/write_context.h"
#include "platform/core/scene.h"
#include "platform/core/type_info.h"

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
  // Counted on unscaled time, so a time scale of 0 does not hold the loop; the 1e-6 keeps a sum
  // rounded just below the target from costing one more frame.
  double end = engine_->time().unscaledTime + seconds - 1e-6;
  while (engine_->time().unscaledTime < end) engine_->Frame(dt);
}

std::string WorldTest::FieldText(Component& c, const std::string& field) {
  const TypeInfo* type = types().Find(std::type_index(typeid(c)));
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = type ? type->FindField(field, &owner) : nullptr;
  if (!f || !f->write || !owner->selfOf) return "";
  WriteContext ctx(types());
  // The field may be declared on a base, so its owner converts the component pointer before the
  // writer reads through it.
  return f->write(owner->selfOf(&c), ctx);
}

std::string WorldTest::LoadSceneText(const std::string& json, const std::string& file) {
  Scene& scene = engine_->scenes().activeScene();
  return JoinErrors(ContentLoader::BuildSceneText(scene, json, file));
}

}  // namespace boxer
