#!/usr/bin/env python3
"""Writes the player's tank and what it fires (assets/Resources/Prefab/{Tank,Bullet,Effect}).

The player's tank is bright blue with sunny yellow trim, so it never reads as one of the
red enemies from the high camera. Each tank level of stage 1 is its own model and looks
stronger than the one before:
  Lv1  small hull, round turret, one short gun
  Lv2  longer hull with side plates, a bigger turret, one long gun with a muzzle brake
  Lv3  twin guns on a wide turret, armoured skirts
  Lv4  four guns (two volleys of a pair), heavy plates, a roof machine gun
  Lv5  heavy hull with a twin gun and two missile pods that loft curved shots
Every model has its fire and move clips (with the fire events at the shot frames), the range
ring with its open and fold clips, and a rider whose faces follow its mood and who falls out
as a ragdoll when the tank is destroyed.

Stages 2 and 3 start afresh at tank level 1 with heavier lines of their own, still in the
team colours, each level again stronger-looking than the one before:
  stage 2  wide hulls with road wheels, a turret bustle and spaced front armour; twin guns
           from Lv1 up to four guns, then a twin heavy gun with three-tube pods
  stage 3  the heaviest hulls with full side skirts and a ram; twin long guns from Lv1 up
           to six guns in three volleys, then a twin heavy gun with three-tube pods
Run it again after changing a model below.
"""
import sys
from pathlib import Path

from content_gen import empty, part, write_template

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab"

RANGE_RADIUS = 9.0    # reach of the turret's target choice
# The turret's line-of-fire check casts its ray from 1.5 below the turret's pivot, so the
# pivot sits that much above the height the ray should run at: over the ground, under the
# top of every rock, crate, tree and fence (the lowest scenery stands about 1.2 tall).
# The visible turret hangs below its pivot at the height the hull gives it.
FIRE_RAY_DROP = 1.5
FIRE_RAY_HEIGHT = 0.5
TURRET_PIVOT_Y = FIRE_RAY_DROP + FIRE_RAY_HEIGHT
TEAM = "#2f8cf0"
TEAM_DARK = "#1d5fae"
TRIM = "#ffd23a"
TRACK = "#2e3440"
STEEL = "#4a5360"
GUN = "#39404a"


def flash(name, pos, size=0.6):
    return part(name, "sphere", pos, [size, size, size * 1.3], "#fff0a0", emissive=1.0, active=False, shadows=False)


def recoil(path, rest, back, t0=0.0):
    x, y, z = rest
    return {"path": path, "property": "position",
            "keys": [[t0, x, y, z], [t0 + 0.05, x, y, z - back], [t0 + 0.28, x, y, z]]}


def blink(path, t0):
    return {"path": path, "property": "active", "keys": [[0, 0], [t0, 1], [t0 + 0.08, 0]]}


# ---------------------------------------------------------------------------------------
# Rider: a little commander in the hatch, with faces and ragdoll parts
# ---------------------------------------------------------------------------------------
FACES = {
    # mood: list of variants, each a list of (name, mesh, pos, scale, colour)
    "Idle": [[("EyeL", "sphere", [-0.07, 0.03, 0.15], [0.06, 0.06, 0.03], "#1b1b1f"),
              ("EyeR", "sphere", [0.07, 0.03, 0.15], [0.06, 0.06, 0.03], "#1b1b1f"),
              ("Mouth", "box", [0, -0.07, 0.15], [0.1, 0.02, 0.02], "#7a2b22")]],
    "LookTarget": [[("BrowL", "box", [-0.07, 0.09, 0.15], [0.09, 0.02, 0.02], "#1b1b1f"),
                    ("BrowR", "box", [0.07, 0.09, 0.15], [0.09, 0.02, 0.02], "#1b1b1f"),
                    ("EyeL", "sphere", [-0.07, 0.03, 0.15], [0.05, 0.04, 0.03], "#1b1b1f"),
                    ("EyeR", "sphere", [0.07, 0.03, 0.15], [0.05, 0.04, 0.03], "#1b1b1f"),
                    ("Mouth", "box", [0, -0.07, 0.15], [0.08, 0.02, 0.02], "#7a2b22")]],
    "Attack": [[("EyeL", "box", [-0.07, 0.03, 0.15], [0.08, 0.03, 0.03], "#1b1b1f"),
                ("EyeR", "box", [0.07, 0.03, 0.15], [0.08, 0.03, 0.03], "#1b1b1f"),
                ("Mouth", "sphere", [0, -0.08, 0.15], [0.1, 0.07, 0.03], "#b3261e")],
               [("EyeL", "box", [-0.07, 0.04, 0.15], [0.08, 0.025, 0.03], "#1b1b1f"),
                ("EyeR", "box", [0.07, 0.04, 0.15], [0.08, 0.025, 0.03], "#1b1b1f"),
                ("Mouth", "box", [0, -0.08, 0.15], [0.13, 0.05, 0.02], "#ffffff")]],
    "Damage": [[("EyeL", "box", [-0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, 25]),
                ("EyeR", "box", [0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, -25]),
                ("Mouth", "sphere", [0, -0.08, 0.15], [0.06, 0.06, 0.03], "#1b1b1f")]],
    "Dead": [[("EyeL", "box", [-0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, 45]),
              ("EyeL2", "box", [-0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, -45]),
              ("EyeR", "box", [0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, 45]),
              ("EyeR2", "box", [0.07, 0.03, 0.15], [0.08, 0.02, 0.03], "#1b1b1f", [0, 0, -45]),
              ("Mouth", "box", [0, -0.08, 0.15], [0.1, 0.02, 0.02], "#1b1b1f")]],
}


