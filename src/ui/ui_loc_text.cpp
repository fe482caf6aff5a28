/*
 * Writes a localized term to a text when enabled, and again when polling finds that the language
 * has changed.
 */
#include "ui/ui_loc_text.h"

#include "platform/content/reflect.h"
#include "platform/core/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"
#include "util/text_utils.h"

namespace boxer {

namespace {
// The text being made, its memory made before play.
std::string shown = TextUtils::Reserved(256);
}  // namespace

void UILocText::OnEnable() {
  Show();
}

void UILocText::Update() {
  if (Localization::Current().language() != shownIn_) Show();
}

void UILocText::Show() {
  // Only a found text is kept, so a missing one is looked up again on the next call.
  if (!text_) text_ = Ref<Text>(GetComponent<Text>());
  Text* t = text_.Get();
  if (!t) return;
  shownIn_ = Localization::Current().language();
  if (upper)
    TextUtils::LocUpper(term, shown);
  else
    TextUtils::Loc(term, shown);
  // The buffer is shared by all instances, and each call fills it just before this line.
  t->SetText(shown);
}

void UILocText::Register(TypeRegistry& r) {
  RegisterComponent<UILocText>(r, "UILocText")
      .Field("term", &UILocText::term)
      .Field("upper", &UILocText::upper);
}

}  // namespace boxer
