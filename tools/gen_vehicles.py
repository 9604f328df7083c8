#!/usr/bin/env python3
"""Writes the supply truck and prison templates (assets/Resources/Prefab/Enemy/).

  SupplyTruck  a long crimson-and-olive supply truck: cab with a driver in the roof hatch,
               a covered cargo bed loaded with crates and oil barrels, six wheels. Drives
               its spawn point's route; about 2 wide, 2 tall and 4.5 long, facing +Z.
  Prison       a cage of bars under a roof on a concrete base, with three captives in
               the player's green inside. Their Animator sways them while "Idle" is on
               and makes them jump and wave while "Victory" is on. Breaking the cage
               hides the bars and the roof; the base and the captives stay until the
               captives have left their box.
Run it again after changing a model below.
"""
import sys
from pathlib import Path

from content_gen import empty, part, write_template
from gen_enemies import ENEMY_LAYER, animation, enemy_rider, health_and_body, solid

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Enemy"

CRIMSON = "#c7362f"
CRIMSON_DARK = "#8a2420"
OLIVE = "#6f7a3a"
OLIVE_DARK = "#525b2a"
TYRE = "#2b2a2a"
HUB = "#9aa1ab"
GLASS = "#2f4a63"
CRATE = "#b98a4e"
CRATE_DARK = "#8d6434"
BARREL = "#2f2a26"
BARREL_BAND = "#e0a526"


# ---------------------------------------------------------------------------------------
# Supply truck
# ---------------------------------------------------------------------------------------
WHEEL_Y = 0.45
WHEEL_ROWS = [1.55, -0.75, -1.65]  # front axle under the cab, two rear axles under the bed
WHEEL_X = 0.92
SPIN = 0.5  # seconds per turn of a wheel in the drive clip


def wheel(name, x, z):
    # The pivot spins about X; the tyre lies along X inside it, the hub bar shows the turn.
    return empty(name, [x, WHEEL_Y, z], children=[
        part("Tyre", "cylinder", [0, 0, 0], [0.9, 0.16, 0.9], TYRE, rot=[0, 0, 90]),
        part("Hub", "box", [0.17 if x > 0 else -0.17, 0, 0], [0.05, 0.55, 0.16], HUB, shadows=False),
    ])


def wheels():
    nodes = []
    for i, z in enumerate(WHEEL_ROWS):
        nodes.append(wheel(f"Wheel_{i}L", -WHEEL_X, z))
        nodes.append(wheel(f"Wheel_{i}R", WHEEL_X, z))
    return nodes


def cargo():
    """Crates and oil barrels in the open front of the bed, where the camera sees them."""
    return [
        part("CrateA", "box", [-0.45, 1.28, 0.35], [0.7, 0.65, 0.7], CRATE, children=[
            part("Slat", "box", [0, 0, 0.51], [0.9, 0.18, 0.02], CRATE_DARK, shadows=False)]),
        part("CrateB", "box", [-0.4, 1.8, 0.3], [0.5, 0.4, 0.5], CRATE_DARK, rot=[0, 20, 0]),
        part("BarrelA", "cylinder", [0.45, 1.3, 0.5], [0.5, 0.34, 0.5], BARREL, children=[
            part("Band", "cylinder", [0, 0.3, 0], [1.04, 0.12, 1.04], BARREL_BAND, shadows=False)]),
        part("BarrelB", "cylinder", [0.45, 1.3, -0.1], [0.5, 0.34, 0.5], BARREL, children=[
            part("Band", "cylinder", [0, 0.3, 0], [1.04, 0.12, 1.04], BARREL_BAND, shadows=False)]),
    ]


