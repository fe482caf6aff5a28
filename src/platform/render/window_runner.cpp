#include "platform/render/window_runner.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace boxer {

namespace {

void QueuePointer(InputSystem& input, const RenderDevice& device, InputEvent::Kind kind,
                  Vector2 windowPoint) {
  InputEvent e;
  e.kind = kind;
  e.position = device.WindowToScreen(windowPoint);
  input.Queue(e);
}

}  // namespace

int RunWindow(Engine& engine, const WindowRunOptions& options, std::string& error) {
  RenderSystem& renderer = engine.System<RenderSystem>();
  if (!renderer.Open(options.render, error)) return 1;
  InputSystem& input = engine.System<InputSystem>();
  const RenderDevice& device = *renderer.device();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
  SDL_FingerID finger = 0;
  bool fingerDown = false, quit = false;
  auto last = std::chrono::steady_clock::now();
  for (int64_t frame = 0; !quit && frame != options.maxFrames; ++frame) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(renderer.device()->context().window(), &ww, &wh);
      switch (ev.type) {
        case SDL_QUIT:
          quit = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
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
          if (ev.type == SDL_FINGERDOWN && !fingerDown)
            fingerDown = true, finger = ev.tfinger.fingerId;
          if (!fingerDown || ev.tfinger.fingerId != finger) break;
          InputEvent::Kind kind = ev.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                  : ev.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                            : InputEvent::Kind::PointerMove;
          if (ev.type == SDL_FINGERUP) fingerDown = false;
          QueuePointer(input, device, kind, {ev.tfinger.x * ww, ev.tfinger.y * wh});
          break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (ev.key.repeat) break;
          if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE) quit = true;
          InputEvent e;
          e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
          e.key = SDL_GetKeyName(ev.key.keysym.sym);
          input.Queue(e);
          break;
        }
        case SDL_WINDOWEVENT:
          if (!options.onVisibilityChanged) break;
          if (ev.window.event == SDL_WINDOWEVENT_HIDDEN ||
              ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
            options.onVisibilityChanged(false);
          else if (ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                   ev.window.event == SDL_WINDOWEVENT_RESTORED)
            options.onVisibilityChanged(true);
          break;
        default:
          break;
      }
    }
    auto now = std::chrono::steady_clock::now();
    float dt = options.fixedFrameTime > 0 ? options.fixedFrameTime
                                          : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(dt);  // the render step draws and presents; Swap waits for the refresh
  }
  renderer.Close();
  return 0;
}

}  // namespace boxer
