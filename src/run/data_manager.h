#pragma once
/// The service that hands out the game's shared data assets. Made on first
/// access from the resource "SYS Data Manager" and kept across scene loads; a
/// copy placed in a scene is not the service.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class GlobalData;
class TemplateCategory;

class DataManager : public Component {
 public:
  static void Register(TypeRegistry& r);
  static Ref<DataManager> instance;

  // Qualified: inside the class the two names are the accessors below.
  std::shared_ptr<boxer::TemplateCategory> templateCategory;
  std::shared_ptr<boxer::GlobalData> globalData;

  /// The service, made from its resource when there is none alive; null (with
  /// an error logged) when the resource is missing or has no DataManager.
  static DataManager* Instance();
  /// Instance()'s catalogue; null without a service.
  static std::shared_ptr<boxer::TemplateCategory> TemplateCategory();
  /// Instance()'s global settings; null without a service.
  static std::shared_ptr<boxer::GlobalData> GlobalData();

  void OnDestroy() override;
};

}  // namespace boxer
