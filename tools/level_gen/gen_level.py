#!/usr/bin/env python3
"""Writes content/scenes/level1.json, its templates and its animations.

--length N writes the same level N times as long, the same run repeated, as
scenes/level1_x<N>.json: a load for measuring how the frame's cost grows with
what is far away."""
import json, os, sys

LENGTH = int(sys.argv[sys.argv.index("--length") + 1]) if "--length" in sys.argv else 1

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import looks  # noqa: E402
from looks import part  # noqa: E402

# The repository's content folder, wherever the checkout is.
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
CZ = -0.91            # centre of the track between the steering borders
LANES = [CZ - 2.4, CZ, CZ + 2.4]
BOSS_X = 330.0 * LENGTH

def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, id=None, tag=None,
        active=None, layer=None, rect=None):
    o = {}
    if id: o["id"] = id
    o["name"] = name
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if active is not None: o["active"] = active
    t = {}
    if rect is not None:
        t["type"] = "RectTransform"
        t.update(rect)
    if pos is not None: t["position"] = pos
    if rot is not None: t["rotation"] = rot
    if scale is not None: t["scale"] = scale
    if t: o["transform"] = t
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def ref(i, comp=None):
    r = {"ref": i}
    if comp: r["component"] = comp
    return r

def call(target, comp, method, args=None):
    c = {"target": ref(target), "method": method, "args": args or []}
    if comp: c["component"] = comp
    return c

def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

for path, data in looks.material_files():
    write(path, data)

# ---------------------------------------------------------------- animations
def clip(name, loop, tracks, length=0):
    write(f"anims/{name}.json", {"type": "AnimationClip", "loop": loop, "length": length,
                                  "tracks": tracks})

def rot(path, keys):
    return {"path": path, "rotations": [{"time": t, "value": v} for t, v in keys]}

BODY = "Body/Hips"
clip("boxer_wave", True, [rot(f"{BODY}/Spine/Chest/ArmR", [(0, [0, 0, -150]), (0.4, [0, 0, -120]), (0.8, [0, 0, -150])])])
clip("boxer_run", True, [rot(f"{BODY}/LegL", [(0, [30, 0, 0]), (0.3, [-30, 0, 0]), (0.6, [30, 0, 0])]),
                         rot(f"{BODY}/LegR", [(0, [-30, 0, 0]), (0.3, [30, 0, 0]), (0.6, [-30, 0, 0])]),
                         rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-40, 0, 0]), (0.3, [40, 0, 0]), (0.6, [-40, 0, 0])]),
                         rot(f"{BODY}/Spine/Chest/ArmR", [(0, [40, 0, 0]), (0.3, [-40, 0, 0]), (0.6, [40, 0, 0])])])
clip("boxer_punch_bag", True, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-90, 0, 0]), (0.1, [-60, 0, 0]), (0.2, [-90, 0, 0])]),
                               rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-60, 0, 0]), (0.1, [-90, 0, 0]), (0.2, [-60, 0, 0])])])
clip("boxer_fight_idle", True, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-70, 0, 0]), (1, [-75, 0, 0])]),
                                rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-70, 0, 0]), (1, [-75, 0, 0])])])
clip("boxer_punch_left", False, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-70, 0, 0]), (0.15, [-95, 0, 0]), (0.4, [-70, 0, 0])])])
clip("boxer_punch_right", False, [rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-70, 0, 0]), (0.15, [-95, 0, 0]), (0.4, [-70, 0, 0])])])
clip("boxer_die", False, [rot("Body", [(0, [0, 0, 0]), (0.6, [-90, 0, 0])])])
clip("boxer_victory", True, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [0, 0, 160]), (0.5, [0, 0, 140]), (1, [0, 0, 160])]),
                             rot(f"{BODY}/Spine/Chest/ArmR", [(0, [0, 0, -160]), (0.5, [0, 0, -140]), (1, [0, 0, -160])])])
BB = "Armature/Hips"
clip("boss_idle", True, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (1, [5, 0, 0]), (2, [0, 0, 0])])])
clip("boss_injured1", False, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (0.15, [-15, 0, 10]), (0.5, [0, 0, 0])])])
clip("boss_injured2", False, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (0.15, [-15, 0, -10]), (0.5, [0, 0, 0])])])
clip("boss_right_punch", False, [rot(f"{BB}/Spine/Chest/ArmR", [(0, [0, 0, 0]), (0.2, [-90, 0, 0]), (0.6, [0, 0, 0])])])