def truck_body():
    body = empty("Truck", [0, 0, 0], components=solid([2.0, 1.9, 4.5], [0, 0.95, 0]), children=[
        part("Chassis", "box", [0, 0.62, 0], [1.7, 0.3, 4.3], "#3a3536"),
        # Cab: crimson, blunt nose, dark windscreen.
        part("Cab", "box", [0, 1.3, 1.62], [1.9, 1.05, 1.1], CRIMSON),
        part("Hood", "box", [0, 1.0, 2.2], [1.8, 0.5, 0.3], CRIMSON_DARK),
        part("Windscreen", "box", [0, 1.52, 2.18], [1.55, 0.42, 0.04], GLASS, shadows=False),
        part("Bumper", "box", [0, 0.7, 2.33], [1.95, 0.22, 0.12], "#2a2727"),
        part("LampL", "sphere", [-0.7, 1.0, 2.37], [0.2, 0.2, 0.08], "#ffe08a", emissive=0.8, shadows=False),
        part("LampR", "sphere", [0.7, 1.0, 2.37], [0.2, 0.2, 0.08], "#ffe08a", emissive=0.8, shadows=False),
        part("Stripe", "box", [0, 1.55, 1.62], [1.92, 0.1, 1.12], "#f4e9d8", shadows=False),
        part("Hatch", "cylinder", [0, 1.84, 1.5], [0.6, 0.04, 0.6], CRIMSON_DARK),
        # Bed: olive floor and rails; the canvas cover over the back half.
        part("Bed", "box", [0, 0.88, -0.75], [1.95, 0.16, 2.95], OLIVE_DARK),
        part("RailL", "box", [-0.95, 1.12, -0.75], [0.06, 0.34, 2.95], OLIVE),
        part("RailR", "box", [0.95, 1.12, -0.75], [0.06, 0.34, 2.95], OLIVE),
        part("Tailgate", "box", [0, 1.12, -2.2], [1.95, 0.34, 0.06], OLIVE),
        part("Cover", "box", [0, 1.5, -1.4], [1.95, 0.9, 1.6], OLIVE),
        part("CoverTop", "cylinder", [0, 1.95, -1.4], [1.95, 0.8, 0.6], OLIVE, rot=[90, 0, 0]),
        part("CoverBand", "box", [0, 1.5, -0.95], [1.98, 0.92, 0.1], OLIVE_DARK, shadows=False),
        part("Exhaust", "cylinder", [0.98, 1.55, 1.0], [0.12, 0.45, 0.12], "#2a2727"),
    ] + cargo() + wheels())
    rider = enemy_rider("Truck/Seat")
    if rider:
        body["children"].append(empty("Seat", [0, 1.72, 1.5], children=[rider]))
    return body


def truck_clips():
    spin = []
    for i in range(len(WHEEL_ROWS)):
        for side in "LR":
            spin.append({"path": f"Truck/Wheel_{i}{side}", "property": "rotation",
                         "keys": [[0, 0, 0, 0], [SPIN / 2, 180, 0, 0], [SPIN, 360, 0, 0]]})
    # The load rocks a little on the road.
    rock = {"path": "Truck/Cover", "property": "position",
            "keys": [[0, 0, 1.5, -1.4], [SPIN / 2, 0, 1.53, -1.4], [SPIN, 0, 1.5, -1.4]]}
    return [{"name": "SupplyTruck_Drive", "wrapMode": "Loop", "length": SPIN, "curves": spin + [rock]}]


def supply_truck():
    return {
        "_comment": "Supply truck, written by tools/gen_vehicles.py. Faces +Z; about 2 x 2 x 4.5; drives its route.",
        "name": "SupplyTruck", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": health_and_body([2.0, 1.9, 4.5], [0, 0.95, 0]) + [
            {"type": "EnemyVehicle", "vehicle": "Truck", "endOfPathInstruction": "Loop",
             "tankCharacter": "Truck/Seat/Rider", "characterFace": "Truck/Seat/Rider"},
            animation(truck_clips(), default="SupplyTruck_Drive"),
        ],
        "children": [truck_body()],
    }


# ---------------------------------------------------------------------------------------
# Prison
# ---------------------------------------------------------------------------------------
CONCRETE = "#8f939a"
CONCRETE_DARK = "#6b6f76"
BARS = "#3b3d44"
ROOF = "#8e231f"
UNIFORM = "#3f7a3a"  # the player's crew
SKIN = "#f1c9a0"
BAND = "#ffd23a"

BASE_TOP = 0.4
CAGE_HALF = 1.45
CAGE_HEIGHT = 2.2
CAPTIVES = [(-0.6, 0.25), (0.55, 0.35), (0.0, -0.55)]  # (x, z) on the base
IDLE_LEN = 1.6
CHEER_LEN = 0.6


