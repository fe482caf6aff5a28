"""The level's looks: materials, and the primitive meshes that dress the bones,
pickups, traps, walls and floors. Visual objects carry no colliders and sit
after the children the game finds by index, so the run plays as before."""

# name: (colour, glossiness, emission, shader)
MATERIALS = {
    "skin": ("#F2C29B", 0.3, 0.0, ""),
    "boss_skin": ("#B97A56", 0.3, 0.0, ""),
    "hair": ("#3A2A1E", 0.1, 0.0, ""),
    "eye": ("#1B1B1F", 0.6, 0.0, ""),
    "shorts": ("#2F6FE0", 0.4, 0.0, ""),
    "boss_shorts": ("#6A2C91", 0.4, 0.0, ""),
    "belt": ("#FFFFFF", 0.5, 0.0, ""),
    "glove": ("#E63946", 0.7, 0.15, ""),
    "boss_glove": ("#1F1F24", 0.7, 0.0, ""),
    "cuff": ("#FFFFFF", 0.4, 0.0, ""),
    "shoe": ("#F4F4F4", 0.3, 0.0, ""),
    "headband": ("#E63946", 0.3, 0.0, ""),
    "gold": ("#FFC933", 0.95, 0.55, ""),
    "pickup_glove": ("#FF3B4E", 0.8, 0.45, ""),
    "trap_base": ("#D91E2A", 0.4, 0.25, ""),
    "trap_stripe": ("#FFE14D", 0.3, 0.2, ""),
    "spike": ("#D8DEE6", 0.95, 0.0, ""),
    "bag": ("#B0303E", 0.35, 0.0, ""),
    "bag_band": ("#2B2B33", 0.3, 0.0, ""),
    "beam": ("#4A3B30", 0.2, 0.0, ""),
    "track": ("#56627E", 0.15, 0.0, ""),
    "track_line": ("#F2F2F2", 0.2, 0.1, ""),
    "grass": ("#6FC46A", 0.05, 0.0, ""),
    "rail": ("#FF8C42", 0.4, 0.0, ""),
    "arena": ("#2C2C3A", 0.2, 0.0, ""),
    "rope": ("#E63946", 0.3, 0.1, ""),
}
FLOOR_COLORS = ["#E63946", "#F3722C", "#F9C74F", "#90BE6D", "#43AA8B", "#4D96FF", "#9B5DE5"]


def material_files():
    """(path, data) of every material file the level uses."""
    out = []
    for name, (color, gloss, emission, shader) in MATERIALS.items():
        out.append((f"materials/{name}.json", mat_data(color, gloss, emission, shader)))
    for k, color in enumerate(FLOOR_COLORS, 1):
        out.append((f"materials/floor{k}.json", mat_data(color, 0.25, 0.1, "")))
    return out


def mat_data(color, gloss, emission, shader):
    d = {"type": "Material", "color": color, "floats": {"_Glossiness": gloss, "_Emission": emission}}
    if shader:
        d["shader"] = shader
    return d


def M(name):
    return {"asset": f"materials/{name}.json"}


def part(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, shadows=True):
    """A visual object: one primitive mesh, placed and sized in its parent's space."""
    t = {"position": [round(v, 4) for v in pos], "scale": [round(v, 4) for v in scale]}
    if rot is not None:
        t["rotation"] = list(rot)
    comp = {"type": "MeshRenderer", "mesh": mesh, "materials": [M(material)]}
    if not shadows:
        comp["castShadows"] = False
    return {"name": name, "transform": t, "components": [comp]}


# ---------------------------------------------------------------- characters
# A figure faces its local +z with its left arm at -x. The part lists below are
# keyed by bone; each is the meshes that bone carries, so the animator's
# rotations and the body growth's bone scales move and swell them.

def figure_parts(boss=False, s=1.0):
    skin = "boss_skin" if boss else "skin"
    glove = "boss_glove" if boss else "glove"
    shorts = "boss_shorts" if boss else "shorts"
    parts = {
        "Hips": [part("Shorts", "RoundedCube", shorts, (0, -0.05 * s, 0), (0.56 * s, 0.34 * s, 0.34 * s)),
                 part("Belt", "Cube", "belt", (0, 0.11 * s, 0), (0.58 * s, 0.07 * s, 0.36 * s))],
        "Spine": [part("Belly", "RoundedCube", skin, (0, 0.08 * s, 0), (0.5 * s, 0.32 * s, 0.3 * s))],
        "Chest": [part("Torso", "RoundedCube", skin, (0, 0.02 * s, 0), (0.64 * s, 0.5 * s, 0.34 * s))],
        "Head": [part("Skull", "Sphere", skin, (0, 0.1 * s, 0), (0.42 * s, 0.46 * s, 0.42 * s)),
                 part("Hair", "Sphere", "hair", (0, 0.22 * s, -0.03 * s), (0.44 * s, 0.26 * s, 0.42 * s)),
                 part("Eye L", "Sphere", "eye", (-0.08 * s, 0.13 * s, 0.19 * s), (0.06 * s, 0.08 * s, 0.04 * s),
                      shadows=False),
                 part("Eye R", "Sphere", "eye", (0.08 * s, 0.13 * s, 0.19 * s), (0.06 * s, 0.08 * s, 0.04 * s),
                      shadows=False)],
    }
    if not boss:
        parts["Head"].append(part("Headband", "Cylinder", "headband", (0, 0.17 * s, 0), (0.45 * s, 0.035 * s, 0.45 * s)))
    for side in ("L", "R"):
        parts["Arm" + side] = [part("Upper Arm " + side, "Capsule", skin, (0, -0.24 * s, 0),
                                    (0.16 * s, 0.24 * s, 0.16 * s))]
        parts["Hand" + side] = [part("Glove " + side, "Sphere", glove, (0, -0.02 * s, 0.02 * s),
                                     (0.3 * s, 0.3 * s, 0.32 * s)),
                                part("Cuff " + side, "Cylinder", "cuff", (0, 0.14 * s, 0),
                                     (0.2 * s, 0.05 * s, 0.2 * s))]
        parts["Leg" + side] = [part("Thigh " + side, "Capsule", skin, (0, -0.4 * s, 0), (0.2 * s, 0.42 * s, 0.2 * s)),
                               part("Shoe " + side, "RoundedCube", "shoe", (0, -0.84 * s, 0.05 * s),
                                    (0.2 * s, 0.12 * s, 0.32 * s))]
    return parts