def A(n): return {"asset": f"anims/{n}.json"}
write("anims/boxer.controller.json", {
    "type": "AnimatorController", "defaultState": "Wave",
    "parameters": [{"name": "IsWave", "defaultValue": True}, {"name": "IsPunch"}, {"name": "IsDie"},
                   {"name": "IsFight"}],
    "states": [{"name": "Wave", "clip": A("boxer_wave")}, {"name": "Run", "clip": A("boxer_run")},
               {"name": "Punch", "clip": A("boxer_punch_bag")}, {"name": "FightIdle", "clip": A("boxer_fight_idle")},
               {"name": "PunchLeft", "clip": A("boxer_punch_left")},
               {"name": "PunchRight", "clip": A("boxer_punch_right")},
               {"name": "Die", "clip": A("boxer_die")}, {"name": "Victory", "clip": A("boxer_victory")}],
    "transitions": [
        {"from": "Wave", "to": "Run", "blendTime": 0.2, "conditions": [{"parameter": "IsWave", "value": False}]},
        {"from": "Run", "to": "Punch", "blendTime": 0.1, "conditions": [{"parameter": "IsPunch", "value": True}]},
        {"from": "Punch", "to": "Run", "blendTime": 0.1, "conditions": [{"parameter": "IsPunch", "value": False}]},
        {"from": "Run", "to": "FightIdle", "blendTime": 0.2, "conditions": [{"parameter": "IsFight", "value": True}]},
        {"from": "PunchLeft", "to": "FightIdle", "blendTime": 0.1, "hasExitTime": True, "exitTime": 1},
        {"from": "PunchRight", "to": "FightIdle", "blendTime": 0.1, "hasExitTime": True, "exitTime": 1}]})
write("anims/boss.controller.json", {
    "type": "AnimatorController", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": A("boss_idle")}, {"name": "Injured1", "clip": A("boss_injured1")},
               {"name": "Injured2", "clip": A("boss_injured2")}, {"name": "RightPunch", "clip": A("boss_right_punch")}],
    "transitions": [{"from": "Injured1", "to": "Idle", "hasExitTime": True, "exitTime": 1},
                    {"from": "Injured2", "to": "Idle", "hasExitTime": True, "exitTime": 1},
                    {"from": "RightPunch", "to": "Idle", "hasExitTime": True, "exitTime": 1}]})

# ---------------------------------------------------------------- templates
def sparks(name, color, count=12, looping=False, play=False, rate=0):
    return {"type": "ParticleSystem", "duration": 0.3 if not looping else 2, "looping": looping,
            "playOnAwake": play, "startLifetime": [0.3, 0.5], "startSpeed": [2, 4],
            "startSize": [0.1, 0.2], "startColor": color, "rateOverTime": rate,
            "bursts": [] if looping else [{"time": 0, "count": count}], "shape": "Sphere",
            "shapeRadius": 0.2, "maxParticles": 64, "randomSeed": 7}

write("prefabs/plus_label.json", {"object": obj("PlusLabel", comps=[
    {"type": "WorldText", "text": "+0", "characterSize": 0.4, "color": "#FFD23F"}])})
write("prefabs/boss_spark.json", {"object": obj("BossSpark", comps=[
    sparks("BossSpark", "#FFEE88", count=24, play=True)])})
write("prefabs/coin.json", {"object": obj("Coin", tag="Coin", comps=[
    {"type": "SphereCollider", "radius": 0.45, "center": [0, 0.8, 0]}], children=looks.coin_parts())})
write("prefabs/gloves.json", {"object": obj("BoxingGloves", tag="BoxingGloves", comps=[
    {"type": "BoxCollider", "size": [0.8, 0.8, 0.8], "center": [0, 0.8, 0]},
    {"type": "BoxingClovesRotate"}], children=looks.gloves_parts())})
write("prefabs/trap.json", {"object": obj("Trap", tag="Trap", comps=[
    {"type": "BoxCollider", "size": [1.2, 0.6, 1.6], "center": [0, 0.3, 0], "isTrigger": True}],
    children=looks.trap_parts())})
# The label faces along the run (+x), the way the camera looks, so it reads the right way round.
write("prefabs/wall.json", {"object": obj("Wall", tag="PunchingBag", id="wall", comps=[
    {"type": "BoxCollider", "size": [0.6, 2.4, 7.4], "center": [0, 1.2, 0]},
    {"type": "Wall", "hp": 10, "backOffSpeed": 0.05, "hpTMP": ref("label")}],
    children=[obj("Bags", pos=[0, 1.2, 0], children=[
        obj("HpLabel", id="label", pos=[-0.6, 1.9, 0], rot=[0, 90, 0], comps=[
            {"type": "WorldText", "text": "10", "characterSize": 1.5, "color": "#FFFFFF"}])]
        + looks.wall_parts())])})

