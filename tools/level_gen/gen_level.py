#!/usr/bin/env python3
"""Writes the levels content/scenes/level1.json to level5.json, their templates
and their animations: `gen_level.py` writes them all, `gen_level.py --level N`
the one level (and the shared files).

`--length N` writes a level N times as long, the same run repeated, as
scenes/level<L>_x<N>.json (level 1 unless --level names another): a load for
measuring how the frame's cost grows with what is far away."""
import json, os, subprocess, sys

LENGTH = int(sys.argv[sys.argv.index("--length") + 1]) if "--length" in sys.argv else 1

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import looks  # noqa: E402
from looks import part  # noqa: E402

# The repository's content folder, wherever the checkout is.
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
CZ = -0.91            # centre of the track between the steering borders
# Half a screen's swipe (540 px at 0.0017 m a pixel) moves the boxer 0.92 m, so
# neighbouring lanes sit that far apart: every choice is one short swipe away.
LANE_GAP = 0.9
LANES = [CZ - LANE_GAP, CZ, CZ + LANE_GAP]
BOSS_X = 330.0 * LENGTH

# Rising difficulty: the walls' hit points, the coins between them and the
# traps. Level 1 is won by most careless players; level 5 asks for aim.
LEVELS = {
    1: {"walls": [(90, 25), (180, 45), (260, 65)], "coin_runs": 2, "trap_every": 2},
    2: {"walls": [(80, 30), (160, 50), (250, 75)], "coin_runs": 2, "trap_every": 1},
    3: {"walls": [(70, 30), (140, 50), (210, 70), (280, 60)], "coin_runs": 2, "trap_every": 1},
    4: {"walls": [(70, 40), (140, 60), (210, 80), (280, 80)], "coin_runs": 2, "trap_every": 1},
    5: {"walls": [(60, 45), (120, 65), (190, 90), (270, 100)], "coin_runs": 2, "trap_every": 1},
}
ARGS = [a for i, a in enumerate(sys.argv[1:]) if a != "--length" and sys.argv[i] != "--length"]
if not ARGS and LENGTH == 1:
    for n in LEVELS:
        subprocess.run([sys.executable, os.path.abspath(__file__), "--level", str(n)], check=True)
    sys.exit(0)
if ARGS and (len(ARGS) != 2 or ARGS[0] != "--level" or int(ARGS[1]) not in LEVELS):
    sys.exit(f"usage: gen_level.py [--level 1..{len(LEVELS)}] [--length N]")
LEVEL = int(ARGS[1]) if ARGS else 1
PLAN = LEVELS[LEVEL]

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
def clip(name, loop, tracks, length=0, events=None):
    data = {"type": "AnimationClip", "loop": loop, "length": length, "tracks": tracks}
    if events: data["events"] = events
    write(f"anims/{name}.json", data)

def play_once(time, path):
    """An animation event that plays the effect at path below the animated object."""
    return {"time": time, "calls": [{"path": path, "component": "FXUtils", "method": "PlayOnce", "args": []}]}

def rot(path, keys):
    return {"path": path, "rotations": [{"time": t, "value": v} for t, v in keys]}

BODY = "Body/Hips"
clip("boxer_wave", True, [rot(f"{BODY}/Spine/Chest/ArmR", [(0, [0, 0, -150]), (0.4, [0, 0, -120]), (0.8, [0, 0, -150])])])
clip("boxer_run", True, [rot(f"{BODY}/LegL", [(0, [30, 0, 0]), (0.3, [-30, 0, 0]), (0.6, [30, 0, 0])]),
                         rot(f"{BODY}/LegR", [(0, [-30, 0, 0]), (0.3, [30, 0, 0]), (0.6, [-30, 0, 0])]),
                         rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-40, 0, 0]), (0.3, [40, 0, 0]), (0.6, [-40, 0, 0])]),
                         rot(f"{BODY}/Spine/Chest/ArmR", [(0, [40, 0, 0]), (0.3, [-40, 0, 0]), (0.6, [40, 0, 0])])])
# The gloves' sparks fly when each punch lands, from the clips themselves.
SPARK_L = f"{BODY}/Spine/Chest/ArmL/HandL/HitLeft"
SPARK_R = f"{BODY}/Spine/Chest/ArmR/HandR/HitRight"
clip("boxer_punch_bag", True, events=[play_once(0, SPARK_L), play_once(0.1, SPARK_R)], tracks=[rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-90, 0, 0]), (0.1, [-60, 0, 0]), (0.2, [-90, 0, 0])]),
                               rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-60, 0, 0]), (0.1, [-90, 0, 0]), (0.2, [-60, 0, 0])])])
clip("boxer_fight_idle", True, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-70, 0, 0]), (1, [-75, 0, 0])]),
                                rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-70, 0, 0]), (1, [-75, 0, 0])])])
