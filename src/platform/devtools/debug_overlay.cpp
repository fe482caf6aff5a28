#include "platform/devtools/debug_overlay.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace boxer {

// The engine is going away: its systems may be gone, so only the UI's own state is released.
DebugOverlay::~DebugOverlay() {
  Stop();
}

void DebugOverlay::Enable() {
  enabled_ = true;
}

bool DebugOverlay::Start() {
  RenderDevice& device = *Engine::Current().System<RenderSystem>().device();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the game keeps no files
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  // The library's SDL glue is platform-only (events, cursors, display size);
  // its GL argument is unused.
  if (!ImGui_ImplSDL2_InitForOpenGL(device.context().window(), nullptr)) {
    error_ = "the inspector could not attach to the window";
    ImGui::DestroyContext();
    return false;
  }
  if (!gl_.Create(error_)) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  glContext_ = SDL_GL_GetCurrentContext();
  SDL_SetEventFilter(&DebugOverlay::FilterEvent, this);
  return true;
}

void DebugOverlay::Shutdown() {
  enabled_ = false;
  if (!started_) return;
  Stop();
  if (Engine::HasCurrent()) Engine::Current().System<RenderSystem>().presentEachFrame = true;
}

void DebugOverlay::Stop() {
  if (!started_) return;
  started_ = false;
  SDL_SetEventFilter(nullptr, nullptr);
  // Destroying the context freed its objects already when it is gone.
  if (glContext_ && SDL_GL_GetCurrentContext() == glContext_) gl_.Release();
  glContext_ = nullptr;
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

int DebugOverlay::FilterEvent(void* self, SDL_Event* ev) {
  auto* overlay = static_cast<DebugOverlay*>(self);
  if (!overlay->started_) return 1;
  ImGui_ImplSDL2_ProcessEvent(ev);
  const ImGuiIO& io = ImGui::GetIO();
  switch (ev->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      // A press over the overlay is the overlay's; releases always reach the
      // game, so a drag that started in the game always ends there.
      return io.WantCaptureMouse ? 0 : 1;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard ? 0 : 1;
    default:
      return 1;
  }
}

void DebugOverlay::OnRender() {
  if (!enabled_) return;
  RenderSystem& renderer = Engine::Current().System<RenderSystem>();
  if (!renderer.isOpen() || renderer.device()->offscreen()) return;
  if (!started_) {
    if (!error_.empty()) return;  // failed once; the game runs on without it
    if (!Start()) {
      Debug::LogError("inspector: " + error_);
      return;
    }
    started_ = true;
    renderer.presentEachFrame = false;
    return;  // the renderer presented this frame already
  }
  RenderDevice& device = *renderer.device();
  int dw = 0, dh = 0;
  device.context().DrawableSize(dw, dh);
  // The screen letterboxed in the window, as the renderer presents it.
  const float sw = float(device.screenWidth()), sh = float(device.screenHeight());
  const float scale = std::min(float(dw) / sw, float(dh) / sh);
  const int w = std::max(1, int(std::lround(sw * scale))),
            h = std::max(1, int(std::lround(sh * scale)));
  const int x = (dw - w) / 2, y = (dh - h) / 2;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, device.screen().readFramebuffer());
  glBlitFramebuffer(0, 0, device.pixelWidth(), device.pixelHeight(), x, y, x + w, y + h,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // The UI counts in window points, the blit in drawable pixels.
  const float points = dw > 0 ? ImGui::GetIO().DisplaySize.x / float(dw) : 1;
  panel_.Draw(Engine::Current(), {x * points, y * points, w * points, h * points});
  ImGui::Render();
  gl_.Render(*ImGui::GetDrawData(), dw, dh);
  device.context().Swap();
}

}  // namespace boxer