def bars():
    nodes = []
    mid = BASE_TOP + CAGE_HEIGHT / 2
    steps = [-CAGE_HALF + i * (2 * CAGE_HALF / 6) for i in range(7)]
    for i, s in enumerate(steps):
        for side, pos in (("N", [s, mid, CAGE_HALF]), ("S", [s, mid, -CAGE_HALF])):
            nodes.append(part(f"Bar{side}{i}", "cylinder", pos, [0.1, CAGE_HEIGHT / 2, 0.1], BARS))
        if 0 < i < 6:
            for side, pos in (("E", [CAGE_HALF, mid, s]), ("W", [-CAGE_HALF, mid, s])):
                nodes.append(part(f"Bar{side}{i}", "cylinder", pos, [0.1, CAGE_HEIGHT / 2, 0.1], BARS))
    for y, name in ((BASE_TOP + 0.08, "RailLow"), (BASE_TOP + CAGE_HEIGHT - 0.05, "RailHigh")):
        nodes.append(part(name + "N", "box", [0, y, CAGE_HALF], [2 * CAGE_HALF + 0.1, 0.1, 0.1], BARS))
        nodes.append(part(name + "S", "box", [0, y, -CAGE_HALF], [2 * CAGE_HALF + 0.1, 0.1, 0.1], BARS))
        nodes.append(part(name + "E", "box", [CAGE_HALF, y, 0], [0.1, 0.1, 2 * CAGE_HALF + 0.1], BARS))
        nodes.append(part(name + "W", "box", [-CAGE_HALF, y, 0], [0.1, 0.1, 2 * CAGE_HALF + 0.1], BARS))
    return nodes


def cage():
    roof_y = BASE_TOP + CAGE_HEIGHT + 0.1
    return empty("Cage", [0, 0, 0], children=bars() + [
        part("Roof", "box", [0, roof_y, 0], [2 * CAGE_HALF + 0.5, 0.2, 2 * CAGE_HALF + 0.5], ROOF),
        part("RoofCap", "box", [0, roof_y + 0.2, 0], [2 * CAGE_HALF - 0.4, 0.2, 2 * CAGE_HALF - 0.4], "#6e1b18"),
        part("Lamp", "sphere", [0, roof_y + 0.42, 0], [0.3, 0.3, 0.3], "#ff5a3a", emissive=1.0, shadows=False),
        part("Lock", "box", [0.5, BASE_TOP + 1.0, CAGE_HALF + 0.08], [0.3, 0.36, 0.12], "#d9a521"),
    ])


def captive(i, x, z):
    # Stands on the base; arms hang from shoulder pivots so the cheer can raise them.
    return empty(f"Captive_{i}", [x, BASE_TOP, z], rot=[0, 180 if z < 0 else 0, 0], children=[
        part("Legs", "box", [0, 0.28, 0], [0.34, 0.56, 0.22], "#35402a"),
        part("Torso", "capsule", [0, 0.8, 0], [0.46, 0.34, 0.32], UNIFORM),
        part("Head", "sphere", [0, 1.3, 0], [0.4, 0.4, 0.4], SKIN, children=[
            part("Band", "cylinder", [0, 0.25, 0], [1.05, 0.12, 1.05], BAND, shadows=False),
            part("EyeL", "box", [-0.17, 0.05, 0.45], [0.12, 0.14, 0.06], "#1e1e22", shadows=False),
            part("EyeR", "box", [0.17, 0.05, 0.45], [0.12, 0.14, 0.06], "#1e1e22", shadows=False),
        ]),
        empty("ArmL", [-0.3, 1.02, 0], children=[part("Arm", "capsule", [0, -0.25, 0], [0.14, 0.25, 0.14], UNIFORM)]),
        empty("ArmR", [0.3, 1.02, 0], children=[part("Arm", "capsule", [0, -0.25, 0], [0.14, 0.25, 0.14], UNIFORM)]),
    ])


