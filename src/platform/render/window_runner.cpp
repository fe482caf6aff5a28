/*
 * Feeds SDL's window events to the engine as input and runs its frames, either in a blocking loop
 * or from the browser's animation callback. Both entry points make a WindowLoop, call Open once,
 * then call Step until it returns false. A Step empties the event queue through Handle first and
 * advances the engine afterwards, so a frame sees the input that came before it. Handle and Step
 * share quit_, which ends the loop before another frame runs.
 */
#include "platform/render/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace boxer {

namespace {

// Mouse and finger events both pass through here, so they reach the InputSystem in the same screen
// coordinates.
void QueuePointer(InputSystem& input, const RenderDevice& device, InputEvent::Kind kind,
                  Vector2 windowPoint) {
  InputEvent e;
  e.kind = kind;
  e.position = device.WindowToScreen(windowPoint);
  input.Queue(e);
}

// One open window and the state its frames carry from one to the next.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, const WindowRunOptions& options)
      : engine_(engine), options_(options) {}

  // Must succeed before the first Step, since Handle dereferences the renderer's device.
  bool Open(std::string& error) {
    if (!engine_.System<RenderSystem>().Open(options_.render, error)) return false;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
    // Taken after the window opens, so the time spent opening it is not counted in the first
    // frame's step.
    last_ = std::chrono::steady_clock::now();
    return true;
  }

  /// Takes the window's events and runs a frame; false once quit is asked.
  bool Step() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Handle(ev);
    // frames_ counts Steps, so a batch of several game frames counts once. With maxFrames 3 the
    // fourth Step takes its events and then stops; -1 never matches, as frames_ starts at 0 and
    // only grows.
    if (quit_ || frames_ == options_.maxFrames) return false;
    ++frames_;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    RenderSystem& renderer = engine_.System<RenderSystem>();
    auto report = [&](Clock::time_point from, bool drawn) {
      if (options_.onFrame)
        options_.onFrame(engine_.time().time,
                         std::chrono::duration<double, std::milli>(Clock::now() - from).count(),
                         drawn);
    };
    // Batches need a fixed step, because several frames run back to back have no real time of
    // their own to advance by.
    if (options_.fixedFrameTime > 0 && (options_.framesPerDraw > 1 || options_.endBatch)) {
      const int frames = std::max(1, options_.framesPerDraw);
      // Drawing is left to the explicit Render and Present below, so the batch's earlier frames
      // only update; the flag is set back after the loop.
      renderer.renderEachFrame = false;
      for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        engine_.Frame(options_.fixedFrameTime);
        // With framesPerDraw 4 and endBatch true after the second frame, frame 1 is reported
        // undrawn, frame 2 is drawn, and the other two do not run in this Step. The batch's final
        // frame is drawn without asking endBatch.
        const bool last =
            i + 1 == frames || (options_.endBatch && options_.endBatch(engine_.time().time));
        if (!last) {
          report(frameStart, false);
          continue;
        }
        renderer.Render();  // the batch's last frame is drawn, and counts the drawing calls
        renderer.device()->Present();
        report(frameStart, true);
        break;
      }
      renderer.renderEachFrame = true;
    } else {
      // Measured from start to start: Steps begun 16 ms apart give 0.016.
      const float dt = options_.fixedFrameTime > 0
                           ? options_.fixedFrameTime
                           : std::chrono::duration<float>(start - last_).count();
      engine_.Frame(dt);  // the render step draws and presents; Swap waits for the refresh
      report(start, true);
    }
    // The start is kept rather than the end, so the time this frame took, waiting included, is
    // part of the next step.
    last_ = start;
    return true;
  }

  void Close() { engine_.System<RenderSystem>().Close(); }

 private:
  void Handle(const SDL_Event& ev) {
    InputSystem& input = engine_.System<InputSystem>();
    const RenderDevice& device = *engine_.System<RenderSystem>().device();
    int ww = 0, wh = 0;
    // Fingers need the window's size, since SDL gives their positions as fractions of it; mouse
    // positions are already in window units.
    SDL_GetWindowSize(engine_.System<RenderSystem>().device()->context().window(), &ww, &wh);
    switch (ev.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes out of touches are dropped here and in the motion case, or
        // one touch would act as two pointers.
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID)
          QueuePointer(input, device,
                       ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                      : InputEvent::Kind::PointerUp,
                       {float(ev.button.x), float(ev.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
          QueuePointer(input, device, InputEvent::Kind::PointerMove,
                       {float(ev.motion.x), float(ev.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts.
        if (ev.type == SDL_FINGERDOWN && !fingerDown_)
          fingerDown_ = true, finger_ = ev.tfinger.fingerId;
        // Other fingers are ignored, even after the first lifts: if A and B are down and A lifts,
        // B's moves do nothing, and the next finger to go down becomes the pointer.
        if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
        InputEvent::Kind kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                : ev.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                          : InputEvent::Kind::PointerMove;
        if (ev.type == SDL_FINGERUP) fingerDown_ = false;
        // A finger at x 0.5 in a window 800 wide becomes 400.
        QueuePointer(input, device, kind, {ev.tfinger.x * ww, ev.tfinger.y * wh});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key queues a single KeyDown, without the system's repeats.
        if (ev.key.repeat) break;
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
        InputEvent e;
        e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = SDL_GetKeyName(ev.key.keysym.sym);
        input.Queue(e);
        break;
      }
      case SDL_WINDOWEVENT:
        if (!options_.onVisibilityChanged) break;
        if (ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
            ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
          options_.onVisibilityChanged(false);
        else if (ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                 ev.window.event == SDL_WINDOWEVENT_RESTORED)
          options_.onVisibilityChanged(true);
        break;
      default:
        break;
    }
  }

  Engine& engine_;
  // A copy, so the callbacks stay valid when StartWindowLoop has returned; the engine is held by
  // reference only.
  WindowRunOptions options_;
  // Meaningful only while fingerDown_ is true.
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false, quit_ = false;
  int64_t frames_ = 0;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

int RunWindow(Engine& engine, const WindowRunOptions& options, std::string& error) {
  WindowLoop loop(engine, options);
  if (!loop.Open(error)) return 1;
  while (loop.Step()) {
  }
  loop.Close();
  return 0;
}

int StartWindowLoop(Engine& engine, const WindowRunOptions& options, std::string& error) {
#ifdef __EMSCRIPTEN__
  // Owned here until Open succeeds, so a failed start frees the loop.
  auto loop = std::make_unique<WindowLoop>(engine, options);
  if (!loop->Open(error)) return 1;
  // The browser calls each frame on its animation frame; the loop lives as
  // long as the page, so it is never freed.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        if (!static_cast<WindowLoop*>(arg)->Step()) emscripten_cancel_main_loop();
      },
      loop.release(), 0, false);
  // Reached at once, as the final false above tells Emscripten not to simulate an endless loop.
  return 0;
#else
  (void)engine;
  (void)options;
  error = "this build's frames run in RunWindow's own loop";
  return 1;
#endif
}

}  // namespace boxer
