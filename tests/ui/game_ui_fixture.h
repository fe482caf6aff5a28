/*
 * Builds a fresh 1080x1920 game world for each test and feeds it pointer and key input. The base
 * set-up has to run first because the UI, the audio and the haptic backend are installed into the
 * engine it prepares. Input goes through the input system's queue and is handled when a frame
 * runs: pointer events step that frame themselves, whereas key events leave it to the caller.
 */
#pragma once
/// A world with the toolkit, cameras, sounds, tweens, the level services and
/// the game's screens registered, over the shipped content (fonts, sounds,
/// service resources), with haptics recorded by the headless backend.
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_types.h"
#include "platform/audio/audio_module.h"
#include "platform/camera/camera_types.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/render_types.h"
#include "platform/services/haptic_headless_backend.h"
#include "platform/services/haptic_service.h"
#include "platform/ui/ui_types.h"
#include "run/data_manager.h"
#include "run/haptic_manager.h"
#include "run/level_service_types.h"
#include "testing/world_fixture.h"
#include "tween/tween_types.h"
#include "ui/game_ui_types.h"
#include "ui/ui_game.h"

namespace boxer::test {

class GameUiTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
    RegisterAudioTypes(r);
    RegisterGameAudioTypes(r);
    RegisterRenderTypes(r);
    RegisterTweenTypes(r);
    RegisterLevelServiceTypes(r);
    RegisterGameUiTypes(r);
  }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }
  void SetUp() override {
    WorldTest::SetUp();
    InstallUi(engine());
    InstallAudio(engine());
    Screen::SetResolution(1080, 1920);
    auto backend = std::make_unique<HapticHeadlessBackend>();
    // The raw pointer is taken before the move empties backend; the service owns the object from
    // then on, so haptics is only valid while the service keeps it.
    haptics = backend.get();
    engine().System<HapticService>().SetBackend(std::move(backend));
  }
  void Pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    engine().System<InputSystem>().Queue(e);
    Step();
  }
  // Press and release fall on two separate frames, so a tap advances the world by two.
  void Tap(float x, float y) {
    Pointer(InputEvent::Kind::PointerDown, x, y);
    Pointer(InputEvent::Kind::PointerUp, x, y);
  }
  void Key(InputEvent::Kind kind, const std::string& key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    engine().System<InputSystem>().Queue(e);
  }
  HapticHeadlessBackend* haptics = nullptr;
};

}  // namespace boxer::test