clip("boxer_punch_left", False, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [-70, 0, 0]), (0.15, [-95, 0, 0]), (0.4, [-70, 0, 0])])],
     events=[play_once(0.15, SPARK_L)])
clip("boxer_punch_right", False, [rot(f"{BODY}/Spine/Chest/ArmR", [(0, [-70, 0, 0]), (0.15, [-95, 0, 0]), (0.4, [-70, 0, 0])])],
     events=[play_once(0.15, SPARK_R)])
clip("boxer_die", False, [rot("Body", [(0, [0, 0, 0]), (0.6, [-90, 0, 0])])])
clip("boxer_victory", True, [rot(f"{BODY}/Spine/Chest/ArmL", [(0, [0, 0, 160]), (0.5, [0, 0, 140]), (1, [0, 0, 160])]),
                             rot(f"{BODY}/Spine/Chest/ArmR", [(0, [0, 0, -160]), (0.5, [0, 0, -140]), (1, [0, 0, -160])])])
BB = "Armature/Hips"
clip("boss_idle", True, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (1, [5, 0, 0]), (2, [0, 0, 0])])])
# The boss's hit flash bursts from its chest as the blow bends it back.
BOSS_HIT = f"{BB}/Spine/Chest/HitSpark"
clip("boss_injured1", False, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (0.15, [-15, 0, 10]), (0.5, [0, 0, 0])])],
     events=[play_once(0.1, BOSS_HIT)])
clip("boss_injured2", False, [rot(f"{BB}/Spine", [(0, [0, 0, 0]), (0.15, [-15, 0, -10]), (0.5, [0, 0, 0])])],
     events=[play_once(0.1, BOSS_HIT)])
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
def sparks(name, color, count=12, looping=False, play=False, rate=0, duration=0.3, life=(0.3, 0.5)):
    return {"type": "ParticleSystem", "duration": duration if not looping else 2, "looping": looping,
            "playOnAwake": play, "startLifetime": list(life), "startSpeed": [2, 4],
            "startSize": [0.1, 0.2], "startColor": color, "rateOverTime": rate,
            "bursts": [] if looping else [{"time": 0, "count": count}], "shape": "Sphere",
            "shapeRadius": 0.2, "maxParticles": 64, "randomSeed": 7}

write("prefabs/plus_label.json", {"object": obj("PlusLabel", comps=[
    {"type": "WorldText", "text": "+0", "characterSize": 0.4, "color": "#FFD23F"}])})
write("prefabs/boss_spark.json", {"object": obj("BossSpark", comps=[
    sparks("BossSpark", "#FFEE88", count=24, play=True)])})
def burst(name, lo, hi, count):
    # Sparks thrown up and out where a pickup was taken; the object goes when they are done.
    ps = sparks(name, lo, count=count, play=True)
    ps.update({"startColorMax": hi, "startSpeed": [3, 6], "startSize": [0.12, 0.26], "gravityModifier": 0.6,
               "simulationSpace": "World", "startLifetime": [0.35, 0.6]})
    return {"object": obj(name, id="burst", comps=[ps, {
        "type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 1.0,
        "particleSystems": [ref("burst", "ParticleSystem")]}])}

write("prefabs/coin_burst.json", burst("CoinBurst", "#FFE066", "#FFB703", 18))
write("prefabs/gloves_burst.json", burst("GlovesBurst", "#FF5A66", "#FFFFFF", 26))
# A broken wall's bags, loose, and the blow from the boxer's side that throws them down the track.
write("prefabs/wall_debris.json", {"object": obj("WallDebris", comps=[
    {"type": "FXExplosion", "explodeOnStart": True, "offset": [-1.5, 0.4, 0], "radius": 7,
     "forceRange": [350, 650], "upward": 1.5},
    {"type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 2.5}],
    children=[looks.debris_bag(i, (i - 2) * 7.4 / 5) for i in range(5)])})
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
            {"type": "WorldText", "text": "10", "characterSize": 1.5, "color": "#FFFFFF"},
            {"type": "UIWorldLabelFade", "nearDistance": 16, "farDistance": 34, "hudBand": 0.2}])]
        + looks.wall_parts())])})

# Boss 3, the launched ragdoll, is written by boss_ragdoll.py and prepared with `boxer fx FindObjects`.

