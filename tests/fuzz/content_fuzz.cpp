// Feeds arbitrary bytes to the content loader as a scene, as a template and
// as a data asset, with the fault corpus's types registered. Beyond "no crash,
// no leak, no sanitizer report" it checks what the loader promises: a rejected
// file yields faults that name a file and leaves no object behind, and an
// accepted one can be woken, stepped, copied and have its events fired.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/content/fault_types.h"
#include "platform/content/json_value.h"
#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene.h"

namespace {

namespace fs = std::filesystem;
using namespace boxer;

// The content folder of the run: the corpus's templates, assets and scenes
// (linked), plus the input written as fuzz/input.json so it can be loaded as
// a file and even name itself.
std::string contentDir;
const char* kInput = "fuzz/input.json";

std::unique_ptr<Engine> gEngine;

void Shutdown() {
  gEngine.reset();
  std::error_code ec;
  fs::remove_all(contentDir, ec);
}

void Reset(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  for (Scene* s :
       {&scenes.activeScene(), &scenes.persistentScene(), &scenes.templates(), &scenes.staging()})
    for (GameObject* root : s->GetRootGameObjects()) engine.DestroyImmediate(*root);
  engine.System<AssetCache>() = AssetCache();
  engine.log().Clear();
}

[[noreturn]] void Fail(const char* what, const std::vector<ContentError>& errors) {
  std::fprintf(stderr, "content_fuzz: %s\n%s\n", what, JoinErrors(errors).c_str());
  std::abort();
}

// Faults must name their file, and those inside a file must say where.
void CheckFaults(const std::vector<ContentError>& errors, const char* what) {
  if (errors.empty()) Fail(what, errors);
  for (const ContentError& e : errors) {
    if (e.file.empty() || e.message.empty()) Fail("a fault without a file or a message", errors);
    if (e.line != 0 && e.column == 0) Fail("a fault with a line but no column", errors);
  }
}

void CheckNothingLeft(Engine& engine, const std::vector<ContentError>& errors) {
  if (!engine.scenes().staging().objects().empty())
    Fail("a failed load left objects in the staging scene", errors);
}

// Exercises what a loaded scene offers: callbacks, copies, content events.
void Exercise(Engine& engine) {
  engine.Frame(1.0f / 60.0f);
  for (GameObject* root : engine.scenes().activeScene().GetRootGameObjects()) {
    if (root->isDestroying()) continue;
    Instantiate(*root);
    for (auto* g : root->GetComponentsInChildren<faults::Gadget>(true)) g->onHit.Invoke();
  }
  engine.Frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where there is a tmpfs: a file rewritten on disk for every input
  // costs more than loading it.
  std::error_code ec;
  std::string pattern =
      (fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path(ec).string()) +
      "/boxer-content-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("content_fuzz: mkdtemp");
    std::exit(1);
  }
  contentDir = pattern;
  std::atexit(Shutdown);
  for (const char* sub : {"scenes", "prefabs", "data"})
    fs::create_directory_symlink(fs::path(BOXER_FUZZ_ASSET_DIR) / sub, fs::path(contentDir) / sub);
  fs::create_directory(fs::path(contentDir) / "fuzz");
  EngineConfig config;
  config.contentDir = contentDir;
  config.echoLog = false;
  gEngine = std::make_unique<Engine>(config);
  RegisterContentTypes(gEngine->types());
  ContentLoader::Install(*gEngine);
  faults::RegisterFaultTypes(gEngine->types());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // One engine for the run, emptied before each input: every object goes and
  // the asset cache forgets every asset and template, so an input's result
  // does not hang on the inputs before it. Making a new engine (and
  // registering the types again) each time would cost more than the load.
  Engine& engine = *gEngine;
  Reset(engine);
  AssetCache& assets = engine.System<AssetCache>();

  // Text that is not JSON fails in the one parser every kind shares, so the
  // scene load alone covers it; JSON is also written out, before the scene
  // load, which may name the input file itself as a template.
  ContentError syntax;
  const bool json = JsonValue::Parse(text, kInput, syntax).has_value();
  if (json) {
    std::ofstream out(fs::path(contentDir) / kInput, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  // As a scene.
  std::vector<ContentError> errors =
      ContentLoader::BuildSceneText(engine.scenes().activeScene(), text, kInput);
  if (!errors.empty()) {
    CheckFaults(errors, "scene");
    CheckNothingLeft(engine, errors);
    if (!engine.scenes().activeScene().objects().empty())
      Fail("a failed scene left objects in the active scene", errors);
  } else {
    Exercise(engine);
  }
  if (!json) return 0;

  // As a template.
  errors.clear();
  if (Ref<GameObject> t = assets.LoadTemplate(kInput, errors)) {
    if (!errors.empty()) Fail("a loaded template reported faults", errors);
    Instantiate(*t);
    engine.Frame(1.0f / 60.0f);
  } else {
    CheckFaults(errors, "template");
    CheckNothingLeft(engine, errors);
  }

  // As a data asset.
  errors.clear();
  if (!assets.Load(kInput, errors)) CheckFaults(errors, "asset");
  return 0;
}