def rider(prefix):
    """The rider sits in the turret hatch; `prefix` is its path from the model's root."""
    faces, face_infos = [], []
    for mood, variants in FACES.items():
        paths = []
        for v, pieces in enumerate(variants):
            name = f"Face_{mood}_{v}"
            kids = []
            for p in pieces:
                n, mesh, pos, scale, colour = p[:5]
                kids.append(part(n, mesh, pos, scale, colour, rot=p[5] if len(p) > 5 else None, shadows=False))
            faces.append(empty(name, [0, 0, 0], children=kids, active=False))
            paths.append(f"{prefix}/Body/Head/{name}")
        face_infos.append({"faceType": mood, "faceList": paths})

    def rag(name, mesh, pos, scale, colour, collider, children=None):
        node = part(name, mesh, pos, scale, colour, children=children, components=[
            {"type": "Rigidbody", "mass": 0.2, "isKinematic": True, "useGravity": False}, collider])
        return node

    head = rag("Head", "sphere", [0, 0.42, 0], [0.36, 0.36, 0.36], "#f2c7a0",
               {"type": "SphereCollider", "radius": 0.5, "enabled": False},
               children=[part("Helmet", "sphere", [0, 0.12, -0.02], [1.08, 0.6, 1.08], "#3f7a3a"),
                         part("HelmetBand", "box", [0, 0.02, 0], [1.1, 0.12, 1.1], TRIM, shadows=False)] + faces)
    body = empty("Body", [0, 0, 0], components=[{"type": "Animator"}], children=[
        rag("Torso", "capsule", [0, 0.12, 0], [0.34, 0.22, 0.3], "#3f7a3a",
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "enabled": False}),
        head,
        rag("ArmL", "capsule", [-0.22, 0.18, 0.04], [0.1, 0.14, 0.1], "#3f7a3a",
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "enabled": False}),
        rag("ArmR", "capsule", [0.22, 0.18, 0.04], [0.1, 0.14, 0.1], "#3f7a3a",
            {"type": "CapsuleCollider", "radius": 0.5, "height": 2, "enabled": False}),
    ])
    node = empty("Rider", [0, 0, 0], components=[
        {"type": "TankCharacter"},
        {"type": "CharacterFace", "faceInfos": face_infos},
    ], children=[body])
    return node


# ---------------------------------------------------------------------------------------
# Range ring
# ---------------------------------------------------------------------------------------
def range_ring():
    d = RANGE_RADIUS * 2
    ring = empty("Ring", [0, 0.04, 0], children=[
        # Flat: the disc covers much of the screen, and lit per pixel it looks no different.
        part("Disc", "cylinder", [0, 0, 0], [d, 0.01, d], "#7fd0ff38", shadows=False, flat=True),
        part("Edge", "cylinder", [0, 0.005, 0], [d + 0.3, 0.008, d + 0.3], "#bfe8ff50", shadows=False, flat=True),
    ] + [part(f"Tick_{i}", "box", [RANGE_RADIUS * x, 0.02, RANGE_RADIUS * z], [0.5, 0.02, 0.5], "#e6f6ffb0",
              rot=[0, 45, 0], shadows=False) for i, (x, z) in enumerate([(1, 0), (-1, 0), (0, 1), (0, -1)])])
    clips = [
        # "Off" opens the ring (a target came into reach) and "On" folds it away.
        {"name": "Tank_Range_Off_01", "wrapMode": "ClampForever", "length": 0.25,
         "curves": [{"path": "Ring", "property": "scale", "keys": [[0, 0.2], [0.18, 1.05], [0.25, 1]]},
                    {"path": "Ring", "property": "active", "keys": [[0, 1]]}]},
        {"name": "Tank_Range_On_01", "wrapMode": "ClampForever", "length": 0.2,
         "curves": [{"path": "Ring", "property": "scale", "keys": [[0, 1], [0.2, 0.1]]},
                    {"path": "Ring", "property": "active", "keys": [[0, 1], [0.2, 0]]}]},
    ]
    return empty("Range", [0, 0, 0], active=False, components=[
        {"type": "TankRange"},
        {"type": "Animation", "clips": clips, "playAutomatically": False},
    ], children=[ring])


