/*
 * Plays a controller's clips on a hierarchy and runs their timed calls. Tick binds lazily through
 * EnsureBound, checks transitions, advances the playing times, samples one or two states into
 * pose_, writes it to the transforms and only then fires events. current_ and next_ index the
 * controller's states, with next_ at -1 outside a blend. Enter counts restarts, which lets an
 * event pass notice when a call has changed the state under it.
 */
#include "platform/anim/animator.h"

#include "platform/content/reflect.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_system.h"
#include "platform/content/content_event.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace boxer {

Animator::Animator() {
  pose_.reserve(64);
}

Animator::~Animator() = default;

void Animator::OnEnable() {
  if (!listed_) Engine::Current().System<AnimatorSystem>().Add(*this);
  listed_ = true;
}

void Animator::OnDisable() {
  if (listed_)
    if (auto* s = Engine::Current().FindSystem<AnimatorSystem>()) s->Remove(*this);
  listed_ = false;
}

void Animator::EnsureBound() {
  const AnimatorController* c = controller.get();
  // Bindings last until a different controller is assigned; setting the same one again keeps the
  // state and parameters.
  if (c == bound_) return;
  bound_ = c;
  bindings_.clear();
  callTargets_.clear();
  params_.clear();
  current_ = next_ = -1;
  if (!c) return;
  // Bones are found once per controller; a bone destroyed later is skipped.
  bindings_.resize(c->states.size());
  callTargets_.resize(c->states.size());
  for (size_t s = 0; s < c->states.size(); ++s) {
    const AnimationClip* clip = c->states[s].clip.get();
    if (!clip) continue;
    // A path that finds nothing still stores an empty Ref, so bindings_[s][i] keeps matching
    // clip->tracks[i].
    for (const BoneTrack& track : clip->tracks)
      bindings_[s].push_back(
          Ref<Transform>(track.path.empty() ? &transform() : transform().Find(track.path)));
    // Targets form one flat list per state in event and call order, the order FireEvents counts
    // through; a missing target keeps its place as a null Ref.
    for (const AnimationEvent& e : clip->events)
      for (const AnimationCall& call : e.calls) {
        Transform* t = call.path.empty() ? &transform() : transform().Find(call.path);
        if (!t)
          Debug::LogWarning("Animator on " + gameObject().name() + ": clip " + clip->assetPath() +
                            " calls " + call.method->name + " on \"" + call.path +
                            "\", which is not below it");
        callTargets_[s].push_back(Ref<GameObject>(t ? &t->gameObject() : nullptr));
      }
  }
  for (const AnimatorParameter& p : c->parameters) params_.push_back(p.defaultValue);
  Enter(c->defaultIndex(), 0);
}

void Animator::Enter(int state, float time) {
  ++entered_;
  current_ = state;
  time_ = time;
  next_ = -1;
  blend_ = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  // Bind first, because binding copies the defaults into params_ and would overwrite a value set
  // before it.
  EnsureBound();
  int i = bound_ ? bound_->FindParameter(name) : -1;
  if (i < 0) {
    Debug::LogWarning("Animator on " + gameObject().name() + ": no parameter \"" + name + "\"");
    return;
  }
  params_[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = bound_ ? bound_->FindParameter(name) : -1;
  if (i >= 0) return params_[i];
  if (controller)
    if (int d = controller->FindParameter(name); d >= 0)
      return controller->parameters[d].defaultValue;
  return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (layer != 0 && layer != -1) {
    Debug::LogWarning("Animator on " + gameObject().name() + ": only layer 0 exists");
    return;
  }
  // Binding enters the default state, so it has to come before Enter below or the next Tick would
  // undo this Play.
  EnsureBound();
  int s = bound_ ? bound_->FindState(stateName) : -1;
  if (s < 0) {
    Debug::LogWarning("Animator on " + gameObject().name() + ": no state \"" + stateName + "\"");
    return;
  }
  const AnimationClip* clip = bound_->states[s].clip.get();
  Enter(s, clip ? normalizedTime * clip->length : 0);
}

std::string_view Animator::currentStateName() const {
  if (!bound_) return {};
  int s = next_ >= 0 ? next_ : current_;
  return s >= 0 ? std::string_view(bound_->states[s].name) : std::string_view();
}

float Animator::normalizedTime() const {
  if (!bound_ || current_ < 0) return 0;
  const AnimationClip* clip = bound_->states[current_].clip.get();
  // time_ is not wrapped when a clip loops, so 3 seconds into a 2 second clip gives 1.5, and an
  // exitTime of 1 is met from the end of the first pass on.
  return clip && clip->length > 0 ? time_ / clip->length : 0;
}

bool Animator::ConditionsHold(int ti) const {
  // parameterIndices runs parallel to conditions and indexes params_, which keeps the controller's
  // parameter order; with no conditions the result is true.
  const AnimatorTransition& t = bound_->transitions[ti];
  for (size_t c = 0; c < t.conditions.size(); ++c)
    if (params_[t.parameterIndices[c]] != t.conditions[c].value) return false;
  return true;
}

void Animator::CheckTransitions() {
  for (size_t i = 0; i < bound_->transitions.size(); ++i) {
    const AnimatorTransition& t = bound_->transitions[i];
    if (t.toIndex == current_ || (t.fromIndex >= 0 && t.fromIndex != current_)) continue;
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(int(i))) continue;
    // A zero blend time switches at once, so a running blend has blendTime_ above 0 and Tick can
    // divide by it.
    if (t.blendTime <= 0) {
      Enter(t.toIndex, 0);
    } else {
      next_ = t.toIndex;
      nextTime_ = 0;
      blend_ = 0;
      blendTime_ = t.blendTime;
    }
    return;
  }
}

