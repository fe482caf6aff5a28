#pragma once
/// A strip of notifications ("tips") shown one after another in a column of
/// slots: requests wait in a queue and are released at a steady pace; each
/// released tip enters at the first slot and pushes the others one slot on; a
/// tip leaves at the last slot or when it stays too long in its slot. The
/// items are pooled, parked rather than destroyed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/ring_queue.h"
#include "platform/math/vector2.h"
#include "ui/pop_tip_type.h"

namespace boxer {

class TypeRegistry;
class RectTransform;
class UIPopTipItem;

class UIPopTip : public Component {
 public:
  static void Register(TypeRegistry& r);

  struct Info {
    PopTipType type = PopTipType::None;
    PopTipValue value;
  };
  struct StepInfo {
    float alpha = 1;
    float scale = 1;
    Vector2 offset;
    float stayTime = 0;
  };

  float addTime = 0;
  float stayTime = 0;
  float timeStep = 0;
  std::vector<StepInfo> stepInfos;
  Ref<GameObject> popTipItemTemplate;
  RingQueue<Ref<UIPopTipItem>> activeItems;
  RingQueue<Ref<UIPopTipItem>> idleItems;

  /// Queues a tip.
  void Add(PopTipType type, PopTipValue value);
  /// Queues a PureText tip showing text.
  void AddPureText(std::string text);
  /// Destroys every item on show and drops every waiting tip.
  void Clear();
  /// Moves every item on show one slot on; the head retires at the last slot.
  void MoveAll();
  /// Moves the oldest item on show to the idle pool (an item's stay ran out).
  void RetireOldest();
  /// Tips waiting to be released.
  size_t waiting() const { return infos_.size(); }

  void Awake() override;
  void Update() override;

 private:
  UIPopTipItem* TakeItem();
  float addTimer_ = 0;
  Ref<RectTransform> rectTransform_;
  RingQueue<Info> infos_;
};

}  // namespace boxer