def market_arrow(height):
    return empty("MarketArrow", [0, height, 0], components=[{"type": "TankTargetArrow"}], children=[
        # One mesh: the arrow shows and hides its single renderer.
        part("Arrow", "cone", [0, 0, 1.6], [0.6, 0.9, 0.35], "#ffe14d", rot=[90, 0, 0], emissive=0.6, shadows=False)])


# ---------------------------------------------------------------------------------------
# Tank models, one per level
# ---------------------------------------------------------------------------------------
class LevelModel:
    def __init__(self, level, hull, turret_size, guns, plates, pods=0, mg=False, volleys=1, stage=1,
                 road_wheels=0, bustle=False, front_armour=0, skirts=False, ram=False):
        self.stage = stage
        self.level = level
        self.hull = hull                # (width, height, length)
        self.turret_size = turret_size  # (width, height, length)
        self.guns = guns                # list of (x, barrel length, barrel radius)
        self.plates = plates
        self.pods = pods                # missile tubes per side (curved shots)
        self.mg = mg
        self.volleys = volleys          # fire events per attack clip (guns split over them)
        self.road_wheels = road_wheels  # wheels shown along each track
        self.bustle = bustle            # storage box behind the turret
        self.front_armour = front_armour  # spaced plates stacked on the glacis
        self.skirts = skirts            # full-length side skirts over the tracks
        self.ram = ram                  # a wedge ram on the nose


LEVEL_MODELS = [
    LevelModel(1, (1.5, 0.45, 2.0), (0.85, 0.4, 0.85), [(0, 0.7, 0.18)], plates=0),
    LevelModel(2, (1.7, 0.5, 2.3), (1.05, 0.45, 1.05), [(0, 1.0, 0.22)], plates=1),
    LevelModel(3, (1.9, 0.55, 2.5), (1.3, 0.48, 1.15), [(-0.24, 1.0, 0.2), (0.24, 1.0, 0.2)], plates=2),
    LevelModel(4, (2.1, 0.6, 2.7), (1.5, 0.52, 1.25),
         [(-0.42, 1.05, 0.19), (-0.16, 1.15, 0.19), (0.16, 1.15, 0.19), (0.42, 1.05, 0.19)], plates=3, mg=True,
         volleys=2),
    LevelModel(5, (2.3, 0.66, 2.9), (1.6, 0.56, 1.35), [(-0.22, 1.25, 0.24), (0.22, 1.25, 0.24)], plates=3, pods=2,
         mg=True, volleys=2),
]


def guns(xs, length, radius):
    return [(x, length, radius) for x in xs]


STAGE_2_MODELS = [
    LevelModel(1, (1.9, 0.52, 2.4), (1.15, 0.46, 1.1), guns((-0.18, 0.18), 0.95, 0.18), plates=1, stage=2,
               road_wheels=4, volleys=1),
    LevelModel(2, (2.05, 0.56, 2.6), (1.3, 0.5, 1.2), guns((-0.22, 0.22), 1.15, 0.2), plates=2, stage=2,
               road_wheels=4, bustle=True),
    LevelModel(3, (2.2, 0.6, 2.75), (1.45, 0.52, 1.25), guns((-0.36, 0, 0.36), 1.15, 0.19), plates=2, stage=2,
               road_wheels=5, bustle=True, front_armour=1),
    LevelModel(4, (2.35, 0.64, 2.9), (1.6, 0.56, 1.35), guns((-0.5, -0.18, 0.18, 0.5), 1.2, 0.2), plates=3,
               mg=True, volleys=2, stage=2, road_wheels=5, bustle=True, front_armour=2),
    LevelModel(5, (2.45, 0.7, 3.05), (1.7, 0.6, 1.45), guns((-0.24, 0.24), 1.4, 0.27), plates=3, pods=3, mg=True,
               volleys=2, stage=2, road_wheels=6, bustle=True, front_armour=2),
]