# Boss 3: 0 mesh, 1 armature -> hips (CheckBossStop) -> spine -> chest (the kicked body).
BOSS_MASS = 2.0e-6
write("prefabs/boss3.json", {"object": obj("Boss 3", children=[
    obj("Mesh"),
    obj("Armature", children=[
        obj("Hips", pos=[0, 1.0, 0], comps=[{"type": "CheckBossStop", "enabled": False}], children=[
            obj("Spine", pos=[0, 0.3, 0], children=[
                obj("Chest", pos=[0, 0.3, 0], comps=[
                    {"type": "Rigidbody", "mass": BOSS_MASS, "angularDrag": 0.5,
                     "collisionDetectionMode": "Continuous", "constraints": "FreezeRotation"},
                    {"type": "BoxCollider", "size": [0.8, 0.8, 0.6]},
                    {"type": "BossCollider"}],
                    children=[obj("Head", pos=[0, 0.5, 0]),
                              obj("ArmL", pos=[-0.5, 0.2, 0], children=[obj("HandL", pos=[0, -0.6, 0])]),
                              obj("ArmR", pos=[0.5, 0.2, 0], children=[obj("HandR", pos=[0, -0.6, 0])]),
                              # The kicked chest is the only body: the rest of the figure rides on it.
                              obj("LegL", pos=[-0.18, -0.65, 0]), obj("LegR", pos=[0.18, -0.65, 0]),
                              obj("Lower Body", pos=[0, -0.6, 0])])])])])])})
boss3 = json.load(open(os.path.join(ROOT, "prefabs/boss3.json")))
bp = looks.figure_parts(boss=True, s=1.2)
bp["Lower Body"] = bp.pop("Hips") + [dict(p, transform=dict(p["transform"], position=[
    p["transform"]["position"][0], p["transform"]["position"][1] + 0.3, p["transform"]["position"][2]]))
    for p in bp.pop("Spine")]
write("prefabs/boss3.json", {"object": looks.dress(boss3["object"], bp)})

# ---------------------------------------------------------------- track
objects = []
pickups = []
walls = []
traps = []
coin_rows = []
x = 14.0
wall_xs = [k * 330.0 + w for k in range(LENGTH) for w in (90.0, 180.0, 260.0)]
wall_hp = [30, 60, 100] * LENGTH
WALL_SPEED = 0.02
pattern = 0
while x < BOSS_X - 20:
    # Nothing just before a wall, nor where a punched wall travels (hp ticks of 0.1 s at its speed).
    if any(w - 9 < x < w + hp * 0.1 * WALL_SPEED * 50 + 8 for w, hp in zip(wall_xs, wall_hp)):
        x += 6
        continue
    lane = [1, 0, 2, 1, 2, 0][pattern % 6]
    trap_lane = [0, 2, 1, 2, 0, 1][pattern % 6]
    for k in range(2):
        pickups.append(("coin", x + 2.0 * k, LANES[lane]))
    if pattern % 3 == 2:
        pickups.append(("gloves", x + 6, LANES[(lane + 1) % 3]))
    traps.append((x + 3, LANES[trap_lane]))
    pattern += 1
    x += 12.0

for i, (kind, px, pz) in enumerate(pickups):
    name = "Coin" if kind == "coin" else "BoxingGloves"
    objects.append({"template": f"prefabs/{'coin' if kind == 'coin' else 'gloves'}.json",
                    "name": f"{name} {i}", "transform": {"position": [round(px, 2), 0, round(pz, 3)]}})
for i, (px, pz) in enumerate(traps):
    objects.append({"template": "prefabs/trap.json", "name": f"Trap {i}",
                    "transform": {"position": [round(px, 2), 0, round(pz, 3)]}})
for i, (wx, hp) in enumerate(zip(wall_xs, wall_hp)):
    objects.append({"template": "prefabs/wall.json", "name": f"Wall {i + 1}",
                    "transform": {"position": [wx, 0, CZ]},
                    "components": [{"type": "Wall", "hp": hp, "backOffSpeed": WALL_SPEED}]})

GROUND_LEN = BOSS_X + 14
objects.append(obj("Ground", pos=[BOSS_X / 2 - 5, -0.5, CZ], comps=[
    {"type": "BoxCollider", "size": [GROUND_LEN, 1, 9]}], children=[
    part("Track Mesh", "Cube", "track", scale=(GROUND_LEN, 1, 9)),
    part("Edge Line L", "Cube", "track_line", (0, 0.505, -4.2), (GROUND_LEN, 0.02, 0.18), shadows=False),
    part("Edge Line R", "Cube", "track_line", (0, 0.505, 4.2), (GROUND_LEN, 0.02, 0.18), shadows=False),
    part("Lane Line A", "Cube", "track_line", (0, 0.505, -1.2), (GROUND_LEN, 0.02, 0.06), shadows=False),
    part("Lane Line B", "Cube", "track_line", (0, 0.505, 1.2), (GROUND_LEN, 0.02, 0.06), shadows=False),
    part("Rail L", "Cube", "rail", (0, 0.7, -4.7), (GROUND_LEN, 0.4, 0.25)),
    part("Rail R", "Cube", "rail", (0, 0.7, 4.7), (GROUND_LEN, 0.4, 0.25)),
    part("Grass L", "Cube", "grass", (40, -0.1, -30), (GROUND_LEN + 160, 1, 50), shadows=False),
    part("Grass R", "Cube", "grass", (40, -0.1, 30), (GROUND_LEN + 160, 1, 50), shadows=False)]))

