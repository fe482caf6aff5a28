/*
 * Drives the UI with queued input and records what reaches the objects. A test queues an event, a
 * frame step delivers it, and any PointerProbe that receives it appends a line to one shared
 * journal, which the test can compare as a sequence. The pointer helpers queue and step in one go,
 * while Queue and Key leave the step to the caller.
 */
#pragma once
/// A world with the toolkit installed, the shipped content folder (for the
/// font), a 1080x1920 screen at 440 dpi, and pointer helpers.
#include <string>
#include <vector>

#include "platform/camera/camera_types.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "testing/world_fixture.h"

namespace boxer::test {

// A static inside an inline function is one object for the whole program, so probes and tests see
// the same journal. It outlives each test, which is why SetUp empties it.
inline std::vector<std::string>& UiJournal() {
  static std::vector<std::string> j;
  return j;
}

/// Writes every pointer event it gets as "<object>.<event>" (clicks with their count).
class PointerProbe : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public MoveHandler {
 public:
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent& e) override {
    // The count becomes part of the entry, so a click with count 2 on "Bar" reads "Bar.click2".
    Note("click" + std::to_string(e.clickCount));
  }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  void OnDrag(const PointerEvent&) override { Note("drag"); }
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
  void OnMove(const MoveEvent& e) override {
    Note("move" + std::to_string(static_cast<int>(e.direction)));
  }
  void Note(const std::string& what) { UiJournal().push_back(gameObject().name() + "." + what); }
};

class UiTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterUiTypes(r);
    RegisterCameraTypes(r);
    // Registered by name so that scene text can attach the probe like any other component.
    RegisterComponent<PointerProbe>(r, "PointerProbe");
  }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }
  void SetUp() override {
    // The base set-up comes first because the lines after it use the engine.
    WorldTest::SetUp();
    InstallUi(engine());
    Screen::SetResolution(1080, 1920);
    Screen::SetDpi(440);
    UiJournal().clear();
  }
  void Queue(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    engine().System<InputSystem>().Queue(e);
  }
  // Nothing happens until the next step, so several keys can be queued for the same frame.
  void Key(InputEvent::Kind kind, std::string key) {
    InputEvent e;
    e.kind = kind;
    e.key = std::move(key);
    engine().System<InputSystem>().Queue(e);
  }
  /// Pointer events take effect in the next frame's input step.
  void Down(float x, float y) { Queue(InputEvent::Kind::PointerDown, x, y), Step(); }
  void Move(float x, float y) { Queue(InputEvent::Kind::PointerMove, x, y), Step(); }
  void Up(float x, float y) { Queue(InputEvent::Kind::PointerUp, x, y), Step(); }
  // Press and release are stepped separately, so a tap takes two frames.
  void Tap(float x, float y) { Down(x, y), Up(x, y); }
};

}  // namespace boxer::test
