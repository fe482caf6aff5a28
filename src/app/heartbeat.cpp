/*
 * A component that turns its object each frame, while a coroutine begun in Start logs numbered
 * beats and then ends.
 */
#include "app/heartbeat.h"

#include <string>

#include "platform/content/reflect.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace boxer {

void Heartbeat::Start() {
  // Started by name, so this string has to match the Routine entry in Register.
  StartCoroutine("Beat");
}

void Heartbeat::Update() {
  transform().Rotate(spin * Time::deltaTime());
}

Routine Heartbeat::Beat() {
  // With beats at 0 or below, nothing is logged.
  for (int i = 1; i <= beats; ++i) {
    co_await WaitForSeconds(interval);
    Debug::Log(gameObject().name() + ": beat " + std::to_string(i));
  }
}

void Heartbeat::Register(TypeRegistry& r) {
  RegisterComponent<Heartbeat>(r, "Heartbeat")
      .Field("interval", &Heartbeat::interval)
      .Field("beats", &Heartbeat::beats)
      .Field("spin", &Heartbeat::spin)
      .Routine("Beat", &Heartbeat::Beat);
}

}  // namespace boxer
