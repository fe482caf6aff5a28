/*
 * SetEnableRagdoll is the main switch: it drives the kinematic and trigger setters with the
 * opposite of its own value, toggles the animator and rig, and swaps detachable parts for loose
 * copies. The setters work through the rigidbodies list, which comes from content or from
 * FindObjects, so a body outside that list is not touched. RemoveAll strips components from the
 * objects in the same list.
 */
#include "fx/fx_ragdoll.h"

#include "fx/fx_utils.h"
#include "fx/property_registration.h"
#include "platform/anim/animator.h"
#include "platform/content/reflect.h"
#include "platform/core/object_functions.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/constraint_rig.h"

namespace boxer {

namespace {

// Depth first, parent before children. An inactive object cuts off its whole subtree, so bodies
// below it are not collected.
void CollectBodies(const GameObject& g, std::vector<Ref<Rigidbody>>& out) {
  if (!g.activeInHierarchy()) return;
  if (auto* rb = g.GetComponent<Rigidbody>()) out.emplace_back(rb);
  for (Transform* c : g.transform().children()) CollectBodies(c->gameObject(), out);
}

}  // namespace

void FXRagdoll::SetIsKinematic(bool v) {
  isKinematic = v;
  for (const Ref<Rigidbody>& rb : rigidbodies)
    if (rb) rb->isKinematic = v;
}

void FXRagdoll::SetIsTrigger(bool v) {
  isTrigger = v;
  for (const Ref<Rigidbody>& rb : rigidbodies)
    if (rb)
      if (auto* c = rb->gameObject().GetComponent<Collider>()) c->isTrigger = v;
}

void FXRagdoll::SetCollisionDetecionMode(CollisionDetectionMode m) {
  collisionDetecionMode = m;
  for (const Ref<Rigidbody>& rb : rigidbodies)
    if (rb) rb->collisionDetectionMode = m;
}

void FXRagdoll::SetEnableRagdoll(bool v) {
  enableRagdoll = v;
  // Both flags are the inverse of v: switching on makes the bodies simulated and solid, switching
  // off makes them kinematic triggers. This overwrites whatever was set through the two setters
  // before.
  SetIsKinematic(!v);
  SetIsTrigger(!v);
  if (Animator* a = animator.Get()) a->SetEnabled(!v);
  if (ConstraintRig* rig = constraintRig.Get()) rig->SetEnabled(!v);
  if (v) {
    for (const Ref<GameObject>& entry : detachableObjects) {
      // List order matters: with parts A, B and C where B is already hidden, only A comes loose.
      GameObject* part = entry.Get();
      // The first hidden part ends the run, so a second switch-on copies nothing.
      if (!part || !part->activeSelf()) break;
      GameObject* loose = Instantiate(*part);
      if (auto* fx = loose->GetComponent<FXUtils>()) boxer::Destroy(*fx);
      // The new copy is not in rigidbodies, so the setters do not reach it and its body is
      // released here.
      if (auto* rb = loose->GetComponent<Rigidbody>()) rb->isKinematic = false;
      // The world pose is taken from the part, so the copy appears exactly where the original is
      // about to vanish.
      loose->transform().SetPositionAndRotation(part->transform().position(),
                                                part->transform().rotation());
      part->SetActive(false);
    }
  } else {
    // Only the originals are handled here; no reference to the loose copies was kept, so they stay
    // as they are.
    for (const Ref<GameObject>& entry : detachableObjects)
      if (entry) entry->SetActive(true);
  }
}

void FXRagdoll::FindObjects() {
  Transform* root = rigRoot.Get();
  if (!root) return;
  // Cleared only after the root check, so a call without a root keeps the existing list.
  rigidbodies.clear();
  CollectBodies(root->gameObject(), rigidbodies);
  if (!animator) animator = GetComponent<Animator>();
}

void FXRagdoll::RemoveAll() {
  for (const Ref<Rigidbody>& entry : rigidbodies) {
    Rigidbody* rb = entry.Get();
    if (!rb) continue;
    GameObject& g = rb->gameObject();
    // The collider and joint go first, while the body they work with still exists; the body goes
    // last because g was reached through it. One collider and one joint are removed per listed
    // body.
    if (auto* c = g.GetComponent<Collider>()) DestroyImmediate(*c);
    if (auto* j = g.GetComponent<Joint>()) DestroyImmediate(*j);
    DestroyImmediate(*rb);
  }
}

void FXRagdoll::Register(TypeRegistry& r) {
  auto b = RegisterComponent<FXRagdoll>(r, "FXRagdoll");
  b.Field("animator", &FXRagdoll::animator)
      .Field("constraintRig", &FXRagdoll::constraintRig)
      .Field("rigidbodies", &FXRagdoll::rigidbodies)
      .Field("detachableObjects", &FXRagdoll::detachableObjects)
      .Field("rigRoot", &FXRagdoll::rigRoot)
      .Field("isKinematic", &FXRagdoll::isKinematic)
      .Field("isTrigger", &FXRagdoll::isTrigger)
      .Field("collisionDetecionMode", &FXRagdoll::collisionDetecionMode);
  // The parts keep the state the setters write; a copy gets it from them, so
  // the properties themselves are not copied (a copied EnableRagdoll would
  // knock off parts inside Instantiate).
  ActionProperty(b, "IsKinematic", &FXRagdoll::GetIsKinematic, &FXRagdoll::SetIsKinematic);
  ActionProperty(b, "IsTrigger", &FXRagdoll::GetIsTrigger, &FXRagdoll::SetIsTrigger);
  ActionProperty(b, "CollisionDetecionMode", &FXRagdoll::GetCollisionDetecionMode,
                 &FXRagdoll::SetCollisionDetecionMode);
  ActionProperty(b, "EnableRagdoll", &FXRagdoll::GetEnableRagdoll, &FXRagdoll::SetEnableRagdoll);
  // The setters are registered as methods too, so they can be called by name as well as assigned
  // as properties. Each button finds its operation by the registered method name, so the two
  // strings must match.
  b.Method("SetIsKinematic", &FXRagdoll::SetIsKinematic)
      .Method("SetIsTrigger", &FXRagdoll::SetIsTrigger)
      .Method("SetCollisionDetecionMode", &FXRagdoll::SetCollisionDetecionMode)
      .Method("SetEnableRagdoll", &FXRagdoll::SetEnableRagdoll)
      .Method("FindObjects", &FXRagdoll::FindObjects)
      .Method("RemoveAll", &FXRagdoll::RemoveAll)
      .Button("Find Objects", "FindObjects")
      .Button("Remove All", "RemoveAll");
}

}  // namespace boxer
