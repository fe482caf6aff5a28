/*
 * Owns the GL context, the off-screen colour target the game draws into, the shadow map and the
 * compiled programs, and converts between logical pixels, target pixels and window pixels. Create
 * opens the context first because every later step makes GL calls, and destruction runs the other
 * way. FitScreenToWindow keeps the targets matched to the window, while Present and WindowToScreen
 * both go through Letterbox, so a pointer position maps back onto the picture as it is shown.
 */
#include "platform/render/render_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/render/png_writer.h"

namespace boxer {

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderOptions& options,
                                                   std::string& error) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->context_ = GlContext::Create(options.window, error);
  if (!d->context_) return nullptr;
  d->logicalWidth_ = std::max(1, options.screenWidth);
  d->logicalHeight_ = std::max(1, options.screenHeight);
  // A zero or negative scale counts as 1, and anything above 4 is cut to 4.
  d->renderScale_ = options.renderScale > 0 ? std::min(options.renderScale, 4.0f) : 1;
  int w = 0, h = 0;
  d->WantedPixels(w, h);
  d->screen_ = RenderTarget::CreateColor(w, h, 0);
  d->shadowMapSize_ = std::max(1, options.shadowMapSize);
  // ShadowTexels reads logicalHeight_ and shadowMapSize_, so both must be set by now.
  d->shadowMap_ = RenderTarget::CreateShadowMap(d->ShadowTexels(h));
  if (!d->screen_ || !d->shadowMap_) {
    error = "the GL driver refused the screen or shadow-map render target";
    return nullptr;
  }
  d->programs_ = RenderPrograms::Create(error);
  if (!d->programs_) return nullptr;
  return d;
}

RenderDevice::~RenderDevice() {
  // GL objects go before the context that owns them.
  programs_.reset();
  screen_.reset();
  shadowMap_.reset();
  context_.reset();
}

void RenderDevice::WantedPixels(int& width, int& height) const {
  float w = float(logicalWidth_), h = float(logicalHeight_);
  if (!context_->offscreen()) {
    int dw = 0, dh = 0;
    context_->DrawableSize(dw, dh);
    if (dw > 0 && dh > 0) {
      // The smaller ratio keeps the aspect: a 540 x 1200 drawable for a 1080 x 1920 screen gives
      // min(0.5, 0.625) = 0.5, so 540 x 960 before the render scale.
      float fit = std::min(float(dw) / w, float(dh) / h);
      w *= fit, h *= fit;
    }
  }
  width = std::max(1, static_cast<int>(std::lround(w * renderScale_)));
  height = std::max(1, static_cast<int>(std::lround(h * renderScale_)));
}

int RenderDevice::ShadowTexels(int pixelHeight) const {
  // The shadow map keeps its texels per screen pixel: a screen drawn at half
  // the logical height gets half the edge (never below 256 texels), so a small
  // window does not pay a full-size shadow pass.
  float share = std::min(1.0f, float(pixelHeight) / float(logicalHeight_));
  // With a size of 1024, a target 960 high on a 1920 logical screen gets 512 texels. The inner min
  // keeps the lower bound from passing the upper one when the configured size is under 256.
  return std::clamp(static_cast<int>(std::lround(float(shadowMapSize_) * share)),
                    std::min(256, shadowMapSize_), shadowMapSize_);
}

bool RenderDevice::FitScreenToWindow() {
  int w = 0, h = 0;
  WantedPixels(w, h);
  if (w == screen_->width() && h == screen_->height()) return true;
  // The new target is made before the old one is let go, so a refusal leaves the current screen
  // usable. A refused shadow map likewise keeps the old one.
  std::unique_ptr<RenderTarget> fitted = RenderTarget::CreateColor(w, h, 0);
  if (!fitted) return false;
  if (int texels = ShadowTexels(h); texels != shadowMap_->width())
    if (std::unique_ptr<RenderTarget> shadow = RenderTarget::CreateShadowMap(texels))
      shadowMap_ = std::move(shadow);
  screen_ = std::move(fitted);
  return true;
}

void RenderDevice::Letterbox(int dw, int dh, int& x, int& y, int& w, int& h) const {
  // A 1920 x 960 drawable and a 1080 x 1920 screen give scale 0.5, a 540 x 960 picture and x =
  // 690, y = 0.
  float scale = std::min(float(dw) / float(screenWidth()), float(dh) / float(screenHeight()));
  w = std::max(1, static_cast<int>(std::lround(screenWidth() * scale)));
  h = std::max(1, static_cast<int>(std::lround(screenHeight() * scale)));
  x = (dw - w) / 2;
  y = (dh - h) / 2;
}

void RenderDevice::Present() {
  if (context_->offscreen()) return;
  int dw = 0, dh = 0;
  context_->DrawableSize(dw, dh);
  int x, y, w, h;
  Letterbox(dw, dh, x, y, w, h);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  // Clears the whole drawable, since the blit leaves the bars untouched.
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->readFramebuffer());
  glBlitFramebuffer(0, 0, pixelWidth(), pixelHeight(), x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  context_->Swap();
}

Vector2 RenderDevice::WindowToScreen(Vector2 p) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  context_->WindowSize(ww, wh);
  context_->DrawableSize(dw, dh);
  // A window without a size would divide by zero below, so the point comes back unconverted.
  if (ww <= 0 || wh <= 0) return p;
  // Window points to drawable pixels (they differ on high-DPI displays), flipped to y up.
  float px = p.x * float(dw) / float(ww);
  float py = float(dh) - p.y * float(dh) / float(wh);
  int x, y, w, h;
  Letterbox(dw, dh, x, y, w, h);
  return {(px - float(x)) * float(screenWidth()) / float(w),
          (py - float(y)) * float(screenHeight()) / float(h)};
}

void RenderDevice::ReadScreen(std::vector<uint8_t>& rgba) const {
  screen_->ReadPixels(rgba);
}

bool RenderDevice::SaveScreenshot(const std::string& path, std::string& error) const {
  std::vector<uint8_t> px;
  ReadScreen(px);
  return WritePng(path, pixelWidth(), pixelHeight(), px, error);
}

}  // namespace boxer