# The score floors beyond the boss, hidden until the launch.
FLOOR0, FLOOR_LEN = BOSS_X + 4, 5.0
floors = []
for k in range(1, 8):
    floors.append(obj(f"f{k}", pos=[FLOOR0 + FLOOR_LEN * (k - 0.5), -0.5, CZ], comps=[
        {"type": "BoxCollider", "size": [FLOOR_LEN, 1, 9]}],
        # Lying on the floor, its top towards the far end, so it reads from behind the run.
        children=[obj(f"Number f{k}", pos=[0, 0.52, 0], rot=[90, 90, 0], comps=[
            {"type": "WorldText", "text": str(k), "characterSize": 3.2, "color": "#FFFFFF"}]),
            part(f"Floor Mesh f{k}", "Cube", f"floor{k}", scale=(FLOOR_LEN - 0.1, 1, 9))]))
floors.append(obj("Beyond", pos=[FLOOR0 + FLOOR_LEN * 7 + 20, -0.5, CZ], comps=[
    {"type": "BoxCollider", "size": [40, 1, 9]}], children=[part("Beyond Mesh", "Cube", "track", scale=(40, 1, 9))]))
objects.append(obj("Score Floor", id="scoreFloor", active=False, children=floors))

# ---------------------------------------------------------------- characters
def boxer_bones():
    return [obj("Body", children=[obj("Hips", id="hips", pos=[0, 0.95, 0], children=[
        obj("Spine", id="spine", pos=[0, 0.25, 0], children=[
            obj("Chest", id="chest", pos=[0, 0.3, 0], children=[
                obj("Head", id="head", pos=[0, 0.45, 0]),
                obj("ArmL", id="armL", pos=[-0.35, 0.15, 0], children=[
                    obj("HandL", pos=[0, -0.55, 0], children=[obj("HitLeft", id="hitLeft", comps=[
                        sparks("HitLeft", "#FFFFFF")])])]),
                obj("ArmR", id="armR", pos=[0.35, 0.15, 0], children=[
                    obj("HandR", pos=[0, -0.55, 0], children=[obj("HitRight", id="hitRight", comps=[
                        sparks("HitRight", "#FFFFFF")])])])])]),
        obj("LegL", pos=[-0.15, -0.05, 0]), obj("LegR", pos=[0.15, -0.05, 0])])])]

player = obj("Player", id="player", pos=[0, 0, CZ], rot=[0, 270, 0], comps=[
    {"type": "Animator", "controller": {"asset": "anims/boxer.controller.json"}},
    {"type": "Rigidbody", "useGravity": False, "constraints": "FreezeAll"},
    {"type": "CapsuleCollider", "radius": 0.45, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "PlayerMovement", "speed": 0.1, "enabled": False},
    {"type": "PlayerController", "enabled": False},
    {"type": "PlayerCollider", "timeUp": 5, "enabled": False},
    {"type": "FXKangaroo", "maxValue": 1.8, "boneConfigs": [
        {"bone": ref("chest", "Transform"), "weight": 0.8, "x": 1, "y": 0.4, "z": 1},
        {"bone": ref("armL", "Transform"), "weight": 1},
        {"bone": ref("armR", "Transform"), "weight": 1},
        {"bone": ref("head", "Transform"), "weight": -1.25}]},
    {"type": "WallCollider", "player": ref("player")}],
    children=[looks.dress(b, looks.figure_parts()) for b in boxer_bones()])
objects.append(player)
objects.append(obj("CamFollow", id="camFollow", pos=[0, 0, CZ], comps=[
    {"type": "PlayerMovement", "speed": 0.1, "enabled": False}]))