STAGE_3_MODELS = [
    LevelModel(1, (2.1, 0.56, 2.6), (1.3, 0.5, 1.2), guns((-0.2, 0.2), 1.2, 0.2), plates=2, stage=3,
               road_wheels=5, skirts=True),
    LevelModel(2, (2.2, 0.6, 2.75), (1.45, 0.54, 1.3), guns((-0.38, 0, 0.38), 1.25, 0.2), plates=2, stage=3,
               road_wheels=5, skirts=True, bustle=True),
    LevelModel(3, (2.3, 0.64, 2.9), (1.6, 0.56, 1.4), guns((-0.54, -0.18, 0.18, 0.54), 1.3, 0.2), plates=3,
               volleys=2, stage=3, road_wheels=6, skirts=True, bustle=True, front_armour=1),
    LevelModel(4, (2.45, 0.68, 3.05), (1.75, 0.6, 1.5), guns((-0.6, -0.36, -0.12, 0.12, 0.36, 0.6), 1.3, 0.18),
               plates=3, mg=True, volleys=3, stage=3, road_wheels=6, skirts=True, bustle=True, front_armour=2,
               ram=True),
    LevelModel(5, (2.6, 0.74, 3.2), (1.85, 0.64, 1.6), guns((-0.28, 0.28), 1.55, 0.3), plates=3, pods=3, mg=True,
               volleys=2, stage=3, road_wheels=7, skirts=True, bustle=True, front_armour=3, ram=True),
]

MODELS = LEVEL_MODELS + STAGE_2_MODELS + STAGE_3_MODELS


def heavy_parts(s, w, h, l, hull_y):
    """The extra hull parts of the later stages' lines."""
    kids = []
    for k in range(s.road_wheels):
        z = -l / 2 + 0.3 + k * (l - 0.6) / max(1, s.road_wheels - 1)
        for side, sx in (("L", -1), ("R", 1)):
            kids.append(part(f"Road{side}_{k}", "cylinder", [sx * (w / 2 + 0.43), 0.26, z], [0.42, 0.05, 0.42],
                             STEEL, rot=[0, 0, 90]))
    if s.skirts:
        for side, sx in (("L", -1), ("R", 1)):
            kids.append(part(f"Skirt{side}", "box", [sx * (w / 2 + 0.46), 0.48, 0], [0.08, 0.36, l + 0.1], TEAM_DARK))
            kids.append(part(f"SkirtTrim{side}", "box", [sx * (w / 2 + 0.47), 0.67, 0], [0.09, 0.05, l + 0.12], TRIM,
                             shadows=False))
    for k in range(s.front_armour):
        kids.append(part(f"Glacis_{k}", "box", [0, hull_y + 0.02 + k * 0.1, l / 2 + 0.3 + k * 0.06],
                         [w * (0.8 - k * 0.12), 0.1, 0.28], TEAM_DARK if k % 2 == 0 else TRIM, rot=[-30, 0, 0]))
    if s.ram:
        # A dozer-like plate sloped back over the tracks' front.
        kids.append(part("Ram", "box", [0, 0.38, l / 2 + 0.42], [w + 0.7, 0.55, 0.16], STEEL, rot=[-35, 0, 0]))
        kids.append(part("RamEdge", "box", [0, 0.16, l / 2 + 0.56], [w + 0.7, 0.08, 0.12], TRIM, shadows=False))
    return kids


