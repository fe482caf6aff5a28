/*
 * Drives the frame and the life of objects and components. Components of a live scene are listed
 * for the frame hooks and for Start; Frame then advances the clock and runs input, starts, fixed
 * steps, updates, routines, delayed calls, tweens, animation, late updates and rendering in that
 * order. Destroy only queues ids, and EndOfFrame tears the objects down once the hooks have
 * finished. Callbacks may list, disable or destroy components at nearly any point, so the lists
 * are walked by index or swapped out, and removed entries become null instead of shifting the
 * others.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/object_pool.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace boxer {

Engine* Engine::current_ = nullptr;

// The seed is read from config_, since the argument has been moved from by then; this relies on
// config_ being declared before random_.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  assert(!current_ && "only one engine at a time");
  current_ = this;
  ObjectTable::current_ = &objects_;
  RoutineScheduler::current_ = &routines_;
  log_.SetEcho(config_.echoLog);
  for (HookList& h : hooks_) h.items.reserve(4096);
  pendingStart_.reserve(1024);
  startBatch_.reserve(1024);
  pendingDestroy_.reserve(256);
  pendingComponentDestroy_.reserve(64);
  delayedDestroys_.reserve(256);
  moves_.reserve(1024);
  TypeInfo& t = types_.Add("Transform", typeid(Transform), TypeKind::Component);
  t.createComponent = [] { return std::make_unique<Transform>(); };
  t.selfOf = [](Component* c) -> void* { return static_cast<Transform*>(c); };
  t.findOn = [](const GameObject& g) -> Component* { return &g.transform(); };
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Give every live object its OnDisable and OnDestroy, then drop the scenes
  // while the systems still exist, then the systems.
  for (Scene* s : {&scenes_->activeScene(), &scenes_->persistentScene()}) {
    for (EngineSystem* sys : ordered_) sys->OnSceneUnloading(*s);
    for (GameObject* root : s->GetRootGameObjects()) TearDown(*root);
  }
  // The current pointers are cleared last, so callbacks and destructors run up to here can still
  // reach the engine through Current().
  scenes_.reset();
  ordered_.clear();
  systems_.clear();
  current_ = nullptr;
  ObjectTable::current_ = nullptr;
  RoutineScheduler::current_ = nullptr;
}

Engine& Engine::Current() {
  assert(current_ && "no engine is current");
  return *current_;
}

void Engine::AddSystem(const std::type_info& type, std::unique_ptr<EngineSystem> system) {
  // A system made inside a frame (lazily, by a component) joins the hooks at the
  // end of the frame, so no hook loop sees the list change under it.
  if (inFrame_)
    joining_.push_back(system.get());
  else
    ordered_.push_back(system.get());
  // Stored here at once even inside a frame, so FindSystem finds the module right away and a
  // second System call does not make another.
  systems_.emplace_back(&type, std::move(system));
  if (!inFrame_) SortSystems();
}

void Engine::SortSystems() {
  // Stable, so modules with equal order keep the order in which they joined.
  std::stable_sort(ordered_.begin(), ordered_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

void Engine::JoinSystems() {
  if (joining_.empty()) return;
  ordered_.insert(ordered_.end(), joining_.begin(), joining_.end());
  joining_.clear();
  SortSystems();
}

void Engine::OnComponentAttached(Component& c) {
  if (!c.gameObject().scene().isLive()) return;  // listed when its tree wakes
  // The transform is left out of the lists, here and in ListTree, so it gets no Start and no frame
  // hooks through them.
  if (&c != &c.gameObject().transform()) List(c);
  if (c.gameObject().activeInHierarchy()) SetComponentLive(c, true);
}

void Engine::ListTree(GameObject& g) {
  // Depth first, parents before children: the order the hooks then run in.
  for (auto& c : g.components_)
    if (c.get() != g.transform_) List(*c);
  for (Transform* child : g.transform().children()) ListTree(child->gameObject());
}

void Engine::WakeTree(GameObject& root) {
  ListTree(root);
  root.RefreshActive(true);
}

void Engine::List(Component& c) {
  if (c.listed_) return;
  c.listed_ = true;
  c.sleeper_ = c.sleepsWhenFar();
  for (int h = 0; h < Component::kFrameHooks; ++h)
    if (!(c.unusedHooks_ & (1u << h))) {
      // The component remembers its slot in each list, which lets Unhook clear it without a
      // search. CompactHooks must rewrite these indices whenever it moves entries.
      c.hookIndex_[h] = static_cast<uint32_t>(hooks_[h].items.size());
      hooks_[h].items.push_back(&c);
    }
  pendingStart_.push_back(&c);
}

void Engine::Unhook(Component& c, int hook) {
  uint32_t& index = c.hookIndex_[hook];
  if (index == UINT32_MAX) return;
  // Blanked, not erased: erasing would shift later entries, making their stored indices wrong and
  // a running RunHook loop skip one.
  hooks_[hook].items[index] = nullptr;
  ++hooks_[hook].holes;
  index = UINT32_MAX;
}

void Engine::RunHook(int hook, void (Component::*callback)()) {
  std::vector<Component*>& items = hooks_[hook].items;
  const size_t n = items.size();  // components listed during the loop wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (!c || !c->started_) continue;
    // A far sleeper is told by its position alone: most of a long level's are.
    if (c->sleeper_ && !InWakeArea(c->transform().position())) continue;
    if (!c->isActiveAndEnabled()) continue;
    (c->*callback)();
    // Still listed here means still alive (an immediate destroy unlists it).
    if (items[i] == c && (c->unusedHooks_ & (1u << hook))) Unhook(*c, hook);
  }
}

void Engine::SetComponentLive(Component& c, bool live) {
  if (c.destroying_) return;
  if (live) {
    if (!c.awoken_) {
      // Set before the call, so Awake cannot run twice if it leads back here. A disabled component
      // on an active object still gets its Awake.
      c.awoken_ = true;
      c.Awake();
    }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    // The enabledCalled_ flag pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
      c.enabledCalled_ = true;
      c.OnEnable();
    }
  } else {
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
    // Routines end with their object's activity, not with the component's enabled flag.
    if (!c.gameObject().activeInHierarchy()) routines_.StopAll(c);
  }
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  // Swapped out so that components listed by a Start gather in pendingStart_ and wait for the next
  // frame, while the batch being walked does not grow. Both vectors keep their memory.
  startBatch_.swap(pendingStart_);
  pendingStart_.clear();
  for (Component* c : startBatch_) {
    if (!c || c->destroying_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(c);  // starts when it first runs
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  startBatch_.clear();
}

void Engine::Frame(float realDeltaTime) {
  // Written as a negation so that NaN becomes zero along with negative values.
  if (!(realDeltaTime >= 0)) realDeltaTime = 0;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realDeltaTime;
  // The cap applies before the scale, and only to scaled time. With a maximum of 0.1 and a scale
  // of 0.5, a real frame of 0.4 seconds advances time by 0.05 and unscaledTime by 0.4.
  t.deltaTime = std::min(realDeltaTime, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += realDeltaTime;
  routines_.SetClock(t.time, t.unscaledTime, t.frameCount);
  inFrame_ = true;

  for (EngineSystem* s : ordered_) s->OnInput();
  RunStarts();

  accumulator_ += t.deltaTime;
  const double step = t.fixedDeltaTime;
  // The small tolerance lets a sum that rounding left just short of a step still count as one.
  // With a step of 0.02, an accumulated 0.05 runs two steps and carries about 0.01 into the next
  // frame. A step of zero or less would never drain the sum, so it is refused.
  if (step > 0 && accumulator_ + 1e-7 >= step) {
    float frameDelta = t.deltaTime;
    t.inFixedStep = true;
    // Code that reads deltaTime in a fixed step sees the step length; the frame's own value is put
    // back afterwards for Update and the rest.
    t.deltaTime = t.fixedDeltaTime;
    while (accumulator_ + 1e-7 >= step) {
      accumulator_ -= step;
      t.fixedTime += step;
      RunHook(Component::kFixedUpdateHook, &Component::FixedUpdate);
      for (EngineSystem* s : ordered_) s->OnFixedStep(t.fixedDeltaTime);
    }
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  RunHook(Component::kUpdateHook, &Component::Update);

  routines_.Run(t.time, t.unscaledTime, t.frameCount);
  delayedCalls_.Run(t.time, t.frameCount);
  for (EngineSystem* s : ordered_) s->OnTweens(t.deltaTime, t.unscaledDeltaTime);
  for (EngineSystem* s : ordered_) s->OnAnimation(t.deltaTime);

  RunHook(Component::kLateUpdateHook, &Component::LateUpdate);
  for (EngineSystem* s : ordered_) s->OnLateUpdate();
  for (EngineSystem* s : ordered_) s->OnRender();
  EndOfFrame();
  inFrame_ = false;
  JoinSystems();
}

void Engine::Destroy(GameObject& object, float delay) {
  if (object.destroying_) return;
  if (delay > 0) {
    // The object is not marked as requested, so an earlier Destroy without delay still works; the
    // entry left behind then finds no object under its id and is dropped. Called at time 10 with a
    // delay of 2, it falls due in the first frame whose time reaches 12.
    delayedDestroys_.push_back({time_.time + delay, object.id()});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(object.id());
}

void Engine::Destroy(Component& component) {
  if (component.destroyRequested_ || component.destroying_) return;
  if (&component == &component.gameObject().transform()) {
    Debug::LogError("Destroy: a Transform cannot be removed; destroy its object instead");
    return;
  }
  component.destroyRequested_ = true;
  pendingComponentDestroy_.push_back(component.id());
}

void Engine::Unlist(Component& c) {
  for (int h = 0; h < Component::kFrameHooks; ++h) Unhook(c, h);
  c.listed_ = false;
  if (c.started_) return;  // only components yet to start wait in the start lists
  // Entries are blanked because RunStarts may be walking startBatch_ at this moment. Both lists
  // are searched, as an inactive component can sit in the batch and be queued again.
  for (Component*& p : pendingStart_)
    if (p == &c) p = nullptr;
  for (Component*& p : startBatch_)
    if (p == &c) p = nullptr;
}

void Engine::TearDown(Component& c) {
  if (c.destroying_) return;
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // From here on SetComponentLive and Destroy ignore the component, so OnDestroy cannot wake it
  // again or queue it twice.
  c.destroying_ = true;
  if (c.awoken_) c.OnDestroy();
  // Done after OnDestroy, so routines and delayed calls which that callback started are dropped
  // too.
  routines_.StopAll(c);
  delayedCalls_.Cancel(c);
  Unlist(c);
}

void Engine::TearDown(GameObject& object) {
  if (object.destroying_) return;
  // Children first get their callbacks after the parent, as deactivation does.
  for (size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
  object.destroying_ = true;
  // Nothing is freed here: the object waits in its scene's dying_ list for RemoveDestroyed, so
  // pointers to it hold while the rest of the tree is torn down.
  object.scene().dying_.push_back(&object);
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.transform().children().size(); ++i)
    TearDown(object.transform().children()[i]->gameObject());
}

void Engine::DestroyImmediate(GameObject& object) {
  TearDown(object);
  object.scene().RemoveDestroyed();
}

void Engine::DestroyImmediate(const std::vector<GameObject*>& objects) {
  std::vector<Scene*> scenes;
  for (GameObject* g : objects) {
    // An object already torn down as part of an earlier one's tree returns at once, and its scene
    // can still be asked for because memory is freed only after this loop.
    TearDown(*g);
    if (std::find(scenes.begin(), scenes.end(), &g->scene()) == scenes.end())
      scenes.push_back(&g->scene());
  }
  for (Scene* s : scenes) s->RemoveDestroyed();
}

void Engine::DestroyImmediate(Component& component) {
  if (&component == &component.gameObject().transform()) return;
  TearDown(component);
  auto& list = component.gameObject().components_;
  // Looked up after TearDown, whose callbacks may have changed the list. Erasing the entry frees
  // the component, so the reference is dead afterwards.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Engine::CompactHooks() {
  for (int h = 0; h < Component::kFrameHooks; ++h) {
    HookList& list = hooks_[h];
    // Compacts only past 64 holes and when more than a quarter of the list is holes: 400 entries
    // need 101. Order is kept, since it is the order in which the hooks run.
    if (list.holes <= 64 || list.holes * 4 <= list.items.size()) continue;
    size_t w = 0;
    for (Component* c : list.items)
      if (c) {
        c->hookIndex_[h] = static_cast<uint32_t>(w);
        list.items[w++] = c;
      }
    list.items.resize(w);
    list.holes = 0;
  }
}

void Engine::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    size_t w = 0;
    for (size_t r = 0; r < delayedDestroys_.size(); ++r) {
      DelayedDestroy d = delayedDestroys_[r];
      if (d.when <= time_.time) {
        // With no delay this only adds to pendingDestroy_, so the list being compacted stays
        // untouched and the object goes in the loop below, in this same frame.
        if (auto* g = static_cast<GameObject*>(objects_.Get(d.object))) Destroy(*g);
      } else {
        delayedDestroys_[w++] = d;
      }
    }
    delayedDestroys_.resize(w);
  }
  // Callbacks may destroy more; loop until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    while (!pendingComponentDestroy_.empty()) {
      ObjectId id = pendingComponentDestroy_.back();
      pendingComponentDestroy_.pop_back();
      if (auto* c = static_cast<Component*>(objects_.Get(id))) DestroyImmediate(*c);
    }
    if (!pendingDestroy_.empty()) {
      // Tear everything down first, then free memory scene by scene.
      // A pooled copy is parked rather than freed.
      for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (auto* g = static_cast<GameObject*>(objects_.Get(pendingDestroy_[i]))) {
          auto* pool = g->scene().FindExtension<ObjectPool>();
          if (!pool || !pool->Park(*g)) TearDown(*g);
        }
      Scene* seen[4] = {&scenes_->activeScene(), &scenes_->persistentScene(), &scenes_->staging(),
                        &scenes_->templates()};
      // Cleared before memory is freed, so a request made while freeing stays queued for another
      // round.
      pendingDestroy_.clear();
      for (Scene* s : seen) s->RemoveDestroyed();
    }
  }
  CompactHooks();
  // Comes last, when no hook loop is running and the frame's destroys are done.
  if (scenes_->loadPending()) scenes_->ApplyPendingLoad();
}

}  // namespace boxer
