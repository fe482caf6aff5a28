#pragma once
/// Test-only types for the content fault corpus: one component with a field
/// of every kind the loader reads, a second component to be missing, an
/// abstract one, a transform subclass, a record, an enum and two data assets.
/// The fuzz target registers the same types, so its inputs reach every codec.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace boxer::faults {

/// How many components of these types woke; a failed load must leave it at zero.
struct Wakes {
  int awake = 0;
  int enable = 0;
};
inline Wakes& WakeCount() {
  static Wakes w;
  return w;
}

enum class Mode { Idle = 0, Walk = 1, Run = 2 };

struct Span {
  float min = 0;
  float max = 1;
};

class Sound : public DataAsset {
 public:
  float volume = 1;
  int priority = 0;
  std::string OnLoaded() override {
    return volume >= 0 && volume <= 1 ? "" : "volume must be in 0..1";
  }
};

class Palette : public DataAsset {
 public:
  std::vector<Color> colours;
  Ref<GameObject> sample;  // a template: the only object an asset can name
};

class PanelTransform : public Transform {
 public:
  Vector2 size;
};

class Gadget : public Component {
 public:
  bool on = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector2 size;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  Mode mode = Mode::Idle;
  std::vector<int> steps;
  Span span;
  std::vector<Span> spans;
  std::map<std::string, float> weights;
  Ref<GameObject> target;
  Ref<Gadget> peer;
  Ref<GameObject> prefab;
  std::shared_ptr<Sound> sound;
  ContentEvent onHit;

  void Awake() override { ++WakeCount().awake; }
  void OnEnable() override { ++WakeCount().enable; }

  // A reference behind a setter: the loader must hand the resolved target to it.
  Ref<GameObject> AimTarget() const { return aim_; }
  void SetAimTarget(Ref<GameObject> g) { aim_ = g; }

  void Ping() { ++count; }
  void Add(int n) { count += n; }
  void Say(std::string s) { label = std::move(s); }
  void Aim(Vector3 v) { offset = v; }
  void Choose(Mode m) { mode = m; }
  void Link(Ref<GameObject> g) { target = g; }

 private:
  Ref<GameObject> aim_;
};

class Marker : public Component {
 public:
  int rank = 0;
  void Awake() override { ++WakeCount().awake; }
  void OnEnable() override { ++WakeCount().enable; }
};

class Shape : public Component {
 public:
  virtual float Area() const = 0;
};

inline void RegisterFaultTypes(TypeRegistry& r) {
  RegisterEnum<Mode>(r, "Mode", {{"Idle", 0}, {"Walk", 1}, {"Run", 2}});
  RegisterRecord<Span>(r, "Span").Field("min", &Span::min).Field("max", &Span::max);
  RegisterAsset<Sound>(r, "Sound")
      .Field("volume", &Sound::volume)
      .Field("priority", &Sound::priority);
  RegisterAsset<Palette>(r, "Palette")
      .Field("colours", &Palette::colours)
      .Field("sample", &Palette::sample);
  RegisterComponent<PanelTransform, Transform>(r, "PanelTransform")
      .Field("size", &PanelTransform::size);
  RegisterComponent<Gadget>(r, "Gadget")
      .Field("on", &Gadget::on)
      .Field("count", &Gadget::count)
      .Field("speed", &Gadget::speed)
      .Field("label", &Gadget::label)
      .Field("size", &Gadget::size)
      .Field("offset", &Gadget::offset)
      .Field("turn", &Gadget::turn)
      .Field("tint", &Gadget::tint)
      .Field("mode", &Gadget::mode)
      .Field("steps", &Gadget::steps)
      .Field("span", &Gadget::span)
      .Field("spans", &Gadget::spans)
      .Field("weights", &Gadget::weights)
      .Field("target", &Gadget::target)
      .Field("peer", &Gadget::peer)
      .Field("prefab", &Gadget::prefab)
      .Field("sound", &Gadget::sound)
      .Field("onHit", &Gadget::onHit)
      .Property("aim", &Gadget::AimTarget, &Gadget::SetAimTarget)
      .Method("Ping", &Gadget::Ping)
      .Method("Add", &Gadget::Add)
      .Method("Say", &Gadget::Say)
      .Method("Aim", &Gadget::Aim)
      .Method("Choose", &Gadget::Choose)
      .Method("Link", &Gadget::Link);
  RegisterComponent<Marker>(r, "Marker").Field("rank", &Marker::rank);
  RegisterComponent<Shape>(r, "Shape");
}

}  // namespace boxer::faults