# ---------------------------------------------------------------- track
objects = []
pickups = []
traps = []
x = 14.0
wall_xs = [k * 330 + w for k in range(LENGTH) for w, _ in PLAN["walls"]]
wall_hp = [hp for _, hp in PLAN["walls"]] * LENGTH
WALL_SPEED = 0.05  # the wall and the boxer keep moving while it is punched
pattern = 0
while x < BOSS_X - 20:
    # Nothing just before a wall, nor where a punched wall travels (hp ticks of 0.1 s at its speed).
    if any(w - 9 < x < w + hp * 0.1 * WALL_SPEED * 50 + 8 for w, hp in zip(wall_xs, wall_hp)):
        x += 6
        continue
    # A gate: runs of coins in two neighbouring lanes, a trap in the third, so the
    # right move is at most one lane over; every third gate a glove at the end of
    # the richer run, where a player who took the coins already is.
    lane = [1, 0, 2, 1, 2, 0][pattern % 6]
    other = lane + (1 if lane < 2 else -1) if pattern % 2 else lane - (1 if lane > 0 else -1)
    trap_lane = 3 - lane - other
    for k in range(PLAN["coin_runs"]):
        pickups.append(("coin", x + 2.0 * k, LANES[lane]))
    for k in range(PLAN["coin_runs"] - 1):
        pickups.append(("coin", x + 1.0 + 2.0 * k, LANES[other]))
    if pattern % 3 == 2:
        pickups.append(("gloves", x + 2.0 * PLAN["coin_runs"] + 1, LANES[lane]))
    if pattern % PLAN["trap_every"] == 0:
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
    # Between the lanes, which lie half a swipe apart.
    part("Lane Line A", "Cube", "track_line", (0, 0.505, -LANE_GAP / 2), (GROUND_LEN, 0.02, 0.06), shadows=False),
    part("Lane Line B", "Cube", "track_line", (0, 0.505, LANE_GAP / 2), (GROUND_LEN, 0.02, 0.06), shadows=False),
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
def glove_sparks(id):
    """A glove's short burst, over before the next punch of the bag's loop lands,
    played by the punch clips' events (and by the wall's hand loop)."""
    return [sparks(id, "#FFF4C2", count=16, duration=0.05, life=(0.08, 0.14)),
            {"type": "FXUtils", "particleSystems": [ref(id, "ParticleSystem")]}]