def tank_model(s):
    w, h, l = s.hull
    tw, th, tl = s.turret_size
    name = f"Tank_{s.stage}_{s.level}LV"
    hull_y = 0.3 + h / 2
    turret_y = 0.3 + h + th / 2 - 0.05
    top = turret_y + th / 2
    gun_y = 0.05
    children = [
        part("TrackL", "box", [-(w / 2 + 0.2), 0.3, 0], [0.42, 0.6, l + 0.2], TRACK),
        part("TrackR", "box", [w / 2 + 0.2, 0.3, 0], [0.42, 0.6, l + 0.2], TRACK),
        part("WheelsL", "cylinder", [-(w / 2 + 0.42), 0.28, 0], [0.5, 0.04, 0.5], STEEL, rot=[0, 0, 90]),
        part("WheelsR", "cylinder", [w / 2 + 0.42, 0.28, 0], [0.5, 0.04, 0.5], STEEL, rot=[0, 0, 90]),
        part("Hull", "box", [0, hull_y, 0], [w, h, l], TEAM),
        part("HullFront", "box", [0, hull_y - 0.02, l / 2 + 0.08], [w - 0.1, h * 0.7, 0.45], TEAM_DARK, rot=[-30, 0, 0]),
        part("Stripe", "box", [0, hull_y + h / 2 + 0.01, l / 2 - 0.35], [w + 0.02, 0.03, 0.22], TRIM, shadows=False),
        part("HullBack", "box", [0, hull_y + 0.05, -l / 2 - 0.05], [w - 0.2, h * 0.7, 0.2], TEAM_DARK),
        part("Exhaust", "cylinder", [w / 2 - 0.3, hull_y + h / 2 + 0.1, -l / 2 + 0.2], [0.16, 0.2, 0.16], GUN),
    ]
    for i in range(s.plates):
        # Side armour, one more row per level.
        y = hull_y - 0.05 + i * 0.12
        children.append(part(f"PlateL_{i}", "box", [-(w / 2 + 0.22), y + 0.3, 0.1 - i * 0.15],
                             [0.5, 0.1, l * (0.85 - i * 0.12)], TEAM_DARK))
        children.append(part(f"PlateR_{i}", "box", [w / 2 + 0.22, y + 0.3, 0.1 - i * 0.15],
                             [0.5, 0.1, l * (0.85 - i * 0.12)], TEAM_DARK))
    children += heavy_parts(s, w, h, l, hull_y)
    if s.level >= 4:
        children.append(part("FrontPlate", "box", [0, hull_y + h / 2 - 0.05, l / 2 + 0.25], [w * 0.9, 0.12, 0.3], TRIM))

    turret_path = "Turret"
    tkids = [
        part("TurretBody", "cylinder" if s.level <= 2 and s.stage == 1 else "box", [0, 0, -0.05], [tw, th if s.level <= 2 else th, tl],
             TEAM),
        part("TurretRim", "cylinder", [0, th / 2, -0.05], [tw * 0.92, 0.06, tl * 0.92], TRIM, shadows=False),
        part("Hatch", "cylinder", [0.0, th / 2 + 0.04, -0.25], [0.42, 0.05, 0.42], TEAM_DARK),
        empty("Seat", [0, th / 2 + 0.05, -0.25], children=[rider(f"{turret_path}/Seat/Rider")]),
    ]
    if s.bustle:
        tkids.append(part("Bustle", "box", [0, 0.02, -tl / 2 - 0.22], [tw * 0.8, th * 0.75, 0.45], TEAM_DARK))
        tkids.append(part("BustleRack", "box", [0, th * 0.42, -tl / 2 - 0.22], [tw * 0.82, 0.05, 0.48], TRIM,
                          shadows=False))
    fire_list, fire_list_b, path_list = [], [], []
    attack_curves, attack_events = [], []
    gun_count = len(s.guns)
    per_volley = max(1, gun_count // s.volleys)
    shot_times = [0.05 + v * 0.2 for v in range(s.volleys)]
    for g, (x, length, radius) in enumerate(s.guns):
        rest = [x, gun_y, tl / 2 + length / 2 - 0.1]
        tkids.append(part(f"Barrel_{g}", "cylinder", rest, [radius, length / 2, radius], GUN, rot=[90, 0, 0]))
        muzzle_z = tl / 2 + length - 0.05
        if s.level >= 2:
            tkids.append(part(f"Brake_{g}", "box", [x, gun_y, muzzle_z - 0.05], [radius * 1.6, radius * 1.2, 0.18], STEEL))
        tkids.append(empty(f"Muzzle_{g}", [x, gun_y, muzzle_z + 0.1]))
        tkids.append(flash(f"Flash_{g}", [x, gun_y, muzzle_z + 0.25], 0.45 + radius))
        if s.pods == 0:
            t0 = shot_times[min(g // per_volley, s.volleys - 1)]
            attack_curves.append(recoil(f"{turret_path}/Barrel_{g}", rest, 0.25, t0))
            attack_curves.append(blink(f"{turret_path}/Flash_{g}", t0))
    if s.pods == 0:
        # Indexed volleys: pair (A, B) number i fires on event i; a lone gun fires on its own.
        if gun_count == 1:
            attack_events.append({"time": shot_times[0], "function": "EndEvent", "arg": "Fire"})
        else:
            for v in range(s.volleys):
                guns = list(range(v * per_volley, (v + 1) * per_volley))
                fire_list.append(f"{turret_path}/Muzzle_{guns[0]}")
                fire_list_b.append(f"{turret_path}/Muzzle_{guns[-1]}")
                attack_events.append({"time": shot_times[v], "function": "FireEndEvent", "arg": v})
    else:
        # Missile pods loft curved shots; the main gun's recoil and flash go with them.
        for side, sx in (("L", -1), ("R", 1)):
            pod = [sx * (tw / 2 + 0.25), 0.15, -0.1]
            tkids.append(part(f"Pod{side}", "box", pod, [0.4, 0.4, 0.8], STEEL, children=[
                part(f"Tube_{k}", "cylinder", [0, 0.15 - k * 0.3, 0.5], [0.32, 0.05, 0.32], "#1f2329", rot=[90, 0, 0])
                for k in range(s.pods)]))
            for k in range(s.pods):
                launch = [pod[0], pod[1] + 0.06 - k * 0.12, pod[2] + 0.5]
                tkids.append(empty(f"Launch{side}_{k}", launch))
                tkids.append(flash(f"LaunchFlash{side}_{k}", [launch[0], launch[1], launch[2] + 0.1], 0.4))
        for k in range(s.pods):
            for side in ("L", "R"):
                path_list.append(f"{turret_path}/Launch{side}_{k}")
        for i, launch in enumerate(path_list):
            t0 = 0.05 + i * 0.1
            attack_events.append({"time": t0, "function": "FireEndEvent", "arg": i})
            attack_curves.append(blink(launch.replace("/Launch", "/LaunchFlash"), t0))
    if s.mg:
        tkids.append(part("MgMount", "box", [tw / 2 - 0.25, th / 2 + 0.12, 0.1], [0.2, 0.16, 0.2], STEEL))
        tkids.append(part("MgGun", "cylinder", [tw / 2 - 0.25, th / 2 + 0.14, 0.45], [0.06, 0.3, 0.06], GUN,
                          rot=[90, 0, 0]))

    turret_comp = {"type": "TankTurret", "bullet": "Prefab/Bullet/PlayerBullet",
                   "m_FireTransform": f"{turret_path}/Muzzle_0", "m_CurrentLaunchForce": 24,
                   "damageCount": max(1, len(path_list) if path_list else (2 * len(fire_list) if fire_list else 1))}
    if fire_list:
        turret_comp["tr_FireList"] = fire_list
        turret_comp["tr_FireListB"] = fire_list_b
    if path_list:
        turret_comp["tr_FirePathList"] = path_list
        turret_comp["firePath"] = "Prefab/Bullet/FirePath"
        turret_comp["bullet"] = "Prefab/Bullet/PlayerMissile"
    # The pivot stands above the visible turret (see TURRET_PIVOT_Y): its parts and the
    # barrels' recoil keys move down by the difference.
    hang = turret_y - TURRET_PIVOT_Y
    for node in tkids:
        node["position"] = [node["position"][0], round(node["position"][1] + hang, 4), node["position"][2]]
    for c in attack_curves:
        if c["property"] == "position":
            c["keys"] = [[k[0], k[1], round(k[2] + hang, 4), k[3]] for k in c["keys"]]
    children.append(empty("Turret", [0, TURRET_PIVOT_Y, 0], components=[turret_comp], children=tkids))
    children.append(range_ring())
    children.append(market_arrow(top + 1.6))

    attack_len = max(0.45, (attack_events[-1]["time"] if attack_events else 0) + 0.3)
    clips = [
        {"name": f"Tank_{s.stage}_{s.level}LV_Attack", "wrapMode": "Once", "length": round(attack_len, 2),
         "curves": attack_curves, "events": attack_events},
        {"name": f"Tank_{s.stage}_{s.level}LV_Move", "wrapMode": "Loop", "length": 0.36,
         "curves": [{"path": "Hull", "property": "position",
                     "keys": [[0, 0, hull_y, 0], [0.18, 0, hull_y + 0.035, 0], [0.36, 0, hull_y, 0]]},
                    {"path": "Turret", "property": "position",
                     "keys": [[0, 0, TURRET_PIVOT_Y, 0], [0.18, 0, TURRET_PIVOT_Y + 0.035, 0],
                              [0.36, 0, TURRET_PIVOT_Y, 0]]}]},
    ]
    return {
        "_comment": f"Player's tank, stage {s.stage} level {s.level}, written by tools/gen_player_tank.py. Faces +Z.",
        "name": name,
        "components": [
            {"type": "Animation", "clips": clips, "playAutomatically": False},
            {"type": "AniEvent"},
            {"type": "CapsuleCollider", "center": [0, 0.75, 0], "radius": round(w / 2 + 0.3, 2),
             "height": round(l + 0.5, 2), "direction": 2},
        ],
        "children": children,
    }


# ---------------------------------------------------------------------------------------
# The tank root placed by every stage
# ---------------------------------------------------------------------------------------
def player_tank():
    level_up = empty("LevelUpEffect", [0, 0.2, 0], active=False, components=[
        {"type": "ParticleSystem", "duration": 1.2, "looping": False, "playOnAwake": True,
         "startLifetime": [0.6, 1.0], "startSpeed": [2, 4], "startSize": [0.25, 0.5],
         "startColor": ["#fff3a0", "#ffd23a"], "rateOverTime": 40, "shape": "Cone", "angle": 15, "radius": 1.4,
         "gravityModifier": -0.2, "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sortingOrder": 1},
        {"type": "AudioSource", "clip": "levelup", "playOnAwake": True, "volume": 0.7}],
        rot=[-90, 0, 0])
    buff = empty("BuffEffect", [0, 0.1, 0], active=False, children=[
        part("Aura", "cylinder", [0, 0, 0], [3.2, 0.02, 3.2], "#8affc880", emissive=0.8, shadows=False, flat=True),
        empty("Sparks", [0, 0, 0], rot=[-90, 0, 0], components=[
            {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
             "startLifetime": [0.5, 0.9], "startSpeed": [1, 2], "startSize": [0.12, 0.25],
             "startColor": ["#b6ffd9", "#4dff9a"], "rateOverTime": 14, "shape": "Cone", "angle": 5,
             "radius": 1.3, "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]}]),
    ])
    return {
        "_comment": "The player's tank as a stage places it, written by tools/gen_player_tank.py. The model for the "
                    "saved tank level is built under it at set-up; its capsule becomes the body's.",
        "name": "PlayerTank",
        "tag": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 5, "useGravity": False, "isKinematic": True, "drag": 8,
             "constraints": 58},
            {"type": "TankHealth", "m_ExplosionPrefab": "Prefab/Effect/PlayerExplosion"},
            # Hits flash the tank red-white for a moment, so the player sees being shot.
            {"type": "HitFlash", "color": "#ffd0c8", "strength": 0.55, "duration": 0.1},
            {"type": "Player", "hpRecovery": 2, "hpRecoveryTimeA": 1, "hpRecoveryTimeB": 0.3,
             "levelUpEffect": "LevelUpEffect", "buffEffect": "BuffEffect"},
            {"type": "TankMovement"},
        ],
        "children": [
            empty("RangeSensor", [0, 0.5, 0], components=[
                {"type": "SphereCollider", "isTrigger": True, "radius": RANGE_RADIUS},
                {"type": "PlayerCheckRange"}]),
            empty("PickupSensor", [0, 0.5, 0], tag="PlayerCheckCol", components=[
                {"type": "SphereCollider", "isTrigger": True, "radius": 2.2}]),
            empty("Dust", [0, 0.15, -1.3], rot=[-160, 0, 0], components=[
                {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
                 "startLifetime": [0.3, 0.6], "startSpeed": [0.5, 1.2], "startSize": [0.2, 0.45],
                 "startColor": ["#d9c9a8a0", "#bba88480"], "rateOverTime": 8, "shape": "Cone", "angle": 30,
                 "radius": 0.6, "sizeOverLifetime": [[0, 0.6], [1, 1.4]],
                 "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]}]),
            # The drone's follow point: above and behind the hull, left of the turret.
            empty("DronePoint", [-1.5, 2.8, -1.2], tag="Drone"),
            level_up,
            buff,
        ],
    }


# ---------------------------------------------------------------------------------------
# Shots and effects
# ---------------------------------------------------------------------------------------
def burst(colours, count=16):
    return {"name": "Burst", "active": False, "components": [
        {"type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
         "startLifetime": [0.25, 0.45], "startSpeed": [2, 6], "startSize": [0.3, 0.7],
         "startColor": colours, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": "Sphere",
         "radius": 0.2, "sizeOverLifetime": [[0, 1], [1, 0.2]],
         "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sortingOrder": 1},
        {"type": "AudioSource", "clip": "explosion", "playOnAwake": False, "volume": 0.35}]}


def player_bullet():
    return {
        "_comment": "The player's shell, written by tools/gen_player_tank.py: a bright cyan bolt with a yellow core.",
        "name": "PlayerBullet",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 0.1},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.4},
            {"type": "Bullet", "m_MaxLifeTime": 2, "m_ExplosionRadius": 1.6, "m_ExplosionParticles": "Burst"},
            {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.45},
        ],
        "children": [
            part("Core", "sphere", [0, 0, 0], [0.34, 0.34, 0.5], "#fff6a8", emissive=1.0, shadows=False),
            part("Glow", "sphere", [0, 0, -0.2], [0.5, 0.5, 0.9], "#59d8ff90", emissive=1.0, shadows=False),
            burst(["#bff3ff", "#39b8ff"]),
        ],
    }


def player_missile():
    return {
        "_comment": "Missile of the level-5 pods, written by tools/gen_player_tank.py; carried along a curved path.",
        "name": "PlayerMissile",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "isKinematic": True, "mass": 0.1},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
            {"type": "Bullet", "m_MaxLifeTime": 3, "m_ExplosionRadius": 2.2, "m_ExplosionParticles": "Burst"},
            {"type": "PathFollower", "speed": 16, "endOfPathMode": "Stop"},
            {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.3},
        ],
        "children": [
            part("Body", "capsule", [0, 0, 0], [0.22, 0.3, 0.22], "#f4f4f4", rot=[90, 0, 0]),
            part("Tip", "cone", [0, 0, 0.32], [0.22, 0.14, 0.22], "#ff5a36", rot=[90, 0, 0]),
            part("Flame", "sphere", [0, 0, -0.38], [0.22, 0.22, 0.4], "#ffb347", emissive=1.0, shadows=False),
            burst(["#ffe48a", "#ff7a2a"], 22),
        ],
    }


def fire_path():
    return {
        "_comment": "Curved-shot builder, written by tools/gen_player_tank.py: the shot rises over the start, "
                    "bends through the middle points and lands on the target (the last point is moved there).",
        "name": "FirePath",
        "components": [{"type": "FirePath", "waypoints": ["", "P1", "P2", "P3"]}],
        "children": [empty("P1", [0, 3.0, 2.5]), empty("P2", [0, 3.6, 6.0]), empty("P3", [0, 0, 9.0])],
    }


def player_explosion():
    return {
        "_comment": "The player's tank blowing up, written by tools/gen_player_tank.py: a blue-white flash, "
                    "fireball, smoke and the boom.",
        "name": "PlayerExplosion",
        "components": [
            {"type": "ParticleSystem", "duration": 1.4, "looping": False, "playOnAwake": False,
             "startLifetime": [0.5, 0.9], "startSpeed": [3, 9], "startSize": [0.7, 1.6],
             "startColor": ["#fff1a8", "#ff6a22"], "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 36, "countMax": 46}], "shape": "Sphere", "radius": 0.8,
             "gravityModifier": -0.1, "sizeOverLifetime": [[0, 0.6], [0.3, 1], [1, 0.1]],
             "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sortingOrder": 1},
            {"type": "AudioSource", "clip": "explosion", "playOnAwake": False, "volume": 0.9},
        ],
        "children": [
            {"name": "Smoke", "position": [0, 0.6, 0], "components": [
                {"type": "ParticleSystem", "duration": 1.4, "looping": False, "playOnAwake": True,
                 "startDelay": 0.1, "startLifetime": [0.9, 1.4], "startSpeed": [1, 2.5], "startSize": [1.0, 2.0],
                 "startColor": ["#4a4642", "#2b2826"], "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 14}], "shape": "Sphere", "radius": 0.9,
                 "gravityModifier": -0.15, "sizeOverLifetime": [[0, 0.5], [1, 1.3]],
                 "colorOverLifetime": [[0, "#ffffffd0"], [1, "#ffffff00"]]}]},
            {"name": "Sparks", "components": [
                {"type": "ParticleSystem", "duration": 0.8, "looping": False, "playOnAwake": True,
                 "startLifetime": [0.3, 0.6], "startSpeed": [6, 11], "startSize": [0.15, 0.3],
                 "startColor": ["#bfe9ff", "#ffffff"], "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 20}], "shape": "Sphere", "radius": 0.4,
                 "gravityModifier": 0.6, "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]}]},
        ],
    }


def targeting():
    corners = []
    for i, (x, z, r) in enumerate([(1, 1, 45), (-1, 1, -45), (-1, -1, 45), (1, -1, -45)]):
        corners.append(part(f"Corner_{i}", "box", [1.3 * x, 0, 1.3 * z], [0.9, 0.06, 0.22], "#ff3b30", rot=[0, r, 0],
                            emissive=0.8, shadows=False))
    return {
        "_comment": "Marker under the turret's target, written by tools/gen_player_tank.py: four red brackets that spin.",
        "name": "Targeting",
        "components": [{"type": "Animation", "clip": "Targeting_Spin", "playAutomatically": True, "clips": [
            {"name": "Targeting_Spin", "wrapMode": "Loop", "length": 2.0,
             "curves": [{"path": "Brackets", "property": "rotation", "keys": [[0, 0, 0, 0], [2.0, 0, 360, 0]]},
                        {"path": "Brackets", "property": "scale", "keys": [[0, 1], [1.0, 0.85], [2.0, 1]]}]}]}],
        "children": [empty("Brackets", [0, 0.08, 0], children=corners + [
            part("Dot", "cylinder", [0, 0, 0], [0.5, 0.02, 0.5], "#ff3b30a0", emissive=0.8, shadows=False)])],
    }


def write(folder, name, doc):
    write_template(ASSETS / folder / f"{name}.json", doc)


def main():
    write("Tank", "PlayerTank", player_tank())
    for s in MODELS:
        write("Tank", f"Tank_{s.stage}_{s.level}LV", tank_model(s))
    write("Bullet", "PlayerBullet", player_bullet())
    write("Bullet", "PlayerMissile", player_missile())
    write("Bullet", "FirePath", fire_path())
    write("Effect", "PlayerExplosion", player_explosion())
    write("Effect", "Targeting", targeting())


if __name__ == "__main__":
    sys.exit(main())
