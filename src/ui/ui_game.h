#pragma once
/// The screen root of a level: its pages and HUD areas, the menu page brought
/// in on the first frame, and the conversion of world points to positions on
/// the screen for the HUD. A scene singleton: the latest one created is `instance`.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;
class RectTransform;
class UIPage;
class UIPopTip;
class UIHudArea;

class UIGame : public Component {
 public:
  static void Register(TypeRegistry& r);
  static Ref<UIGame> instance;

  Ref<RectTransform> areaAdapter;
  Ref<UIPage> pageMenu;
  Ref<UIPage> pageOptions;
  Ref<UIPage> pageLevels;
  Ref<UIPage> pageShop;
  Ref<UIPage> pageGame;
  Ref<UIPage> pagePause;
  Ref<UIPage> pageFailed;
  Ref<UIPage> pageSucceeded;
  Ref<UIPage> pageAdFailed;
  Ref<UIPopTip> popTipNotification;
  Ref<UIPopTip> popTipGeneral;
  Ref<UIHudArea> areaHud;
  Vector2 adapterOffesetCommon;
  Vector2 adapterOffesetNotch;

  /// A world point as seen by the camera rig's main camera, relative to the
  /// centre of this root's rectangle, in its units. (0, 0) with an error
  /// logged when there is no main camera.
  Vector2 WorldToCanvas(Vector3 world) const;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
};

}  // namespace boxer
