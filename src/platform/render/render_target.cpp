/*
 * Builds and frees framebuffers for colour drawing and for shadow depth. A single-sampled colour
 * target draws straight into its texture. A multisampled one draws into renderbuffers, and Resolve
 * must copy them into the texture before it is sampled, shown or read. Each target adds its
 * estimated bytes to the shared GPU counter when made and takes the same number off when
 * destroyed. All of this, destruction included, needs the GL context to be current.
 */
#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

#include "platform/render/gpu_stats.h"

namespace boxer {

namespace {

GLuint ColorTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Storage made this way has a fixed size, so another size means another target.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateColor(int width, int height, int samples) {
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = width;
  t->height_ = height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking for more samples than the driver's maximum is a GL error, so the count is lowered
  // instead.
  if (samples > maxSamples) samples = maxSamples;
  int64_t px = int64_t(width) * height;
  t->texture_ = ColorTexture(width, height);
  t->bytes_ = px * 4;
  glGenFramebuffers(1, &t->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glGenRenderbuffers(1, &t->depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depthRb_);
  if (samples > 1) {
    glGenRenderbuffers(1, &t->colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colorRb_);
    // The storage call acts on the bound renderbuffer, and the colour one was bound just above.
    glBindRenderbuffer(GL_RENDERBUFFER, t->depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    // Each sample takes 4 bytes of colour and 4 of depth. At 100 x 100 with 4 samples that is
    // 320,000 bytes, plus 40,000 for the resolve texture.
    t->bytes_ += px * 8 * samples;
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture_, 0);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    t->bytes_ += px * 4;
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 1) {
    // A multisampled target needs this second framebuffer because its texture is not attached to
    // the one it draws into.
    glGenFramebuffers(1, &t->resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, t->resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture_, 0);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Counted before the check because the destructor subtracts bytes_ on failure too, when t is
  // dropped by the return below.
  Gpu().textureBytes += t->bytes_;
  if (!ok) return nullptr;
  return t;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateShadowMap(int size) {
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->width_ = t->height_ = size;
  glGenTextures(1, &t->texture_);
  glBindTexture(GL_TEXTURE_2D, t->texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With this mode a shader's shadow sampler gets the result of the comparison, not the depth.
  // LEQUAL passes where the reference depth is no farther than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &t->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->texture_, 0);
  GLenum none = GL_NONE;
  // There is no colour attachment, so colour writes and reads are switched off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  t->bytes_ = int64_t(size) * size * 4;
  Gpu().textureBytes += t->bytes_;
  if (!ok) return nullptr;
  return t;
}

RenderTarget::~RenderTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  Gpu().textureBytes -= bytes_;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (!resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // GL ES requires equal source and destination rectangles when resolving samples, so no scaling
  // can happen here.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& out) const {
  // Four bytes per pixel with no row padding. The size_t cast comes first so the product is not
  // computed in int.
  out.resize(size_t(width_) * height_ * 4);
  // On a multisampled target this is the resolve framebuffer, so it holds what the last Resolve
  // copied.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace boxer
