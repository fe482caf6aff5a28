/*
 * Gives the tests a component whose callbacks and methods append lines such as "a.Start" or "y.Add
 * 2" to one process-wide list. Tests register the type, clear the list, run something and compare
 * the lines in order.
 */
#pragma once
/// Test-only components that write every callback they receive into a shared journal.
#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace boxer::test {

// A static inside an inline function is one object for the whole program, so the list also carries
// over from test to test until it is cleared.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public Component {
 public:
  std::string label = "p";
  int counter = 0;
  Ref<GameObject> other;
  Ref<Probe> peer;
  ContentEvent onFire;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Add(int n) {
    counter += n;
    Note("Add " + std::to_string(n));
  }
  void Say(std::string s) { Note("Say " + s); }
  void Fire() { onFire.Invoke(); }
  // The label is read at the time of the call, so callbacks that run before a test sets it appear
  // as "p".
  void Note(const std::string& what) { Journal().push_back(label + "." + what); }

  // Must run before content that names Probe is loaded, as the strings here are the names used in
  // the JSON for its fields and event methods.
  static void Register(TypeRegistry& r) {
    RegisterComponent<Probe>(r, "Probe")
        .Field("label", &Probe::label)
        .Field("counter", &Probe::counter)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("onFire", &Probe::onFire)
        .Method("Add", &Probe::Add)
        .Method("Say", &Probe::Say)
        .Method("Fire", &Probe::Fire);
  }
};

}  // namespace boxer::test