def captive_clips():
    idle, cheer = [], []
    for i, (x, z) in enumerate(CAPTIVES):
        path = f"Captive_{i}"
        turn = 180 if z < 0 else 0
        phase = i * 0.3
        # Idle: a slow sway from side to side, feet on the base, arms down.
        idle.append({"path": path, "property": "rotation",
                     "keys": [[0, 0, turn, 0], [IDLE_LEN / 4 + phase / 4, 0, turn, 6],
                              [3 * IDLE_LEN / 4 - phase / 4, 0, turn, -6], [IDLE_LEN, 0, turn, 0]]})
        idle.append({"path": path, "property": "position", "keys": [[0, x, BASE_TOP, z], [IDLE_LEN, x, BASE_TOP, z]]})
        for arm in ("ArmL", "ArmR"):
            idle.append({"path": f"{path}/{arm}", "property": "rotation", "keys": [[0, 0, 0, 0], [IDLE_LEN, 0, 0, 0]]})
        # Victory: hop and wave both arms over the head, each a little out of step.
        top = BASE_TOP + 0.45
        cheer.append({"path": path, "property": "position",
                      "keys": [[0, x, BASE_TOP, z], [CHEER_LEN / 2, x, top, z], [CHEER_LEN, x, BASE_TOP, z]]})
        cheer.append({"path": path, "property": "rotation", "keys": [[0, 0, turn, 0], [CHEER_LEN, 0, turn + 360, 0]]}
                     if i == 2 else
                     {"path": path, "property": "rotation", "keys": [[0, 0, turn, 0], [CHEER_LEN, 0, turn, 0]]})
        cheer.append({"path": f"{path}/ArmL", "property": "rotation",
                      "keys": [[0, 0, 0, -150], [CHEER_LEN / 2, 0, 0, -170], [CHEER_LEN, 0, 0, -150]]})
        cheer.append({"path": f"{path}/ArmR", "property": "rotation",
                      "keys": [[0, 0, 0, 150], [CHEER_LEN / 2, 0, 0, 170], [CHEER_LEN, 0, 0, 150]]})
    return [
        {"name": "Prison_Idle", "wrapMode": "Loop", "length": IDLE_LEN, "curves": idle},
        {"name": "Prison_Victory", "wrapMode": "Loop", "length": CHEER_LEN, "curves": cheer},
    ]


def prison():
    captives = empty("Captives", [0, 0, 0], components=[
        animation(captive_clips(), default="Prison_Idle"),
        {"type": "Animator", "parameters": [{"name": "Idle", "value": True}, {"name": "Victory"}],
         "bindings": [{"parameter": "Idle", "whenTrue": "Prison_Idle"},
                      {"parameter": "Victory", "whenTrue": "Prison_Victory"}]},
    ], children=[captive(i, x, z) for i, (x, z) in enumerate(CAPTIVES)])
    size = [2 * CAGE_HALF + 0.3, BASE_TOP + CAGE_HEIGHT + 0.3, 2 * CAGE_HALF + 0.3]
    center = [0, size[1] / 2, 0]
    body = empty("Prison", [0, 0, 0], components=solid(size, center), children=[
        part("Base", "box", [0, BASE_TOP / 2, 0], [2 * CAGE_HALF + 0.6, BASE_TOP, 2 * CAGE_HALF + 0.6], CONCRETE),
        part("Step", "box", [0, 0.1, CAGE_HALF + 0.5], [1.2, 0.2, 0.4], CONCRETE_DARK),
        part("Stripe", "box", [0, BASE_TOP - 0.06, CAGE_HALF + 0.31], [2 * CAGE_HALF + 0.6, 0.1, 0.02], "#f2c230",
             shadows=False),
        cage(),
        captives,
    ])
    return {
        "_comment": "Prison, written by tools/gen_vehicles.py. A barred cage about 3.5 wide and 3 tall holding three captives.",
        "name": "Prison", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": health_and_body(size, center) + [
            {"type": "EnemyPrison", "prison": "Prison", "cage": "Prison/Cage"},
        ],
        "children": [body],
    }


TEMPLATES = {
    "SupplyTruck": supply_truck,
    "Prison": prison,
}


def main():
    for name, make in TEMPLATES.items():
        write_template(ROOT / f"{name}.json", make())


if __name__ == "__main__":
    sys.exit(main())
