#include "platform/render/gl_context.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define BOXER_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOXER_LEAK_CHECK 1
#endif
#endif
#ifndef BOXER_LEAK_CHECK
#define BOXER_LEAK_CHECK 0
#endif
#if BOXER_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace boxer {

namespace {

#if BOXER_LEAK_CHECK
// The GL driver is loaded by the GL libraries and unloaded again at exit,
// before the sanitizer's leak check runs: what it still holds in its globals
// would then look leaked, unnamed. Every module loaded by now stays loaded.
void KeepDriverLoaded() {
  std::vector<std::string> modules;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0])
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &modules);
  for (const std::string& m : modules) dlopen(m.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

bool StartVideo(bool offscreen, std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* current = SDL_GetCurrentVideoDriver();
    bool isOffscreen = current && std::strcmp(current, "offscreen") == 0;
    if (isOffscreen == offscreen) {
      // Keep SDL's own count of video users balanced with our Quit.
      SDL_InitSubSystem(SDL_INIT_VIDEO);
      return true;
    }
    error = std::string("SDL video already runs on the '") + (current ? current : "?") + "' driver";
    return false;
  }
  // The hint chooses the driver for this start only; a real window lets SDL
  // pick the display's driver (X11 or Wayland).
  // (an SDL_VIDEODRIVER variable in the environment may still choose; the
  // offscreen request overrides it).
  if (offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!offscreen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display available (SDL found only its offscreen driver)";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const WindowOptions& options, std::string& error) {
  if (!StartVideo(options.offscreen, error)) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // every depth buffer is our own
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  int w = options.width, h = options.height;
  if (options.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
    w = h = 16;
  } else {
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  }
  std::unique_ptr<GlContext> ctx(new GlContext());
  ctx->offscreen_ = options.offscreen;
  ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!ctx->window_) {
    error = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) {
    error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
#if BOXER_LEAK_CHECK
  KeepDriverLoaded();
#endif
  if (!options.offscreen) {
    // Adaptive sync first, then plain vsync; a driver refusing both runs unpaced.
    if (!options.vsync || SDL_GL_SetSwapInterval(-1) != 0)
      SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  }
  return ctx;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void GlContext::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void GlContext::Swap() {
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

std::string GlContext::Describe() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + " | " + str(GL_RENDERER);
}

bool OffscreenGlAvailable(std::string* reason) {
  std::string error;
  WindowOptions o;
  o.offscreen = true;
  auto ctx = GlContext::Create(o, error);
  if (!ctx && reason) *reason = error;
  return ctx != nullptr;
}

}  // namespace boxer