def boxer_bones():
    return [obj("Body", children=[obj("Hips", id="hips", pos=[0, 0.95, 0], children=[
        obj("Spine", id="spine", pos=[0, 0.25, 0], children=[
            obj("Chest", id="chest", pos=[0, 0.3, 0], children=[
                obj("Head", id="head", pos=[0, 0.45, 0]),
                obj("ArmL", id="armL", pos=[-0.35, 0.15, 0], children=[
                    obj("HandL", pos=[0, -0.55, 0], children=[obj("HitLeft", id="hitLeft", comps=[
                        *glove_sparks("hitLeft")])])]),
                obj("ArmR", id="armR", pos=[0.35, 0.15, 0], children=[
                    obj("HandR", pos=[0, -0.55, 0], children=[obj("HitRight", id="hitRight", comps=[
                        *glove_sparks("hitRight")])])])])]),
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
        # A longer back as the boxer grows: the head rises with strength as fast as the bar over it.
        {"bone": ref("spine", "Transform"), "weight": 0.42, "x": 0, "y": 1, "z": 0},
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
                      obj("Head", pos=[0, 0.5, 0]),
                      obj("HitSpark", id="bossHitSpark", pos=[0, 0.1, 0], comps=[
                          sparks("BossHitSpark", "#FF7A3D", count=20, duration=0.05, life=(0.2, 0.35)),
                          {"type": "FXUtils", "particleSystems": [ref("bossHitSpark", "ParticleSystem")]}])])]),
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
def ring(name, radius, width, color, id=None, active=None, pos=None):
    # A circle on the floor drawn by a line renderer.
    return obj(name, id=id, active=active, pos=pos or [0, 0.06, 0], comps=[
        {"type": "LineRenderer", "loop": True, "useWorldSpace": False, "startColor": color, "endColor": color},
        {"type": "FXLineRendererCircle", "vertexCount": 48, "lineWidth": width, "radius": radius}])

# The fight mark: a ring on the mat where the boxer lands in front of the boss.
objects.append(obj("Fight Mark", id="jumpToBoss", pos=[BOSS_X - 2.2, 0, CZ], children=[
    ring("Fight Mark Ring", 0.9, 0.12, "#FFD23F")]))
# Moved onto the score floor the launched boss last landed on.
objects.append(ring("Landing Ring", 2.0, 0.22, "#FFFFFF", id="landingRing", active=False, pos=[0, 0.06, CZ]))
objects.append(obj("Win Mark", id="winMark", pos=[BOSS_X - 1.5, 0, CZ]))
# Thrown back onto the track beside the ring (not into the air), where the death camera looks.
objects.append(obj("Fly Out Mark", id="flyOut", pos=[BOSS_X - 8, 0, CZ - 3]))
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

# Far and wide enough that the boxer stays whole on the screen between the steering borders.
RUN_CAM = [-9.3, 6.6, CZ]
objects.append(obj("Main Camera", id="mainCamera", tag="MainCamera", pos=RUN_CAM, rot=[22, 90, 0],
                   comps=[{"type": "Camera", "fieldOfView": 72}, {"type": "CameraBrain"},
                          {"type": "CameraControl"}]))
# The main camera's CameraControl keeps the run camera behind the boxer (no follow target of its own).
objects.append(obj("Run Camera", id="cam", pos=RUN_CAM, rot=[22, 90, 0], comps=[
    {"type": "VirtualCamera", "fieldOfView": 72, "blendTime": 0.5}]))
# Goes live with the failure page, a cut to behind the boxer's shoulder: the knocked-out boxer falls
# backwards across the view (from straight behind he would fall along the line of sight), clear of
# the wall in front of him; turned to his hips, so it keeps him framed wherever he is thrown.
DEATH_CAM = [-3.1, 4.8, 3.5]
objects.append(obj("Death Camera", id="deathCam", active=False, pos=[DEATH_CAM[0], DEATH_CAM[1], CZ + DEATH_CAM[2]],
                   rot=[29, 150, 0], comps=[{"type": "VirtualCamera", "follow": ref("player", "Transform"),
                                             "lookAt": ref("hips", "Transform"), "followOffset": DEATH_CAM,
                                             "fieldOfView": 60, "blendTime": 0}]))
objects.append(obj("Camera Rig", comps=[{
    "type": "CameraManager", "main": ref("mainCamera", "Camera"), "curVCamName": "Run",
    "vcams": [{"name": "Run", "cam": ref("cam", "VirtualCamera")},
              {"name": "Launch", "cam": ref("cam2", "VirtualCamera")}]}]))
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

# Every fixed wording is a term of the localization tables (content/loc), shown
# in upper case where the screens shout.
TERMS = []

def loc(term, upper=True):
    if term not in TERMS:
        TERMS.append(term)
    return {"type": "UILocText", "term": term, "upper": upper}

def shown(term, upper):
    return term.upper() if upper else term

def ltext(term, size=48, color="#FFFFFF", align="MiddleCenter", upper=True):
    return [text(shown(term, upper), size, color, align), loc(term, upper)]

def button(name, id, label, at, size, color, clicks, active=None, anchor=(0.5, 0.5), font=56):
    return obj(name, id=id, active=active, rect=rt(anchor, anchor, at, size), comps=[
        image(color, shape="Rounded"),
        {"type": "UIButton", "PointerClick": clicks, "audioClick": {"asset": "audio/data/button_click.json"},
         "hapticType": "LightImpact"}],
        children=[obj(name + " Label", rect=stretch(), comps=ltext(label, font))])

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

def label(name, s, at, size, font=48, color="#FFFFFF", anchor=(0.5, 0.5), align="MiddleCenter", id=None,
          upper=True, localized=True):
    comps = ltext(s, font, color, align, upper) if localized else [text(s, font, color, align)]
    return obj(name, id=id, rect=rt(anchor, anchor, at, size), comps=comps)

def plate(name, at, size, anchor=(0.5, 0.5), color="#1D2A44B0", while_shown=None):
    # A dark rounded plate under a HUD label: the label keeps its contrast over sky and track alike,
    # and the plate goes when the label goes.
    comps = [image(color, shape="Rounded", raycastTarget=False)]
    if while_shown:
        comps.append({"type": "UIShowWhile", "target": ref(while_shown)})
    return obj(name, rect=rt(anchor, anchor, at, size), comps=comps)

def switch(name, id, caption, y, setting):
    # The knob shows the switch's state; UIOptions gives the switch its start
    # value from the service the setting lives in, and the events change it.
    on = [call(id + "KnobOn", "GameObject", "SetActive", [True]), call(id + "KnobOff", "GameObject", "SetActive", [False]),
          call("pageOptions", "UIOptions", setting, [True])]
    off = [call(id + "KnobOn", "GameObject", "SetActive", [False]), call(id + "KnobOff", "GameObject", "SetActive", [True]),
           call("pageOptions", "UIOptions", setting, [False])]
    return obj(name, rect=rt((0.5, 0.5), None, (0, y), (860, 150)), comps=[image("#FFFFFF18", shape="Rounded")],
               children=[
        label(name + " Caption", caption, (-170, 0), (480, 120), 60, align="MiddleLeft", upper=False),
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

def tip_strip(name, id, item, y, anchor=(0.5, 0.5)):
    # Notices enter small at the first slot, grow into the second and fade out past the third.
    return obj(name, id=id, rect=rt(anchor, anchor, (0, y), (900, 120)), comps=[{
        "type": "UIPopTip", "addTime": 0.4, "stayTime": 1.6, "timeStep": 0.25,
        "popTipItemTemplate": ref(item),
        "stepInfos": [{"alpha": 0, "scale": 0.4, "offset": [0, -40], "stayTime": 10},
                      {"alpha": 1, "scale": 1, "offset": [0, 0], "stayTime": 1.6},
                      {"alpha": 1, "scale": 0.9, "offset": [0, 110], "stayTime": 1.2},
                      {"alpha": 0, "scale": 0.8, "offset": [0, 200], "stayTime": 10}]}])

def tip_item(id, color):
    return obj("Pop Tip Item", id=id, rect=rt((0.5, 0.5), None, (0, 0), (900, 120)), comps=[
        {"type": "CanvasGroup", "alpha": 0},
        # Silent: the moments they tell of have their own sounds.
        {"type": "UIPopTipItem", "text": ref(id + "Text", "Text")},
        {"type": "TweenAlpha", "ignoreTimeScale": True}, {"type": "TweenScale", "ignoreTimeScale": True},
        {"type": "TweenPosition", "ignoreTimeScale": True}], children=[
        plate("Pop Tip Plate", (0, 0), (760, 110), color=color),
        obj("Pop Tip Text", id=id + "Text", rect=stretch(), comps=[text("", 60, "#FFFFFF")])])

GM = "gameManager"
RR = "canvas"
menu = page("Page Menu", "pageMenu", [
    obj("Title Band", rect=rt((0.5, 0.8), None, (0, 0), (1080, 300)), comps=[image("#1D2A44C0")]),
    obj("Title", rect=rt((0.5, 0.8), None, (0, 30), (1000, 200)), comps=ltext("Boxer Run", 150, "#FFD23F")),
    label("Tagline", "grab gloves · smash walls · knock out the boss", (0, -90), (1000, 80), 40,
          anchor=(0.5, 0.8), upper=False),
    plate("Level Plate", (0, -300), (420, 110)),
    obj("Level Label", id="levelLabel", rect=rt((0.5, 0.5), None, (0, -300), (420, 110)),
        comps=[text("LEVEL 1", 64, "#FFD23F")]),
    button("Start Button", "startButton", "Tap to start", (0, -480), (680, 190), "#2FBF71",
           [call(GM, "GameManager", "StartGame"), call("pageMenu", "UIPage", "Out"),
            call("pageGame", "UIPage", "In")]),
    button("Options Button", "optionsButton", "Options", (-240, -700), (440, 130), "#4D96FF",
           [call("pageMenu", "UIPage", "Out"), call("pageOptions", "UIPage", "In")]),
    button("Levels Button", "levelsButton", "Levels", (240, -700), (440, 130), "#9B5DE5",
           [call("pageMenu", "UIPage", "Out"), call("pageLevels", "UIPage", "In")])], active=True)
options = page("Page Options", "pageOptions", [
    obj("Options Backdrop", rect=stretch(), comps=[image("#101828D0")]),
    label("Options Title", "Options", (0, 560), (900, 180), 120, "#FFD23F"),
    switch("Music", "musicSwitch", "Music", 250, "SetMusic"),
    switch("Sound", "soundSwitch", "Sound effects", 60, "SetSound"),
    switch("Vibration", "vibrationSwitch", "Vibration", -130, "SetVibration"),
    obj("Language", rect=rt((0.5, 0.5), None, (0, -320), (860, 150)), comps=[image("#FFFFFF18", shape="Rounded")],
        children=[label("Language Caption", "Language", (-170, 0), (480, 120), 60, align="MiddleLeft", upper=False),
                  button("Language Button", "languageButton", "LanguageName", (230, 0), (320, 110), "#4D96FF",
                         [call("pageOptions", "UIOptions", "NextLanguage")], font=48)]),
    button("Back Button", "backButton", "Back", (0, -560), (440, 150), "#2FBF71",
           [call("pageOptions", "UIPage", "Out"), call("pageMenu", "UIPage", "In")])])
# The language button shows the current language's own name.
options["children"][5]["children"][1]["children"][0]["components"] = ltext("LanguageName", 48, upper=False)
options["children"][5]["children"][1]["children"][0]["components"][0]["text"] = "English"
options["components"].append({"type": "UIOptions", "musicSwitch": ref("musicSwitch", "UIButtonSwitch"),
                              "soundSwitch": ref("soundSwitch", "UIButtonSwitch"),
                              "vibrationSwitch": ref("vibrationSwitch", "UIButtonSwitch")})
levels_page = page("Page Levels", "pageLevels", [
    obj("Levels Backdrop", rect=stretch(), comps=[image("#101828D0")]),
    label("Levels Title", "Levels", (0, 560), (900, 180), 120, "#FFD23F"),
    label("Levels Hint", "win a level to open the next", (0, 400), (1000, 80), 44, upper=False)]
    + [obj(f"Level {n} Badge", rect=rt((0.5, 0.5), None, ((n - 3) * 190, 150), (160, 160)), comps=[
        image(looks.FLOOR_COLORS[(n * 2 - 2) % 7], shape="Circle", raycastTarget=False)], children=[
        obj(f"Level {n} Number", rect=stretch(), comps=[text(str(n), 80, "#FFFFFF")])]) for n in range(1, 6)]
    + [label("Levels Repeat", "after level 5 the levels come back harder", (0, -60), (1000, 80), 40,
             upper=False),
       button("Levels Back Button", "levelsBack", "Back", (0, -560), (440, 150), "#2FBF71",
              [call("pageLevels", "UIPage", "Out"), call("pageMenu", "UIPage", "In")])])
game = page("Page Game", "pageGame", [
    obj("Move Control Panel", id="movePanel", rect=stretch(), comps=[
        image("#00000000"), {"type": "TestPlayerControll", "player": ref("player")}]),
    plate("To Boss Plate", (0, -90), (1040, 96), anchor=(0.5, 1), while_shown="toBossBar"),
    slider("To Boss Bar", "toBossBar", (0, -90), (760, 40), "#FFD23F", 0, 1, 0, extra=[
        label("To Boss Start", "Go", (-440, 0), (110, 70), 44, "#FFD23F"),
        label("To Boss End", "Boss", (450, 0), (130, 70), 40, "#FF5A66")]),
    slider("Boss Hp Bar", "bossHpBar", (0, -170), (760, 50), "#E63946", 0, 100, 100, active=False),
    plate("Score Plate", (0, -280), (420, 140), anchor=(0.5, 1), while_shown="scoreText"),
    obj("Player Score Text", id="scoreText", rect=rt((0.5, 1), None, (40, -280), (600, 130)),
        comps=[text("10", 110)], children=[
        obj("Score Glove", rect=rt((0.5, 0.5), None, (-160, 0), (80, 80)), comps=[
            image("#E63946", shape="Circle", raycastTarget=False)]),
        obj("Score Cuff", rect=rt((0.5, 0.5), None, (-160, -44), (60, 22)), comps=[
            image("#FFFFFF", shape="Rounded", raycastTarget=False)])]),
    # The holder follows the boxer's feet on screen, 450 px up; the bar sits on his head.
    obj("Strength Bar Holder", rect=rt((0, 0), None, (0, 0), (10, 10)), children=[
        slider("Strength Bar", "strongBar", (0, -172), (240, 34), "#2FBF71", 0, 400, 10, anchor=(0.5, 0.5))],
        comps=[{"type": "TestPlayerHpSlider"}]),
    obj("Calculagraph", id="calculagraph", active=False, rect=rt((0.5, 0.5), None, (0, 420), (240, 240)),
        comps=[image("#1D2A44B0", shape="Circle")],
        children=[obj("Countdown Fill", rect=stretch(), comps=[
            image("#FFD23F", shape="Circle", imageType="Filled", fillMethod="Radial360", fillAmount=1,
                  raycastTarget=False)]),
            obj("Countdown Hole", rect=rt((0.5, 0.5), None, (0, 0), (170, 170)), comps=[
                image("#1D2A44", shape="Circle", raycastTarget=False)]),
            label("Countdown Text", "Tap!", (0, 0), (170, 100), 50, "#FFD23F")]),
    # Every press on the fight button ripples where the finger is.
    obj("Fight Ripple", id="fightRipple", rect=rt((0.5, 0.5), None, (0, 0), (200, 200)), comps=[
        image("#FFFFFF", shape="Circle", raycastTarget=False), {"type": "CanvasGroup", "alpha": 0},
        {"type": "TweenAlpha", "valueIn": 0, "valueOut": 0.6, "timeIn": 0.35, "easeIn": "OutQuad",
         "ignoreTimeScale": True},
        {"type": "TweenScale", "valueIn": [1.6, 1.6, 1.6], "valueOut": [0.3, 0.3, 0.3], "timeIn": 0.35,
         "easeIn": "OutQuad", "ignoreTimeScale": True},
        {"type": "UIClickCircle", "tweenAlpha": ref("fightRipple", "TweenAlpha"),
         "tweenScale": ref("fightRipple", "TweenScale")}]),
    # Each tap's damage starts here, over the boss, and flies up to its health bar.
    obj("Damage Anchor", id="damageAnchor", rect=rt((0.5, 0.5), None, (0, 100), (10, 10))),
    obj("Fight Button", id="fightButton", active=False, rect=rt((0.5, 0.5), None, (0, -560), (560, 230)), comps=[
        image("#E63946", shape="Rounded"),
        {"type": "UIButton", "PointerClick": [call(GM, "GameManager", "FightButton")],
         "audioClick": {"asset": "audio/data/button_click.json"}, "hapticType": "LightImpact"},
        {"type": "UIClickCircleArea", "clickCircle": ref("fightRipple", "UIClickCircle"), "hapticType": "MediumImpact"}],
        children=[obj("Fight Button Label", rect=stretch(), comps=ltext("Punch!", 56))]),
    obj("Pause Button", id="pauseButton", rect=rt((1, 1), None, (-80, -200), (110, 110)), comps=[
        image("#1D2A44B0", shape="Circle"),
        {"type": "UIButton", "PointerClick": [call("pagePause", "UIPage", "In"), call("pagePause", "UIOptions", "Pause", [True])],
         "audioClick": {"asset": "audio/data/button_click.json"}, "hapticType": "LightImpact"},
        # Only while the boxer runs: a pause in the fight would only help the boss.
        {"type": "UIShowWhile", "target": ref("movePanel")}], children=[
        obj("Pause Bar L", rect=rt((0.5, 0.5), None, (-14, 0), (16, 50)), comps=[image("#FFFFFF", raycastTarget=False)]),
        obj("Pause Bar R", rect=rt((0.5, 0.5), None, (14, 0), (16, 50)), comps=[image("#FFFFFF", raycastTarget=False)])])])
pause = page("Page Pause", "pagePause", [
    obj("Pause Backdrop", rect=stretch(), comps=[image("#101828B0")]),
    label("Pause Title", "Paused", (0, 200), (900, 180), 120, "#FFD23F"),
    button("Resume Button", "resumeButton", "Resume", (0, -100), (560, 180), "#2FBF71",
           [call("pagePause", "UIOptions", "Pause", [False]), call("pagePause", "UIPage", "Out")])])
pause["components"].append({"type": "UIOptions"})
failed = page("Page Failed", "pageFailed", [
    obj("Failed Backdrop", rect=stretch(), comps=[image("#3A0A1280", raycastTarget=False)]),
    obj("Failed Title", rect=rt((0.5, 0.65), None, (0, 0), (1000, 200)), comps=ltext("Knocked out", 120, "#FF4D5E")),
    plate("Failed Reason Plate", (0, -150), (960, 190), anchor=(0.5, 0.65), color="#1D2A44C0"),
    label("Failed Reason Title", "", (0, -110), (940, 80), 48, "#FFD23F", anchor=(0.5, 0.65), id="reasonTitle",
          localized=False),
    label("Failed Reason", "", (0, -190), (940, 80), 48, anchor=(0.5, 0.65), id="reasonText", localized=False),
    button("Restart Button", "restartFailed", "Try again", (0, -300), (600, 180), "#2FBF71",
           [call(GM, "GameManager", "ReStartGame")])],
    extra={"audioIn": {"asset": "audio/data/fail_sting.json"}})
failed["components"][-1]["onIn"].append(call("deathCam", "GameObject", "SetActive", [True]))
# Shown by the game switching it on: its tweens start from its own first frame.
succeeded = obj("Page Succeeded", id="uiSucceeded", active=False, rect=stretch(), comps=[
    image("#00000060", raycastTarget=False)] + fade(False) + [
    {"type": "UIPage", "triggerInOnStart": True,
     "onIn": [call("uiSucceeded", "TweenAlpha", "In")]}], children=[
    obj("Succeeded Title", rect=rt((0.5, 0.72), None, (0, 0), (1000, 200)), comps=ltext("You win!", 150, "#FFD23F")),
    label("Score Caption", "Score", (0, 170), (700, 80), 50, "#FFFFFF", anchor=(0.5, 0.55)),
    obj("Score Card", id="scorecard", rect=rt((0.5, 0.55), None, (0, 0), (700, 260)), comps=[
        image("#1D2A44C0", shape="Rounded")], children=[
        obj("Score Card Text", rect=rt((0.5, 0.5), None, (0, 30), (700, 160)), comps=[text("0", 140, "#FFD23F")]),
        obj("Score Formula", id="formulaText", rect=rt((0.5, 0.5), None, (0, -80), (700, 70)),
            comps=[text("0 × 0 = 0", 50, "#FFFFFF")])]),
    obj("Floor Reached", id="floorText", rect=rt((0.5, 0.55), None, (-180, -190), (340, 80)),
        comps=[text("FLOOR 0", 50, "#FFFFFF")]),
    obj("Best Score", id="bestText", rect=rt((0.5, 0.55), None, (180, -190), (340, 80)),
        comps=[text("BEST 0", 50, "#FFD23F")]),
    button("Next Button", "nextLevel", "Next level", (0, -300), (600, 180), "#2FBF71",
           [call(RR, "UIRunReport", "NextLevel")])])
tips = [tip_strip("Pop Tip Notification", "popTipNotification", "tipItemNotice", -640),
        tip_strip("Pop Tip General", "popTipGeneral", "tipItemGeneral", 300)]
hud = obj("Hud Area", id="areaHud", rect=stretch(), comps=[
    {"type": "UIHudArea", "templateInfos": [{"type": "AddPoint", "templateObject": ref("hudPopup")}]}])
hud_popup = obj("Hud Popup", id="hudPopup", rect=rt((0.5, 0.5), None, (0, 0), (300, 100)), comps=[
    {"type": "CanvasGroup", "alpha": 0},
    {"type": "UIHudItem", "text": ref("hudPopupText", "Text"), "stepInfos": [
        {"alpha": 0, "scale": 0.6, "offset": [0, 0], "ease": "OutBack", "time": 0.15},
        {"alpha": 1, "scale": 1.2, "offset": [0, 70], "ease": "OutCubic", "time": 0.45},
        {"alpha": 0, "scale": 1, "offset": [0, 170]}]},
    # The steps' offsets count from where the pop-up was placed: over the pickup or the wall.
    {"type": "TweenAlpha", "ignoreTimeScale": True}, {"type": "TweenScale", "ignoreTimeScale": True},
    {"type": "TweenPosition", "ignoreTimeScale": True, "relative": True}], children=[
    obj("Hud Popup Text", id="hudPopupText", rect=stretch(), comps=[text("+ 0", 70, "#FFD23F")])])
# Templates of the pop-ups and notices, parked switched off; their copies are made switched on.
damage_label = obj("Damage Label", id="damageLabel", rect=rt((0.5, 0.5), None, (0, 0), (300, 110)), comps=[
    text("-0", 84, "#FF5A66"), {"type": "ScoreUp"}])
templates = obj("Screen Templates", active=False, rect=stretch(), children=[
    tip_item("tipItemNotice", "#2FBF71E0"), tip_item("tipItemGeneral", "#1D2A44E0"), hud_popup, damage_label])

canvas = obj("Canvas", id="canvas", rect={}, comps=[
    {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "UIGame", "areaAdapter": ref("canvas", "RectTransform"), "pageMenu": ref("pageMenu", "UIPage"),
     "pageGame": ref("pageGame", "UIPage"), "pageFailed": ref("pageFailed", "UIPage"),
     "pageOptions": ref("pageOptions", "UIPage"), "pageLevels": ref("pageLevels", "UIPage"),
     "pagePause": ref("pagePause", "UIPage"), "pageSucceeded": ref("uiSucceeded", "UIPage"),
     "popTipNotification": ref("popTipNotification", "UIPopTip"),
     "popTipGeneral": ref("popTipGeneral", "UIPopTip"), "areaHud": ref("areaHud", "UIHudArea")},
    {"type": "UIRunReport", "levelText": ref("levelLabel", "Text"), "formulaText": ref("formulaText", "Text"),
     "floorText": ref("floorText", "Text"), "bestText": ref("bestText", "Text"),
     "reasonTitle": ref("reasonTitle", "Text"), "reasonText": ref("reasonText", "Text")},
    {"type": "UIRunFeedback", "coinBurst": {"asset": "prefabs/coin_burst.json"},
     "glovesBurst": {"asset": "prefabs/gloves_burst.json"}, "wallDebris": {"asset": "prefabs/wall_debris.json"},
     "damageLabel": ref("damageLabel"), "damageAnchor": ref("damageAnchor"), "landingRing": ref("landingRing")}],
    children=[hud, game, menu, options, levels_page, pause, failed, succeeded] + tips + [templates])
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

def sound(name):
    return {"asset": "audio/data/%s.json" % name}

# The run's sounds follow its events; the music loops from the menu on.
objects.append(obj("Sounds", comps=[
    {"type": "RunSounds", "coin": sound("coin"), "gloves": sound("glove"), "trap": sound("trap"),
     "wallContact": sound("wall_hit"), "wallPunch": sound("wall_punch"),
     "wallBreak": sound("wall_break"), "bossReached": sound("fight_bell"),
     "bossTap": sound("punch"), "bossHit": sound("boss_hit"), "launch": sound("boss_launch"),
     "floorLanding": sound("floor_landing"), "win": sound("win_jingle"),
     "death": sound("knockout")},
    {"type": "LevelMusic", "music": sound("music")}]))

scene = f"level{LEVEL}" if LENGTH == 1 else f"level{LEVEL}_x{LENGTH}"
write(f"scenes/{scene}.json", {"name": scene, "objects": objects})
print(f"{scene}:", len(pickups), "pickups", len(traps), "traps")

# ---------------------------------------------------------------- words
import words  # noqa: E402
missing = [t for t in TERMS if t not in words.FRENCH]
if missing:
    sys.exit(f"no French for {missing} (tools/level_gen/words.py)")
for language, table in (("English", {t: words.ENGLISH.get(t, t) for t in words.FRENCH}),
                        ("French", words.FRENCH)):
    write(f"loc/{language}.json", {"type": "LocalizationTable", "rightToLeft": False, "terms": table})
