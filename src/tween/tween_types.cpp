/*
 * Describes the tween components to the type registry by name, so that content can set their
 * fields and bind their operations. RegisterTweenTypes registers two enums, then the components.
 * For kinds with transitions it takes a KindBuilder from RegisterKind and passes it through small
 * helpers that each add one group of members; the kinds differ in which groups and extra fields
 * they take. The helpers return the builder they were given, so calls chain or nest on the same
 * object.
 */
#include "tween/tween_types.h"

#include "platform/content/reflect.h"
#include "platform/render/material.h"
#include "platform/render/outline.h"
#include "platform/render/post_process_volume.h"
#include "tween/tween_alpha.h"
#include "tween/tween_audio_pitch.h"
#include "tween/tween_audio_volume.h"
#include "tween/tween_color.h"
#include "tween/tween_material.h"
#include "tween/tween_mpb.h"
#include "tween/tween_outline_width.h"
#include "tween/tween_position.h"
#include "tween/tween_ppv_weight.h"
#include "tween/tween_rotation.h"
#include "tween/tween_scale.h"

namespace boxer {

namespace {

// The numbers must agree with EaseKind's own, as each name is tied to its number here. From 2 to
// 31 the names run in threes, In, Out and InOut: InCubic is 8, OutCubic 9, InOutCubic 10. Flash at
// 32 shifts its family by one, so InFlash is 33.
void RegisterEaseKind(TypeRegistry& r) {
  std::initializer_list<EnumValue> values = {
      {"Unset", 0},       {"Linear", 1},        {"InSine", 2},      {"OutSine", 3},
      {"InOutSine", 4},   {"InQuad", 5},        {"OutQuad", 6},     {"InOutQuad", 7},
      {"InCubic", 8},     {"OutCubic", 9},      {"InOutCubic", 10}, {"InQuart", 11},
      {"OutQuart", 12},   {"InOutQuart", 13},   {"InQuint", 14},    {"OutQuint", 15},
      {"InOutQuint", 16}, {"InExpo", 17},       {"OutExpo", 18},    {"InOutExpo", 19},
      {"InCirc", 20},     {"OutCirc", 21},      {"InOutCirc", 22},  {"InElastic", 23},
      {"OutElastic", 24}, {"InOutElastic", 25}, {"InBack", 26},     {"OutBack", 27},
      {"InOutBack", 28},  {"InBounce", 29},     {"OutBounce", 30},  {"InOutBounce", 31},
      {"Flash", 32},      {"InFlash", 33},      {"OutFlash", 34},   {"InOutFlash", 35}};
  RegisterEnum<EaseKind>(r, "EaseKind", values);
}

// The builder takes members of T itself; most of a kind's fields and operations
// are declared on the shared base it derives from, so they are handed on as
// members of the kind.
template <class T>
class KindBuilder {
 public:
  explicit KindBuilder(TypeBuilder<T> b) : b_(b) {}
  // Owner is deduced from the pointer, not assumed to be T: for an inherited member, &T::name has
  // the type of a pointer into the base that declares it.
  template <class M, class Owner>
  KindBuilder& Field(std::string name, M Owner::*member) {
    // Base to derived is the direction C++ allows for member pointers; it needs an unambiguous,
    // non-virtual base. With T as TweenPosition, timeIn arrives as a member of its base and leaves
    // as a member of TweenPosition.
    b_.Field(std::move(name), static_cast<M T::*>(member));
    return *this;
  }
  // Here M is a function type, const included, so the same cast serves setters and const getters
  // alike. The name passed must not be overloaded, since M could not then be deduced.
  template <class M, class Owner>
  KindBuilder& Method(std::string name, M Owner::*fn) {
    b_.Method(std::move(name), static_cast<M T::*>(fn));
    return *this;
  }
  template <class M, class Owner>
  KindBuilder& Source(std::string name, M Owner::*fn) {
    b_.Source(std::move(name), static_cast<M T::*>(fn));
    return *this;
  }