objects.append(obj("Boss", id="boss", pos=[BOSS_X, 0, CZ], rot=[0, 270, 0], comps=[
    {"type": "Animator", "controller": {"asset": "anims/boss.controller.json"}, "enabled": False}],
    children=[obj("Mesh"),
              looks.dress(obj("Armature", children=[obj("Hips", pos=[0, 1.0, 0], children=[
                  obj("Spine", pos=[0, 0.3, 0], children=[obj("Chest", pos=[0, 0.3, 0], children=[
                      obj("ArmR", pos=[0.5, 0.2, 0], children=[obj("HandR", pos=[0, -0.6, 0])]),
                      obj("ArmL", pos=[-0.5, 0.2, 0], children=[obj("HandL", pos=[0, -0.6, 0])]),
                      obj("Head", pos=[0, 0.5, 0])])]),
                  obj("LegL", pos=[-0.18, -0.05, 0]), obj("LegR", pos=[0.18, -0.05, 0])])]),
                  looks.figure_parts(boss=True, s=1.2)),
              obj("Track End", id="trackEnd")]))
# The boss's ring: a dark mat with red ropes round the fight.
objects.append(obj("Arena", pos=[BOSS_X - 2, 0, CZ], children=[
    part("Arena Mat", "Cube", "arena", (0, 0.02, 0), (9, 0.06, 8.6)),
    part("Rope L", "Cylinder", "rope", (0, 1.1, -4.3), (0.08, 4.5, 0.08), rot=[0, 0, 90]),
    part("Rope R", "Cylinder", "rope", (0, 1.1, 4.3), (0.08, 4.5, 0.08), rot=[0, 0, 90]),
    part("Post A", "Cylinder", "beam", (-4.5, 0.7, -4.3), (0.25, 0.7, 0.25)),
    part("Post B", "Cylinder", "beam", (4.5, 0.7, -4.3), (0.25, 0.7, 0.25)),
    part("Post C", "Cylinder", "beam", (-4.5, 0.7, 4.3), (0.25, 0.7, 0.25)),
    part("Post D", "Cylinder", "beam", (4.5, 0.7, 4.3), (0.25, 0.7, 0.25))]))
objects.append(obj("Boss Trigger", id="bossTrigger", tag="BossCollider", pos=[BOSS_X - 7, 0, CZ], comps=[
    {"type": "BoxCollider", "size": [0.5, 3, 9], "center": [0, 1.5, 0], "isTrigger": True}]))
objects.append(obj("Fight Mark", id="jumpToBoss", pos=[BOSS_X - 2.2, 0, CZ]))
objects.append(obj("Win Mark", id="winMark", pos=[BOSS_X - 1.5, 0, CZ]))
objects.append(obj("Fly Out Mark", id="flyOut", pos=[BOSS_X - 9, 3, CZ - 7]))
objects.append(obj("Score End", id="scoreEnd", pos=[FLOOR0 + FLOOR_LEN * 7, 0, CZ]))
objects.append(obj("Pacer", pos=[FLOOR0 + 8, 0, CZ + 6], children=[obj("Referee", comps=[
    {"type": "Boss", "hp": 100}])]))
def confetti(seed, lo, hi):
    # Fired upwards in a cone and left to fall in the world, many colours at once.
    return {"type": "ParticleSystem", "duration": 2, "looping": True, "playOnAwake": True,
            "startLifetime": [1.6, 2.4], "startSpeed": [6, 11], "startSize": [0.1, 0.2],
            "startColor": lo, "startColorMax": hi, "gravityModifier": 0.35, "simulationSpace": "World",
            "rateOverTime": 70, "bursts": [{"time": 0, "count": 60}], "shape": "Cone", "shapeRadius": 0.4,
            "shapeAngle": 40, "maxParticles": 240, "randomSeed": seed}
objects.append(obj("Confetti 1", id="confetti1", active=False, pos=[BOSS_X - 1.5, 0.5, CZ + 3], rot=[-90, 0, 0],
                   comps=[confetti(11, "#FF3D7F", "#FFD23F")]))
objects.append(obj("Confetti 2", id="confetti2", active=False, pos=[BOSS_X - 1.5, 0.5, CZ - 3], rot=[-90, 0, 0],
                   comps=[confetti(12, "#3DA5FF", "#7CFF6B")]))
