#pragma once
/// Shows a term in the current language on the text of its object, upper-cased
/// if asked, and follows a change of language while it is shown.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Text;
class TypeRegistry;

class UILocText : public Component {
 public:
  /// The term looked up in the localization table (its English wording).
  std::string term;
  /// Upper case under the language's rules.
  bool upper = false;

  void OnEnable() override;
  void Update() override;

  static void Register(TypeRegistry& r);

 private:
  void Show();
  Ref<Text> text_;
  std::string shownIn_;  // the language the text was last written in
};

}  // namespace boxer