 private:
  TypeBuilder<T> b_;
};

template <class T>
KindBuilder<T> RegisterKind(TypeRegistry& r, const char* name) {
  return KindBuilder<T>(RegisterComponent<T>(r, name));
}

// The operations every kind with transitions shares.
template <class T>
KindBuilder<T>& CommonOperations(KindBuilder<T>& b) {
  // Lookup of &T::name starts in the kind itself, so TweenRotation's own SetState is bound rather
  // than one from its base, while In and Out come from the base when the kind declares none.
  return b.Method("SetState", &T::SetState)
      .Method("In", &T::In)
      .Method("Out", &T::Out)
      .Method("ForceSetState", &T::ForceSetState)
      .Method("ForceIn", &T::ForceIn)
      .Method("ForceOut", &T::ForceOut)
      .Method("SetValue", &T::SetValue)
      .Method("OnInComplete", &T::OnInComplete)
      .Method("OnOutComplete", &T::OnOutComplete);
}

// The time setters, and the times as duration sources for other tweens' callbacks.
template <class T>
KindBuilder<T>& TimeOperations(KindBuilder<T>& b) {
  return b.Method("SetTimeIn", &T::SetTimeIn)
      .Method("SetTimeOut", &T::SetTimeOut)
      .Source("TimeIn", &T::TimeIn)
      .Source("TimeOut", &T::TimeOut);
}

// valueIn .. delayOut, in declaration order for every kind that has them.
template <class T>
KindBuilder<T>& Timing(KindBuilder<T>& b) {
  return b.Field("valueIn", &T::valueIn)
      .Field("valueOut", &T::valueOut)
      .Field("timeIn", &T::timeIn)
      .Field("timeOut", &T::timeOut)
      .Field("easeIn", &T::easeIn)
      .Field("easeOut", &T::easeOut)
      .Field("delayIn", &T::delayIn)
      .Field("delayOut", &T::delayOut)
      .Field("startState", &T::startState);
}

template <class T>
KindBuilder<T>& Events(KindBuilder<T>& b) {
  return b.Field("onInComplete", &T::onInComplete).Field("onOutComplete", &T::onOutComplete);
}

// Separate from Timing, as TweenAlpha, TweenColor and TweenScale are registered without these two.
template <class T>
KindBuilder<T>& Callbacks(KindBuilder<T>& b) {
  return b.Field("externalTimeIn", &T::externalTimeIn)
      .Field("externalTimeOut", &T::externalTimeOut);
}

// Shared by TweenAudioPitch, TweenAudioVolume and TweenPPVWeight, which register the same members.
// Naming a member that T lacks stops the build here, so a kind with a different set needs its own
// block in RegisterTweenTypes.
template <class T>
void RegisterOriginValueKind(TypeRegistry& r, const char* name) {
  auto b = RegisterKind<T>(r, name);
  Timing(b)
      .Field("activeWhenIn", &T::activeWhenIn)
      .Field("destroyWhenOut", &T::destroyWhenOut)
      .Field("disactiveWhenOut", &T::disactiveWhenOut)
      .Field("relative", &T::relative)
      .Field("multiplier", &T::multiplier)
      .Field("ignoreTimeScale", &T::ignoreTimeScale);
  Events(b);
  Callbacks(b).Field("state", &T::state);
  // CommonOperations returns b itself, so the nested call adds to the same builder: first the nine
  // operations, then two setters and two sources.
  TimeOperations(CommonOperations(b));
}

}  // namespace

// Each braced block limits a builder named b to one component. The registered strings are
// independent of the C++ identifiers, so renaming a member does not require a new string, and
// changing a string changes the name content has to use.
void RegisterTweenTypes(TypeRegistry& r) {
  RegisterEaseKind(r);
  RegisterEnum<TweenMPB::ValueType>(r, "TweenMPB.ValueType",
                                    {{"Float", 0}, {"Color", 1}, {"Vector", 2}});

  {
    auto b = RegisterKind<TweenAlpha>(r, "TweenAlpha");
    Timing(b)
        .Field("activeWhenIn", &TweenAlpha::activeWhenIn)
        .Field("disactiveWhenOut", &TweenAlpha::disactiveWhenOut)
        .Field("destroyWhenOut", &TweenAlpha::destroyWhenOut)
        .Field("ignoreTimeScale", &TweenAlpha::ignoreTimeScale)
        .Field("triggerOutWhenInComplete", &TweenAlpha::triggerOutWhenInComplete);
    Events(b).Field("state", &TweenAlpha::state);
    CommonOperations(b).Method("Switch", &TweenAlpha::Switch);
  }
  RegisterOriginValueKind<TweenAudioPitch>(r, "TweenAudioPitch");
  RegisterOriginValueKind<TweenAudioVolume>(r, "TweenAudioVolume");
  {
    auto b = RegisterKind<TweenColor>(r, "TweenColor");
    Timing(b)
        .Field("activeWhenIn", &TweenColor::activeWhenIn)
        .Field("destroyWhenOut", &TweenColor::destroyWhenOut)
        .Field("disactiveWhenOut", &TweenColor::disactiveWhenOut)
        .Field("ignoreTimeScale", &TweenColor::ignoreTimeScale);
    Events(b).Field("state", &TweenColor::state);
    CommonOperations(b)
        .Method("Switch", &TweenColor::Switch)
        .Method("SetValueIn", &TweenColor::SetValueIn)
        .Method("SetValueOut", &TweenColor::SetValueOut);
  }
  {
    // Plain auto makes b a copy. The Field calls return a reference to the temporary builder,
    // which dies at the end of this statement, so auto& would be left dangling.
    auto b = RegisterKind<TweenMPB>(r, "TweenMPB")
                 .Field("valueType", &TweenMPB::valueType)
                 .Field("valueName", &TweenMPB::valueName);
    Timing(b)
        .Field("activeWhenIn", &TweenMPB::activeWhenIn)
        .Field("destroyWhenOut", &TweenMPB::destroyWhenOut)
        .Field("disactiveWhenOut", &TweenMPB::disactiveWhenOut)
        .Field("ignoreTimeScale", &TweenMPB::ignoreTimeScale)
        .Field("triggerOutWhenInComplete", &TweenMPB::triggerOutWhenInComplete);
    Events(b);
    Callbacks(b).Field("state", &TweenMPB::state);
    TimeOperations(CommonOperations(b));
  }
  // Derives straight from Component and has no transitions, hence no timing, events or
  // completions; its members are its own and need no KindBuilder cast.
  RegisterComponent<TweenMaterial>(r, "TweenMaterial")
      .Field("valueIn", &TweenMaterial::valueIn)
      .Field("valueOut", &TweenMaterial::valueOut)
      .Field("startState", &TweenMaterial::startState)
      .Field("state", &TweenMaterial::state)
      .Method("SetState", &TweenMaterial::SetState)
      .Method("In", &TweenMaterial::In)
      .Method("Out", &TweenMaterial::Out)
      .Method("ForceSetState", &TweenMaterial::ForceSetState)
      .Method("ForceIn", &TweenMaterial::ForceIn)
      .Method("ForceOut", &TweenMaterial::ForceOut)
      .Method("Switch", &TweenMaterial::Switch);
  {
    auto b = RegisterKind<TweenOutlineWidth>(r, "TweenOutlineWidth");
    // The effect has its own pair of switches here, and ignoreTimeScale is absent because SetState
    // leaves the time base to the runner.
    Timing(b)
        .Field("enableWhenIn", &TweenOutlineWidth::enableWhenIn)
        .Field("disableWhenOut", &TweenOutlineWidth::disableWhenOut)
        .Field("disactiveWhenOut", &TweenOutlineWidth::disactiveWhenOut)
        .Field("triggerOutWhenInComplete", &TweenOutlineWidth::triggerOutWhenInComplete);
    Events(b);
    Callbacks(b).Field("state", &TweenOutlineWidth::state);
    TimeOperations(CommonOperations(b));
  }
  RegisterOriginValueKind<TweenPPVWeight>(r, "TweenPPVWeight");
  {
    auto b = RegisterKind<TweenPosition>(r, "TweenPosition");
    Timing(b)
        .Field("activeWhenIn", &TweenPosition::activeWhenIn)
        .Field("disactiveWhenOut", &TweenPosition::disactiveWhenOut)
        .Field("destroyWhenOut", &TweenPosition::destroyWhenOut)
        .Field("x", &TweenPosition::x)
        .Field("y", &TweenPosition::y)
        .Field("z", &TweenPosition::z)
        .Field("relative", &TweenPosition::relative)
        .Field("ignoreTimeScale", &TweenPosition::ignoreTimeScale)
        .Field("triggerOutWhenInComplete", &TweenPosition::triggerOutWhenInComplete);
    Events(b);
    Callbacks(b).Field("state", &TweenPosition::state);
    TimeOperations(CommonOperations(b));
  }
  {
    auto b = RegisterKind<TweenRotation>(r, "TweenRotation");
    // No activation, deactivation or destroy fields, matching completions that only fire events.
    Timing(b)
        .Field("x", &TweenRotation::x)
        .Field("y", &TweenRotation::y)
        .Field("z", &TweenRotation::z)
        .Field("relative", &TweenRotation::relative)
        .Field("ignoreTimeScale", &TweenRotation::ignoreTimeScale);
    Events(b);
    Callbacks(b).Field("state", &TweenRotation::state);
    // TimeOperations is left out: this kind offers content the duration callbacks but no time
    // setters or sources.
    CommonOperations(b);
  }
  {
    auto b = RegisterKind<TweenScale>(r, "TweenScale");
    Timing(b)
        .Field("x", &TweenScale::x)
        .Field("y", &TweenScale::y)
        .Field("z", &TweenScale::z)
        .Field("relative", &TweenScale::relative)
        .Field("activeWhenIn", &TweenScale::activeWhenIn)
        .Field("disactiveWhenOut", &TweenScale::disactiveWhenOut)
        .Field("destroyWhenOut", &TweenScale::destroyWhenOut)
        .Field("ignoreTimeScale", &TweenScale::ignoreTimeScale)
        .Field("triggerOutWhenInComplete", &TweenScale::triggerOutWhenInComplete);
    Events(b).Field("state", &TweenScale::state);
    CommonOperations(b);
  }
}

}  // namespace boxer
