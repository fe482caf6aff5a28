#!/usr/bin/env python3
"""Writes content/prefabs/boss3.json: the launched boss "Boss 3" as a ragdoll.

Eleven jointed parts (pelvis, chest, head, upper and lower arms and legs), each
with a rigid body, a box or capsule collider and, below the pelvis, a character
joint with limits to the part it hangs from. The file is written with an empty
body list; prepare it afterwards as any ragdoll is prepared, which fills the
FXRagdoll's list and saves it:

    boxer fx FindObjects content/prefabs/boss3.json

The level's launch switches the copy to ragdoll and kicks its chest. The tiny
masses are what the small launch force is made for: the whole body weighs about
what the single kicked body did, so the floor reached still follows the time
left on the countdown.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from looks import part  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
SKIN, GLOVE = "boss_skin", "boss_glove"
E = 1e-6  # a part's mass unit


def bone(name, pos, comps=None, children=None, id=None):
    o = {"id": id or name.lower().replace(" ", "_"), "name": name, "transform": {"position": pos}}
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def body(mass, collider, joint_to=None, twist=(-20, 20), swing=(30, 30), axis=(0, -1, 0)):
    # Animated until the launch: kinematic bodies with trigger colliders (FXRagdoll's off state).
    comps = [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.5, "isKinematic": True,
              "collisionDetectionMode": "Continuous"}, dict(collider, isTrigger=True)]
    if joint_to:
        comps.append({"type": "CharacterJoint", "connectedBody": {"ref": joint_to, "component": "Rigidbody"},
                      "axis": list(axis), "swingAxis": [1, 0, 0], "lowTwistLimit": twist[0],
                      "highTwistLimit": twist[1], "swing1Limit": swing[0], "swing2Limit": swing[1]})
    # Every part reports its own landings on the score floors.
    comps.append({"type": "BossCollider"})
    return comps


def box(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "size": list(size), "center": list(center)}


def capsule(radius, height, center):
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "center": list(center)}


def arm(side, x):
    return bone(f"Upper Arm {side}", [x, 0.2, 0], body(0.12 * E, capsule(0.12, 0.62, (0, -0.28, 0)), "chest",
                                                      swing=(70, 40)), children=[
        part(f"Upper Arm Mesh {side}", "Capsule", SKIN, (0, -0.25, 0), (0.192, 0.26, 0.192)),
        bone(f"Lower Arm {side}", [0, -0.5, 0], body(0.1 * E, capsule(0.17, 0.5, (0, -0.12, 0)),
                                                     f"upper_arm_{side.lower()}", twist=(-10, 10),
                                                     swing=(60, 10)), children=[
            part(f"Forearm {side}", "Capsule", SKIN, (0, -0.05, 0), (0.17, 0.1, 0.17)),
            part(f"Cuff {side}", "Cylinder", "cuff", (0, -0.02, 0), (0.24, 0.06, 0.24)),
            part(f"Glove {side}", "Sphere", GLOVE, (0, -0.18, 0.024), (0.36, 0.36, 0.384))])])


def leg(side, x):
    return bone(f"Upper Leg {side}", [x, -0.05, 0], body(0.15 * E, capsule(0.13, 0.56, (0, -0.24, 0)), "hips",
                                                        swing=(60, 25)), children=[
        part(f"Thigh {side}", "Capsule", SKIN, (0, -0.24, 0), (0.24, 0.26, 0.24)),
        bone(f"Lower Leg {side}", [0, -0.48, 0], body(0.12 * E, capsule(0.12, 0.5, (0, -0.22, 0)),
                                                      f"upper_leg_{side.lower()}", twist=(-10, 10),
                                                      swing=(70, 10)), children=[
            part(f"Shin {side}", "Capsule", SKIN, (0, -0.2, 0), (0.21, 0.23, 0.21)),
            part(f"Shoe {side}", "RoundedCube", "shoe", (0, -0.42, 0.06), (0.24, 0.144, 0.384))])])


chest = bone("Chest", [0, 0.3, 0], body(0.35 * E, box((0.8, 0.66, 0.44), (0, 0.02, 0)), "hips",
                                        twist=(-15, 15), swing=(25, 20), axis=(0, 1, 0)), children=[
    part("Torso", "RoundedCube", SKIN, (0, 0.024, 0), (0.768, 0.6, 0.408)),
    bone("Head", [0, 0.5, 0], body(0.15 * E, capsule(0.27, 0.62, (0, 0.14, 0)), "chest", twist=(-30, 30),
                                   swing=(35, 25), axis=(0, 1, 0)), children=[
        part("Skull", "Sphere", SKIN, (0, 0.12, 0), (0.504, 0.552, 0.504)),
        part("Hair", "Sphere", "hair", (0, 0.264, -0.036), (0.528, 0.312, 0.504)),
        part("Eye L", "Sphere", "eye", (-0.096, 0.156, 0.228), (0.072, 0.096, 0.048), shadows=False),
        part("Eye R", "Sphere", "eye", (0.096, 0.156, 0.228), (0.072, 0.096, 0.048), shadows=False)]),
    arm("L", -0.5), arm("R", 0.5)])

# Child 1 -> 0 is the pelvis (the landing anchor's marker), 1 -> 0 -> 0 -> 0 the kicked chest.
hips = bone("Hips", [0, 1.0, 0], [{"type": "CheckBossStop", "enabled": False}] +
            body(0.35 * E, box((0.7, 0.5, 0.44), (0, 0.0, 0))), children=[
    bone("Spine", [0, 0.3, 0], children=[chest, part("Belly", "RoundedCube", SKIN, (0, -0.2, 0), (0.6, 0.384, 0.36))]),
    part("Shorts", "RoundedCube", "boss_shorts", (0, -0.06, 0), (0.672, 0.408, 0.408)),
    part("Belt", "Cube", "belt", (0, 0.132, 0), (0.696, 0.084, 0.432)),
    leg("L", -0.18), leg("R", 0.18)])

boss = {"name": "Boss 3", "components": [
    {"type": "FXRagdoll", "rigRoot": {"ref": "armature", "component": "Transform"},
     "isKinematic": True, "isTrigger": True, "collisionDetecionMode": "Continuous"}],
    "children": [{"name": "Mesh"}, bone("Armature", [0, 0, 0], children=[hips])]}

with open(os.path.join(ROOT, "prefabs/boss3.json"), "w") as f:
    json.dump({"object": boss}, f, indent=1)
    f.write("\n")
