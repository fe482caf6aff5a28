/*
 * Hands out two shared assets through one component that is found or made on demand. Both
 * accessors call Instance() each time, so the first request for either asset can create the
 * service, and later ones read the same component's fields while it lives.
 */
#include "run/data_manager.h"

#include "platform/content/reflect.h"
#include "run/global_data.h"
#include "run/singleton.h"
#include "run/template_category.h"

namespace boxer {

Ref<DataManager> DataManager::instance;

DataManager* DataManager::Instance() {
  return ServiceInstance(instance, "SYS Data Manager", "DataManager");
}

void DataManager::OnDestroy() {
  ForgetInstance(instance, this);
}

std::shared_ptr<TemplateCategory> DataManager::TemplateCategory() {
  DataManager* m = Instance();
  return m ? m->templateCategory : nullptr;
}

std::shared_ptr<GlobalData> DataManager::GlobalData() {
  DataManager* m = Instance();
  return m ? m->globalData : nullptr;
}

void DataManager::Register(TypeRegistry& r) {
  RegisterComponent<DataManager>(r, "DataManager")
      .Field("templateCategory", &DataManager::templateCategory)
      .Field("globalData", &DataManager::globalData);
}

}  // namespace boxer