# The sun from behind the boxer's left, the sky and the haze towards the horizon.
objects.append(obj("Sun", pos=[0, 20, 0], rot=[50, 60, 0], comps=[
    {"type": "Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 1.05, "castShadows": True},
    {"type": "RenderSettings", "look": {
        "background": "#8FD0FF", "ambient": "#7A8AA8", "fog": True, "fogColor": "#BFE4FF",
        "fogStart": 35, "fogEnd": 140, "shadowDistance": 45, "shadowStrength": 0.6}}]))

objects.append(obj("Main Camera", id="mainCamera", tag="MainCamera", pos=[-7, 5, CZ], rot=[22, 90, 0],
                   comps=[{"type": "Camera", "fieldOfView": 60}, {"type": "CameraBrain"},
                          {"type": "CameraControl"}]))
objects.append(obj("Run Camera", id="cam", pos=[-7, 5, CZ], rot=[22, 90, 0], comps=[
    {"type": "VirtualCamera", "follow": ref("camFollow", "Transform"), "followOffset": [-7, 5, 0],
     "blendTime": 0.5}]))
objects.append(obj("Launch Camera", id="cam2", active=False, pos=[BOSS_X - 6, 6, CZ - 14], rot=[15, 40, 0],
                   comps=[{"type": "VirtualCamera", "followOffset": [-6, 5, -14], "blendTime": 0.8}]))

# ---------------------------------------------------------------- screens
def rt(anchorMin=(0.5, 0.5), anchorMax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchorMin), "anchorMax": list(anchorMax or anchorMin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch():
    return rt((0, 0), (1, 1), (0, 0), (0, 0))

def image(color, **kw):
    d = {"type": "Image", "color": color}
    d.update(kw)
    return d

def text(s, size=48, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False}

def button(name, id, label, at, size, color, clicks, active=None, anchor=(0.5, 0.5)):
    return obj(name, id=id, active=active, rect=rt(anchor, anchor, at, size), comps=[
        image(color, shape="Rounded"),
        {"type": "UIButton", "PointerClick": clicks, "audioClick": {"asset": "audio/data/button_click.json"},
         "hapticType": "LightImpact"}],
        children=[obj(name + " Label", rect=stretch(), comps=[text(label, 56)])])

def slider(name, id, at, size, fill, lo, hi, value, active=None, anchor=(0.5, 1), extra=()):
    return obj(name, id=id, active=active, rect=rt(anchor, anchor, at, size), comps=[
        image("#00000080", shape="Rounded"),
        {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value, "wholeNumbers": False,
         "interactable": False, "fillRect": ref(id + "Fill", "RectTransform")}],
        children=[obj(name + " Fill", id=id + "Fill", rect=stretch(), comps=[image(fill, shape="Rounded",
                                                                                raycastTarget=False)])]
        + list(extra))

def fade(shown):
    # Real-time tweens, so a page still comes and goes while the game is paused.
    return [{"type": "CanvasGroup", "alpha": 1 if shown else 0},
            {"type": "TweenAlpha", "valueIn": 1, "valueOut": 0, "timeIn": 0.25, "timeOut": 0.2,
             "easeIn": "OutCubic", "easeOut": "InCubic", "startState": shown, "ignoreTimeScale": True}]

def page(name, id, children, active=False, extra=None):
    # The page's own timing waits a frame before its tweens start, so they start after their first Start.
    comp = {"type": "UIPage", "activeWhenIn": True, "disactiveWhenOut": True, "delayDisactive": 0.3,
            "delayIn": 0.05,
            "onIn": [call(id, "TweenAlpha", "In")],
            "onOut": [call(id, "TweenAlpha", "Out")]}
    if extra: comp.update(extra)
    return obj(name, id=id, active=active, rect=stretch(), comps=fade(active) + [comp], children=children)

def label(name, s, at, size, font=48, color="#FFFFFF", anchor=(0.5, 0.5), align="MiddleCenter"):
    return obj(name, rect=rt(anchor, anchor, at, size), comps=[text(s, font, color, align)])

def switch(name, id, caption, y, setting):
    # The knob shows the switch's state; UIOptions gives the switch its start
    # value from the service the setting lives in, and the events change it.
    on = [call(id + "KnobOn", "GameObject", "SetActive", [True]), call(id + "KnobOff", "GameObject", "SetActive", [False]),
          call("pageOptions", "UIOptions", setting, [True])]
    off = [call(id + "KnobOn", "GameObject", "SetActive", [False]), call(id + "KnobOff", "GameObject", "SetActive", [True]),
           call("pageOptions", "UIOptions", setting, [False])]
    return obj(name, rect=rt((0.5, 0.5), None, (0, y), (860, 150)), comps=[image("#FFFFFF18", shape="Rounded")],
               children=[
        label(name + " Caption", caption, (-170, 0), (480, 120), 60, align="MiddleLeft"),
        obj(name + " Switch", id=id, rect=rt((0.5, 0.5), None, (270, 0), (220, 110)), comps=[
            image("#1D2A44", shape="Rounded", cornerRadius=55),
            {"type": "UIButtonSwitch", "On": on, "Off": off,
             "audioClick": {"asset": "audio/data/button_click.json"}, "hapticType": "LightImpact"}],
            children=[
            obj(name + " On", id=id + "KnobOn", rect=rt((0.5, 0.5), None, (0, 0), (220, 110)), comps=[
                image("#2FBF71", shape="Rounded", cornerRadius=55, raycastTarget=False)], children=[
                obj(name + " On Knob", rect=rt((1, 0.5), None, (-55, 0), (90, 90)), comps=[
                    image("#FFFFFF", shape="Circle", raycastTarget=False)])]),
            obj(name + " Off", id=id + "KnobOff", active=False, rect=rt((0, 0.5), None, (55, 0), (90, 90)), comps=[
                image("#8D99AE", shape="Circle", raycastTarget=False)])])])

GM = "gameManager"
menu = page("Page Menu", "pageMenu", [
    obj("Title Band", rect=rt((0.5, 0.8), None, (0, 0), (1080, 300)), comps=[image("#1D2A44C0")]),
    obj("Title", rect=rt((0.5, 0.8), None, (0, 30), (1000, 200)), comps=[text("BOXER RUN", 150, "#FFD23F")]),
    label("Tagline", "grab gloves · smash walls · knock out the boss", (0, -90), (1000, 80), 40,
          anchor=(0.5, 0.8)),
    button("Start Button", "startButton", "TAP TO START", (0, -480), (680, 190), "#2FBF71",
           [call(GM, "GameManager", "StartGame"), call("pageMenu", "UIPage", "Out"),
            call("pageGame", "UIPage", "In")]),
    button("Options Button", "optionsButton", "OPTIONS", (0, -700), (440, 130), "#4D96FF",
           [call("pageMenu", "UIPage", "Out"), call("pageOptions", "UIPage", "In")])], active=True)
options = page("Page Options", "pageOptions", [
    obj("Options Backdrop", rect=stretch(), comps=[image("#101828D0")]),
    label("Options Title", "OPTIONS", (0, 560), (900, 180), 120, "#FFD23F"),
    switch("Music", "musicSwitch", "Music", 250, "SetMusic"),
    switch("Sound", "soundSwitch", "Sound effects", 60, "SetSound"),
    switch("Vibration", "vibrationSwitch", "Vibration", -130, "SetVibration"),
    button("Back Button", "backButton", "BACK", (0, -480), (440, 150), "#2FBF71",
           [call("pageOptions", "UIPage", "Out"), call("pageMenu", "UIPage", "In")])])
options["components"].append({"type": "UIOptions", "musicSwitch": ref("musicSwitch", "UIButtonSwitch"),
                              "soundSwitch": ref("soundSwitch", "UIButtonSwitch"),
                              "vibrationSwitch": ref("vibrationSwitch", "UIButtonSwitch")})
game = page("Page Game", "pageGame", [
    obj("Move Control Panel", id="movePanel", rect=stretch(), comps=[
        image("#00000000"), {"type": "TestPlayerControll", "player": ref("player")}]),
    slider("To Boss Bar", "toBossBar", (0, -90), (760, 40), "#FFD23F", 0, 1, 0, extra=[
        label("To Boss Start", "GO", (-440, 0), (110, 70), 44, "#FFD23F"),
        label("To Boss End", "BOSS", (450, 0), (130, 70), 40, "#E63946")]),
    slider("Boss Hp Bar", "bossHpBar", (0, -170), (760, 50), "#E63946", 0, 100, 100, active=False),
    obj("Player Score Text", id="scoreText", rect=rt((0.5, 1), None, (0, -280), (600, 130)),
        comps=[text("10", 110)], children=[
        obj("Score Glove", rect=rt((0.5, 0.5), None, (-200, 0), (80, 80)), comps=[
            image("#E63946", shape="Circle", raycastTarget=False)]),
        obj("Score Cuff", rect=rt((0.5, 0.5), None, (-200, -44), (60, 22)), comps=[
            image("#FFFFFF", shape="Rounded", raycastTarget=False)])]),
    # The holder follows the boxer's feet on screen; the bar rides above his head.
    obj("Strength Bar Holder", rect=rt((0, 0), None, (0, 0), (10, 10)), children=[
        slider("Strength Bar", "strongBar", (0, 240), (240, 34), "#2FBF71", 0, 400, 10, anchor=(0.5, 0.5))],
        comps=[{"type": "TestPlayerHpSlider"}]),
    obj("Calculagraph", id="calculagraph", active=False, rect=rt((0.5, 0.5), None, (0, 420), (240, 240)),
        comps=[image("#1D2A44B0", shape="Circle")],
        children=[obj("Countdown Fill", rect=stretch(), comps=[
            image("#FFD23F", shape="Circle", imageType="Filled", fillMethod="Radial360", fillAmount=1,
                  raycastTarget=False)]),
            obj("Countdown Hole", rect=rt((0.5, 0.5), None, (0, 0), (170, 170)), comps=[
                image("#1D2A44", shape="Circle", raycastTarget=False)]),
            label("Countdown Text", "TAP!", (0, 0), (170, 100), 50, "#FFD23F")]),
    button("Fight Button", "fightButton", "PUNCH!", (0, -560), (560, 230), "#E63946",
           [call(GM, "GameManager", "FightButton")], active=False)])
failed = page("Page Failed", "pageFailed", [
    obj("Failed Backdrop", rect=stretch(), comps=[image("#3A0A1280", raycastTarget=False)]),
    obj("Failed Title", rect=rt((0.5, 0.65), None, (0, 0), (1000, 200)), comps=[text("KNOCKED OUT", 120, "#FF4D5E")]),
    label("Failed Hint", "keep your strength above zero", (0, -130), (1000, 80), 44, anchor=(0.5, 0.65)),
    button("Restart Button", "restartFailed", "TRY AGAIN", (0, -300), (600, 180), "#2FBF71",
           [call(GM, "GameManager", "ReStartGame")])],
    extra={"audioIn": {"asset": "audio/data/fail_sting.json"}})
# Shown by the game switching it on: its tweens start from its own first frame.
succeeded = obj("Page Succeeded", id="uiSucceeded", active=False, rect=stretch(), comps=[
    image("#00000060", raycastTarget=False)] + fade(False) + [
    {"type": "UIPage", "triggerInOnStart": True,
     "onIn": [call("uiSucceeded", "TweenAlpha", "In")]}], children=[
    obj("Succeeded Title", rect=rt((0.5, 0.72), None, (0, 0), (1000, 200)), comps=[text("YOU WIN!", 150, "#FFD23F")]),
    label("Score Caption", "SCORE", (0, 170), (700, 80), 50, "#FFFFFF", anchor=(0.5, 0.55)),
    obj("Score Card", id="scorecard", rect=rt((0.5, 0.55), None, (0, 0), (700, 260)), comps=[
        image("#1D2A44C0", shape="Rounded")], children=[
        obj("Score Card Text", rect=stretch(), comps=[text("0", 140, "#FFD23F")])]),
    button("Restart Button", "restartWon", "PLAY AGAIN", (0, -300), (600, 180), "#2FBF71",
           [call(GM, "GameManager", "ReStartGame")])])

canvas = obj("Canvas", id="canvas", rect={}, comps=[
    {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "UIGame", "areaAdapter": ref("canvas", "RectTransform"), "pageMenu": ref("pageMenu", "UIPage"),
     "pageGame": ref("pageGame", "UIPage"), "pageFailed": ref("pageFailed", "UIPage"),
     "pageOptions": ref("pageOptions", "UIPage")}],
    children=[game, menu, options, failed, succeeded])
objects.append(canvas)

objects.append(obj("Game Manager", id=GM, comps=[{
    "type": "GameManager",
    "mainCamera": ref("mainCamera", "Camera"), "cam": ref("cam", "VirtualCamera"),
    "cam2": ref("cam2", "VirtualCamera"), "camFollow": ref("camFollow"),
    "strongScoreSli": ref("strongBar", "Slider"), "bossHpSli": ref("bossHpBar", "Slider"),
    "toBossSli": ref("toBossBar", "Slider"), "playerScoreText": ref("scoreText", "Text"),
    "bossObj": ref("boss"), "jumpToBossPos": ref("jumpToBoss"), "playerDiePos": ref("winMark"),
    "playerFlyOutPos": ref("flyOut"), "scoreEndPoint": ref("scoreEnd"), "fightButton": ref("fightButton"),
    "player": ref("player"), "calculagraph": ref("calculagraph"), "moveControlPanel": ref("movePanel"),
    "bossCollider": ref("bossTrigger"), "scoreFloor": ref("scoreFloor"),
    "scoreText": {"asset": "prefabs/plus_label.json"}, "playerScorecard": ref("scorecard"),
    "confettiParticle1": ref("confetti1"), "confettiParticle2": ref("confetti2"),
    "bossParticleTemplate": {"asset": "prefabs/boss_spark.json"},
    "hitLeftHand": ref("hitLeft", "ParticleSystem"), "hitRightHand": ref("hitRight", "ParticleSystem"),
    "strongScoreCount": 10, "variationSpeedValue": 0.0003, "variationJumpSpeedValue": 0.002,
    "spine": ref("spine"), "head": ref("head"), "pelvis": ref("hips"), "uiSucceeded": ref("uiSucceeded"),
    "bossTemplate": {"asset": "prefabs/boss3.json"}, "floorScore": 0,
    "attributionAppToken": "k3x9q2m7b4za"}]))

scene = "level1" if LENGTH == 1 else f"level1_x{LENGTH}"
write(f"scenes/{scene}.json", {"name": scene, "objects": objects})
print(len(pickups), "pickups", len(traps), "traps")
