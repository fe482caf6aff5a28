/*
 * Keeps a text's settings and its laid-out lines apart: setters only mark the layout stale, and
 * the next layout() call rebuilds it once, however many settings changed. Enabling and disabling
 * the component adds it to and removes it from the UiSystem.
 */
#include "platform/ui/world_text.h"

#include "platform/content/reflect.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace boxer {

void WorldText::SetText(std::string t) {
  // Writing the same text again keeps the finished layout.
  if (t == text_) return;
  text_ = std::move(t);
  dirty_ = true;
}

void WorldText::SetFont(std::shared_ptr<Font> f) {
  font_ = std::move(f);
  dirty_ = true;
}

void WorldText::SetCharacterSize(float s) {
  characterSize_ = s < 0 ? 0 : s;
  dirty_ = true;
}

void WorldText::SetAlignment(TextAlignment a) {
  alignment_ = a;
  dirty_ = true;
}

const TextLayout& WorldText::layout() {
  if (!dirty_) return layout_;
  const Font* f = font_.get();
  if (!f) {
    // The default font is fetched once and held separately, so font() still reports that none was
    // set.
    if (!fallback_) fallback_ = Font::Default();
    f = fallback_.get();
  }
  layout_.Build(f, characterSize_, text_, 0);
  // The alignment names the point of the text block that sits at the origin.
  int a = static_cast<int>(alignment_);
  Vector2 s = layout_.size();
  // For a 4 by 2 block, MiddleCenter (4) gives x = -2 and y = -1, while LowerRight (8) gives x =
  // -4 and y = 0.
  float x = a % 3 == 0 ? 0 : a % 3 == 1 ? -s.x * 0.5f : -s.x;
  float y = a / 3 == 0 ? -s.y : a / 3 == 1 ? -s.y * 0.5f : 0;
  layout_.Align({x, y, s.x, s.y}, alignment_);
  dirty_ = false;
  return layout_;
}

void WorldText::OnEnable() {
  Engine::Current().System<UiSystem>().Add(*this);
}

void WorldText::OnDisable() {
  if (listIndex_ < 0) return;
  if (auto* ui = Engine::Current().FindSystem<UiSystem>()) ui->Remove(*this);
}

void WorldText::Register(TypeRegistry& r) {
  RegisterComponent<WorldText>(r, "WorldText")
      .Property("text", &WorldText::text, &WorldText::SetText)
      .Property("font", &WorldText::font, &WorldText::SetFont)
      .Property("characterSize", &WorldText::characterSize, &WorldText::SetCharacterSize)
      .Property("color", &WorldText::color, &WorldText::SetColor)
      .Property("alignment", &WorldText::alignment, &WorldText::SetAlignment);
}

}  // namespace boxer