def dress(o, parts):
    """Appends each bone's meshes after its own children (which the game finds by index)."""
    for c in o.get("children", []):
        dress(c, parts)
    if o.get("name") in parts:
        o.setdefault("children", []).extend(parts[o["name"]])
    return o


# ---------------------------------------------------------------- props
def coin_parts():
    # A standing disc facing the camera's run direction, at the collider's height.
    return [part("Coin Mesh", "Cylinder", "gold", (0, 0.8, 0), (0.7, 0.06, 0.7), rot=[0, 0, 90]),
            part("Coin Rim", "Cylinder", "gold", (0, 0.8, 0), (0.5, 0.075, 0.5), rot=[0, 0, 90], shadows=False)]


def gloves_parts(k=1.3):
    # A pair of boxing gloves tied together: round mitts with their thumbs turned
    # in, tall white cuffs and a lace between them, a size larger than a coin, so
    # it reads as gloves from afar.
    out = []
    for side, z in (("L", -0.26 * k), ("R", 0.26 * k)):
        inward = -1 if z > 0 else 1
        out += [part("Glove Mesh " + side, "Sphere", "pickup_glove", (0, 0.95 * k, z),
                     (0.46 * k, 0.5 * k, 0.44 * k)),
                part("Glove Thumb " + side, "Sphere", "pickup_glove",
                     (-0.12 * k, 0.86 * k, z + inward * 0.2 * k), (0.2 * k, 0.26 * k, 0.18 * k)),
                part("Glove Cuff " + side, "Cylinder", "cuff", (0, 0.62 * k, z), (0.34 * k, 0.18 * k, 0.34 * k))]
    out.append(part("Glove Lace", "Cube", "cuff", (0, 0.66 * k, 0), (0.06 * k, 0.06 * k, 0.34 * k), shadows=False))
    return out


def trap_parts():
    out = [part("Trap Plate", "Cube", "trap_base", (0, 0.04, 0), (1.3, 0.08, 1.7)),
           part("Trap Stripe A", "Cube", "trap_stripe", (0, 0.085, -0.75), (1.3, 0.02, 0.12), shadows=False),
           part("Trap Stripe B", "Cube", "trap_stripe", (0, 0.085, 0.75), (1.3, 0.02, 0.12), shadows=False)]
    k = 0
    for ix in (-0.35, 0.35):
        for iz in (-0.45, 0.0, 0.45):
            out.append(part(f"Spike {k}", "Sphere", "spike", (ix, 0.3, iz), (0.16, 0.56, 0.16)))
            k += 1
    return out


def debris_bag(i, z):
    """One loose bag of a broken wall: a body the explosion can throw."""
    return {"name": f"Loose Bag {i}", "transform": {"position": [0, 1.2, round(z, 3)]},
            "components": [{"type": "Rigidbody", "mass": 1, "angularDrag": 0.3},
                           {"type": "CapsuleCollider", "radius": 0.42, "height": 2.1}],
            "children": [part(f"Loose Bag Mesh {i}", "Cylinder", "bag", (0, 0, 0), (0.9, 1.05, 0.9)),
                         part(f"Loose Bag Band {i}", "Cylinder", "bag_band", (0, 0.55, 0), (0.93, 0.06, 0.93),
                              shadows=False)]}


def wall_parts(width=7.4):
    out = [part("Beam", "Cube", "beam", (0, 1.3, 0), (0.3, 0.2, width + 0.4))]
    n = 5
    for i in range(n):
        z = (i - (n - 1) / 2) * (width / n)
        out.append(part(f"Bag {i}", "Cylinder", "bag", (0, 0, z), (0.9, 1.05, 0.9)))
        out.append(part(f"Bag Band {i}", "Cylinder", "bag_band", (0, 0.55, z), (0.93, 0.06, 0.93), shadows=False))
    return out
