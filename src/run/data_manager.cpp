#include "run/data_manager.h"

#include "platform/content/content_loader.h"
#include "platform/core/debug_log.h"
#include "platform/core/object_functions.h"
#include "run/global_data.h"
#include "run/template_category.h"

namespace boxer {

Ref<DataManager> DataManager::instance;

DataManager* DataManager::Instance() {
  if (DataManager* live = instance.Get()) return live;
  Ref<GameObject> tmpl = Resources::Load("SYS Data Manager");
  if (!tmpl) return nullptr;  // Resources::Load has logged why
  GameObject* g = Instantiate(*tmpl);
  DontDestroyOnLoad(*g);
  instance = Ref<DataManager>(g->GetComponent<DataManager>());
  if (!instance) Debug::LogError("resource \"SYS Data Manager\" has no DataManager component");
  return instance.Get();
}

std::shared_ptr<TemplateCategory> DataManager::TemplateCategory() {
  DataManager* m = Instance();
  return m ? m->templateCategory : nullptr;
}

std::shared_ptr<GlobalData> DataManager::GlobalData() {
  DataManager* m = Instance();
  return m ? m->globalData : nullptr;
}

}  // namespace boxer