void Animator::Tick(float deltaTime) {
  EnsureBound();
  if (!bound_ || current_ < 0) return;
  // No transition is considered during a blend, so it runs out unless Play cuts it short. The
  // check uses the time before this step, so an exit time reached now acts in the next Tick.
  if (next_ < 0) CheckTransitions();
  float step = deltaTime * std::max(0.0f, speed);
  // What each state played this frame, for its events once the pose is set.
  const int state = current_, blendTarget = next_;
  const float from = time_, nextFrom = nextTime_;
  time_ += step * bound_->states[current_].speed;
  const float to = time_;
  float nextTo = nextFrom;
  if (next_ >= 0) {
    nextTime_ += step * bound_->states[next_].speed;
    nextTo = nextTime_;
    blend_ += step;
    // With blendTime_ 0.25 and steps of 0.125, the first Tick blends at weight 0.5 and the second
    // reaches 0.25, where the target becomes current and keeps its own playing time instead of
    // starting over.
    if (blend_ >= blendTime_) Enter(next_, nextTime_);
  }
  pose_.clear();
  // The current state goes in first, since the second Sample blends into the entries it left in
  // pose_.
  Sample(current_, time_, 1);
  if (next_ >= 0) Sample(next_, nextTime_, std::clamp(blend_ / blendTime_, 0.0f, 1.0f));
  Apply();
  // Read after a finished blend has called Enter, so only restarts made by the event calls count.
  const unsigned entered = entered_;
  FireEvents(state, from, to, entered);
  if (blendTarget >= 0) FireEvents(blendTarget, nextFrom, nextTo, entered);
}

void Animator::FireEvents(int state, float from, float to, unsigned entered) {
  // A call may have restarted this animator or swapped its controller.
  if (entered != entered_ || !bound_ || !(to > from)) return;
  const AnimationClip* clip = bound_->states[state].clip.get();
  if (!clip || clip->events.empty()) return;
  const std::vector<Ref<GameObject>>& targets = callTargets_[state];
  const float length = clip->length;
  // A looping clip passes its events once per turn; a held one once in all.
  const bool turns = clip->loop && length > 0;
  // Start of the turn that holds from. With length 2, a step from 3.5 to 4.25 begins at 2, where
  // an event at 0.125 falls at 2.125 and is skipped, then at 4, where 4.125 fires; the turn at 6
  // lies past to.
  float start = turns ? std::floor(from / length) * length : 0;
  constexpr int kMostTurns = 64;  // a runaway speed must not stall the frame
  for (int turn = 0; turn < kMostTurns && start < to; ++turn, start += length) {
    size_t k = 0;
    for (const AnimationEvent& e : clip->events) {
      const float t = start + e.time;
      if (t < from || t >= to) {
        // Skipped events still move k past their calls, which keeps it in step with callTargets_.
        k += e.calls.size();
        continue;
      }
      for (const AnimationCall& call : e.calls) {
        if (GameObject* target = targets[k++].Get())
          ContentEvent::CallOn(*target, call.type, call.method, call.args.data());
        // Rebinding frees the list that targets refers to. Binding to a null controller does not
        // call Enter, so bound_ is tested as well as the counter.
        if (entered != entered_ || !bound_) return;
      }
    }
    if (!turns) return;
  }
}

void Animator::Sample(int state, float time, float weight) {
  const AnimationClip* clip = bound_->states[state].clip.get();
  if (!clip) return;
  float t = clip->LocalTime(time);
  const std::vector<Ref<Transform>>& bones = bindings_[state];
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    Transform* bone = bones[i].Get();
    if (!bone) continue;
    Vector3 p;
    Quaternion q;
    bool hp = AnimationClip::SamplePosition(clip->tracks[i], t, p);
    bool hq = AnimationClip::SampleRotation(clip->tracks[i], t, q);
    auto it = std::find_if(pose_.begin(), pose_.end(),
                           [&](const BonePose& b) { return b.bone == bone->id(); });
    if (it == pose_.end()) {
      pose_.push_back({bone->id(), bone, hp, hq, p, q});
      continue;
    }
    // A bone both states move is blended; one only the target moves takes its value.
    if (hp) it->position = it->hasPosition ? Vector3::LerpUnclamped(it->position, p, weight) : p;
    if (hq) it->rotation = it->hasRotation ? Quaternion::Slerp(it->rotation, q, weight) : q;
    it->hasPosition |= hp;
    it->hasRotation |= hq;
  }
}

void Animator::Apply() {
  for (const BonePose& b : pose_) {
    // Unchanged values are not written, so a held pose does not look like motion.
    if (b.hasPosition && !(b.transform->localPosition() == b.position))
      b.transform->SetLocalPosition(b.position);
    if (b.hasRotation && !(b.transform->localRotation() == b.rotation))
      b.transform->SetLocalRotation(b.rotation);
  }
}

void Animator::Register(TypeRegistry& r) {
  RegisterComponent<Animator>(r, "Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Method("SetBool", &Animator::SetBool)
      .Method("Play", &Animator::PlayState);
}

}  // namespace boxer
