// Feeds arbitrary bytes to the content loader with every module's types
// registered, as the game does: as a scene, a template and a data asset, in a
// content folder that holds the game's own templates, sounds and data, so an
// input can name any of them. The content target covers the loader's own
// faults with test types; this one reaches the game's data assets (sounds and
// mixers, animator controllers and clips, localization tables, level data)
// and their checks. A rejected file yields faults that name a file; an
// accepted one is stepped and copied.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "platform/content/asset_cache.h"
#include "platform/content/content_loader.h"
#include "platform/content/json_value.h"
#include "platform/core/engine.h"
#include "platform/core/object_functions.h"
#include "platform/core/scene.h"

namespace {

namespace fs = std::filesystem;
using namespace boxer;

std::string contentDir;
const char* kInput = "fuzz/input.json";

void RemoveContentDir() {
  std::error_code ec;
  fs::remove_all(contentDir, ec);
}

[[noreturn]] void Fail(const char* what, const std::vector<ContentError>& errors) {
  std::fprintf(stderr, "game_content_fuzz: %s\n%s\n", what, JoinErrors(errors).c_str());
  std::abort();
}

void CheckFaults(const std::vector<ContentError>& errors, const char* what) {
  if (errors.empty()) Fail(what, errors);
  for (const ContentError& e : errors)
    if (e.file.empty() || e.message.empty()) Fail("a fault without a file or a message", errors);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/boxer-game-content-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("game_content_fuzz: mkdtemp");
    std::exit(1);
  }
  contentDir = pattern;
  std::atexit(RemoveContentDir);
  for (const fs::directory_entry& e : fs::directory_iterator(BOXER_FUZZ_GAME_CONTENT_DIR))
    if (e.is_directory())
      fs::create_directory_symlink(e.path(), fs::path(contentDir) / e.path().filename());
  fs::create_directory(fs::path(contentDir) / "fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The game's loader reads JSON text only; anything else fails in the one
  // parser every kind shares, which the content target already covers.
  ContentError syntax;
  if (!JsonValue::Parse(text, kInput, syntax)) return 0;
  {
    std::ofstream out(fs::path(contentDir) / kInput, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  EngineConfig config;
  config.contentDir = contentDir;
  config.echoLog = false;
  Engine engine(config);
  SetUpModules(engine);
  AssetCache& assets = engine.System<AssetCache>();

  std::vector<ContentError> errors;
  if (!assets.Load(kInput, errors)) CheckFaults(errors, "asset");

  errors.clear();
  if (Ref<GameObject> t = assets.LoadTemplate(kInput, errors)) {
    Instantiate(*t);
    engine.Frame(1.0f / 60.0f);
  } else {
    CheckFaults(errors, "template");
  }

  errors = ContentLoader::BuildSceneText(engine.scenes().activeScene(), text, kInput);
  if (!errors.empty()) {
    CheckFaults(errors, "scene");
    if (!engine.scenes().staging().objects().empty())
      Fail("a failed scene left objects in the staging scene", errors);
  } else {
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
  }
  return 0;
}
