#!/usr/bin/env python3
"""Writes the enemy templates (assets/Resources/Prefab/Enemy/*.json).

Three ground enemies built from primitives, each with its own silhouette so they read from
the high game camera and never look like the player's blue tank:
  EnemyTank    crimson tank with a diamond turret and a long barrel; patrols and chases
  CannonTower  tall concrete tower with a twin-barrelled red head; never moves
  EnemyRobot   upright plum-and-steel walker with an arm cannon; holds its post
Also the enemy shell, the explosion and the floating info widget (level, health bar,
drop preview, respawn countdown). Run it again after changing a model below.
"""
import functools
import json
import sys
from pathlib import Path

import content_gen
from content_gen import empty, image, part, rect, write_template

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Enemy"

# Layer 15 holds ragdoll parts; 14 blocks fire; enemies stay on the default layer so every
# bullet mask and the player's range sensor find them.
ENEMY_LAYER = 0

# A turret's line-of-fire check casts its ray from 1.5 below the turret's pivot; pivots sit
# that much above the height the ray should run at (over the ground, under the top of the
# lowest scenery, about 1.2). Models whose visible turret is lower hang it below the pivot.
FIRE_RAY_DROP = 1.5
FIRE_RAY_HEIGHT = 0.5
TURRET_PIVOT_Y = FIRE_RAY_DROP + FIRE_RAY_HEIGHT


def hung(pos, hang):
    """A position under a raised turret pivot, `hang` below where it would sit."""
    return [pos[0], round(pos[1] + hang, 4), pos[2]]


def flash(name, pos):
    # A muzzle flash: shown for a few frames by the fire clip.
    return part(name, "sphere", pos, [0.55, 0.55, 0.7], "#ffd45a", emissive=1.0, active=False, shadows=False)


def recoil_curve(path, rest, back):
    x, y, z = rest
    return {"path": path, "property": "position",
            "keys": [[0, x, y, z], [0.06, x, y, z - back], [0.3, x, y, z]]}


def flash_curve(path):
    return {"path": path, "property": "active", "keys": [[0, 1], [0.09, 0]]}


def health_and_body(collider_size, collider_center):
    """Root parts shared by every enemy.

    The root carries a slightly larger trigger: the player's range sensor and the bullets
    find the enemy through it, and it stays while the enemy is down, so a dead enemy stays
    listed in the player's range as the targeting expects. The solid body that blocks the
    player's tank sits on the visible model and disappears with it.
    """
    sx, sy, sz = collider_size
    return [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [sx + 0.4, sy + 0.2, sz + 0.4], "center": collider_center},
        {"type": "TankHealth", "m_ExplosionPrefab": "Prefab/Enemy/EnemyExplosion"},
        # Hits flash the model warm white for a moment.
        {"type": "HitFlash", "color": "#fff4e0", "strength": 0.65, "duration": 0.1},
    ]


def solid(collider_size, collider_center):
    return [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": collider_size, "center": collider_center}]


def animation(clips, default=None):
    c = {"type": "Animation", "clips": clips, "playAutomatically": default is not None}
    if default:
        c["clip"] = default
    return c


# ---------------------------------------------------------------------------------------
# Enemy tank
# ---------------------------------------------------------------------------------------
TANK_RED = "#d23b34"
TANK_DARK = "#8e231f"
TANK_TRACK = "#3b3434"
TANK_STRIPE = "#f4e9d8"


PLAYER_TANK = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Tank" / "Tank_1_1LV.json"
RECOLOUR = {"#3f7a3a": "#3a3336", "#ffd23a": "#d23b34"}  # the crew's green uniform turns dark, its band red


def enemy_rider(seat_path):
    """The crew figure of the player's first tank in the enemy's colours: the same faces
    and ragdoll parts, so enemy riders react to hits and shots the same way."""
    def find(node, name):
        if node.get("name") == name:
            return node
        for c in node.get("children", []):
            found = find(c, name)
            if found:
                return found
        return None

    def recolour(node):
        for c in node.get("components", []):
            if c.get("type") == "MeshRenderer" and c.get("color") in RECOLOUR:
                c["color"] = RECOLOUR[c["color"]]
            if c.get("type") == "CharacterFace":
                for info in c.get("faceInfos", []):
                    info["faceList"] = [seat_path + "/Rider/" + f.split("/Rider/", 1)[1] for f in info["faceList"]]
        for ch in node.get("children", []):
            recolour(ch)

    rider = find(json.loads(PLAYER_TANK.read_text()), "Rider")
    if rider is None:
        return None
    rider = json.loads(json.dumps(rider))
    recolour(rider)
    return rider


def enemy_tank():
    hang = 0.98 - TURRET_PIVOT_Y  # the visible turret sits on the hull at 0.98
    barrel_rest = hung([0, 0.22, 1.0], hang)
    turret = empty("Turret", [0, TURRET_PIVOT_Y, -0.1], components=[
        {"type": "TankTurret", "bullet": "Prefab/Enemy/EnemyBullet", "m_FireTransform": "Tank/Turret/Muzzle",
         "m_CurrentLaunchForce": 16}],
        children=[
            part("TurretBody", "box", [0, 0.2, 0], [0.95, 0.42, 0.95], TANK_RED, rot=[0, 45, 0]),
            part("Hatch", "cylinder", [0, 0.43, -0.1], [0.5, 0.04, 0.5], TANK_DARK),
            part("Barrel", "cylinder", barrel_rest, [0.2, 0.75, 0.2], "#3d3a3a", rot=[90, 0, 0]),
            part("MuzzleBrake", "box", [0, 0.22, 1.72], [0.32, 0.22, 0.18], "#2a2727"),
            empty("Muzzle", [0, 0.22, 1.9]),
            flash("Flash", [0, 0.22, 1.95]),
            part("Antenna", "cylinder", [0.3, 0.8, -0.35], [0.04, 0.45, 0.04], "#2a2727"),
            part("Pennant", "box", [0.42, 1.12, -0.35], [0.24, 0.14, 0.02], "#ffcf3a", shadows=False),
        ])
    rider = enemy_rider("Tank/Turret/Seat")
    if rider:
        turret["children"].append(empty("Seat", [0, 0.45, -0.1], children=[rider]))
    for node in turret["children"]:
        if node["name"] != "Barrel":  # built at its rest position already
            node["position"] = hung(node["position"], hang)
    body = empty("Tank", [0, 0, 0], components=solid([1.8, 1.2, 2.5], [0, 0.6, 0]), children=[
        part("Hull", "box", [0, 0.6, 0], [1.7, 0.5, 2.1], TANK_RED),
        part("HullFront", "box", [0, 0.58, 1.1], [1.6, 0.32, 0.5], TANK_DARK, rot=[-30, 0, 0]),
        part("Stripe", "box", [0, 0.86, 0.55], [1.72, 0.04, 0.28], TANK_STRIPE, shadows=False),
        part("HullBack", "box", [0, 0.68, -1.1], [1.5, 0.34, 0.22], TANK_DARK),
        part("TrackL", "box", [-0.98, 0.36, 0], [0.44, 0.62, 2.45], TANK_TRACK),
        part("TrackR", "box", [0.98, 0.36, 0], [0.44, 0.62, 2.45], TANK_TRACK),
        part("SkirtL", "box", [-1.0, 0.62, 0], [0.5, 0.16, 2.3], TANK_DARK),
        part("SkirtR", "box", [1.0, 0.62, 0], [0.5, 0.16, 2.3], TANK_DARK),
        part("Exhaust", "cylinder", [0.55, 0.9, -1.05], [0.16, 0.18, 0.16], "#2a2727"),
        turret,
    ])
    clips = [
        {"name": "Tank_1_1LV_Attack", "wrapMode": "Once", "length": 0.45,
         "curves": [recoil_curve("Tank/Turret/Barrel", barrel_rest, 0.3), flash_curve("Tank/Turret/Flash")],
         "events": [{"time": 0.02, "function": "EndEvent", "arg": "Fire"}]},
        # The recoil alone, without a shot (the turret plays the attack clip above).
        {"name": "TankFire", "wrapMode": "Once", "length": 0.45,
         "curves": [recoil_curve("Tank/Turret/Barrel", barrel_rest, 0.3)]},
        {"name": "Tank_1_1LV_Move", "wrapMode": "Loop", "length": 0.4,
         "curves": [{"path": "Tank/Hull", "property": "position",
                     "keys": [[0, 0, 0.6, 0], [0.2, 0, 0.64, 0], [0.4, 0, 0.6, 0]]}]},
    ]
    root = {
        "_comment": "Enemy tank, written by tools/gen_enemies.py. Faces +Z; about 2 m wide and 3 m long.",
        "name": "EnemyTank", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": health_and_body([1.8, 1.2, 2.5], [0, 0.6, 0]) + [
            {"type": "Enemy", "tank": "Tank"},
            {"type": "EnemyAi", "attackRange": 7},
            {"type": "NavAgent", "maxSpeed": 2.5, "maxAcceleration": 10, "rotationSpeed": 220,
             "endReachedDistance": 0.5, "radius": 1.1, "height": 1.4},
            animation(clips),
            {"type": "AniEvent"},
        ],
        "children": [body],
    }
    return root


# ---------------------------------------------------------------------------------------
# Cannon tower (facility turret)
# ---------------------------------------------------------------------------------------
CONCRETE = "#8f939a"
CONCRETE_DARK = "#6b6f76"
TOWER_RED = "#c8322c"


def cannon_tower():
    left_rest = [-0.32, 0.05, 0.85]
    right_rest = [0.32, 0.05, 0.85]
    head = empty("Turret", [0, 2.45, 0], components=[
        {"type": "TankTurret", "bullet": "Prefab/Enemy/EnemyBullet",
         "tr_FireList": ["Tower/Turret/MuzzleL"], "tr_FireListB": ["Tower/Turret/MuzzleR"],
         "m_CurrentLaunchForce": 15}],
        children=[
            part("Head", "box", [0, 0.05, 0], [1.5, 0.7, 1.4], TOWER_RED),
            part("HeadRoof", "box", [0, 0.45, -0.1], [1.1, 0.14, 1.0], "#8e201c"),
            part("Visor", "box", [0, 0.16, 0.71], [1.2, 0.16, 0.04], "#1e1e22", shadows=False),
            part("BarrelL", "cylinder", left_rest, [0.22, 0.65, 0.22], "#35353a", rot=[90, 0, 0]),
            part("BarrelR", "cylinder", right_rest, [0.22, 0.65, 0.22], "#35353a", rot=[90, 0, 0]),
            empty("MuzzleL", [-0.32, 0.05, 1.65]),
            empty("MuzzleR", [0.32, 0.05, 1.65]),
            flash("FlashL", [-0.32, 0.05, 1.7]),
            flash("FlashR", [0.32, 0.05, 1.7]),
        ])
    body = empty("Tower", [0, 0, 0], components=solid([2.4, 3.0, 2.4], [0, 1.5, 0]), children=[
        part("Base", "cylinder", [0, 0.35, 0], [2.6, 0.35, 2.6], CONCRETE_DARK),
        part("Pillar", "cylinder", [0, 1.3, 0], [1.7, 0.8, 1.7], CONCRETE),
        part("BandA", "cylinder", [0, 1.0, 0], [1.78, 0.08, 1.78], "#f2c230", shadows=False),
        part("BandB", "cylinder", [0, 1.6, 0], [1.78, 0.08, 1.78], "#2b2b2b", shadows=False),
        part("Collar", "cylinder", [0, 2.12, 0], [2.0, 0.12, 2.0], CONCRETE_DARK),
        head,
    ])
    clips = [
        {"name": "CannonTowerFire", "wrapMode": "Once", "length": 0.5,
         "curves": [recoil_curve("Tower/Turret/BarrelL", left_rest, 0.35),
                    recoil_curve("Tower/Turret/BarrelR", right_rest, 0.35),
                    flash_curve("Tower/Turret/FlashL"), flash_curve("Tower/Turret/FlashR")],
         "events": [{"time": 0.02, "function": "FireEndEvent", "arg": 0}]},
    ]
    return {
        "_comment": "Cannon tower, written by tools/gen_enemies.py. A fixed gun about 3 m tall; fires both barrels at once.",
        "name": "CannonTower", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": health_and_body([2.4, 3.0, 2.4], [0, 1.5, 0]) + [
            {"type": "Enemy", "tank": "Tower"},
            animation(clips),
            {"type": "AniEvent"},
        ],
        "children": [body],
    }


# ---------------------------------------------------------------------------------------
# Robot
# ---------------------------------------------------------------------------------------
PLUM = "#8c3f8f"
PLUM_DARK = "#5e2862"
STEEL = "#9aa1ab"


def enemy_robot():
    hang = 1.5 - TURRET_PIVOT_Y  # the chest sits on the hips at 1.5
    gun_rest = hung([0.62, 0.0, 0.45], hang)
    upper = empty("Upper", [0, TURRET_PIVOT_Y, 0], components=[
        {"type": "TankTurret", "bullet": "Prefab/Enemy/EnemyBullet", "m_FireTransform": "Robot/Upper/Muzzle",
         "m_CurrentLaunchForce": 14}],
        children=[
            part("Chest", "box", [0, 0.2, 0], [1.0, 0.8, 0.65], PLUM),
            part("ChestPlate", "box", [0, 0.25, 0.34], [0.6, 0.45, 0.04], STEEL),
            part("Head", "sphere", [0, 0.85, 0.02], [0.55, 0.5, 0.55], STEEL),
            part("Eye", "box", [0, 0.88, 0.27], [0.36, 0.1, 0.06], "#ff4a3a", emissive=1.0, shadows=False),
            part("Antenna", "cylinder", [0, 1.2, 0], [0.05, 0.22, 0.05], "#2a2a2e"),
            part("AntennaTip", "sphere", [0, 1.45, 0], [0.14, 0.14, 0.14], "#ff4a3a", emissive=1.0, shadows=False),
            part("ShoulderL", "sphere", [-0.62, 0.45, 0], [0.38, 0.38, 0.38], PLUM_DARK),
            part("ShoulderR", "sphere", [0.62, 0.45, 0], [0.38, 0.38, 0.38], PLUM_DARK),
            part("ArmL", "capsule", [-0.66, 0.05, 0.05], [0.26, 0.4, 0.26], STEEL),
            part("Gun", "cylinder", gun_rest, [0.3, 0.55, 0.3], "#35353a", rot=[90, 0, 0]),
            part("GunTip", "cylinder", [0.62, 0.0, 1.0], [0.2, 0.08, 0.2], "#1e1e22", rot=[90, 0, 0]),
            empty("Muzzle", [0.62, 0.0, 1.15]),
            flash("Flash", [0.62, 0.0, 1.2]),
        ])
    for node in upper["children"]:
        if node["name"] != "Gun":  # built at its rest position already
            node["position"] = hung(node["position"], hang)
    body = empty("Robot", [0, 0, 0], components=solid([1.4, 2.6, 1.0], [0, 1.3, 0]), children=[
        part("FootL", "box", [-0.32, 0.1, 0.08], [0.38, 0.2, 0.62], PLUM_DARK),
        part("FootR", "box", [0.32, 0.1, 0.08], [0.38, 0.2, 0.62], PLUM_DARK),
        part("LegL", "cylinder", [-0.32, 0.6, 0], [0.24, 0.42, 0.24], STEEL),
        part("LegR", "cylinder", [0.32, 0.6, 0], [0.24, 0.42, 0.24], STEEL),
        part("Hips", "box", [0, 1.1, 0], [0.8, 0.28, 0.5], PLUM_DARK),
        upper,
    ])
    clips = [
        {"name": "EnemyRobot_Fire", "wrapMode": "Once", "length": 0.5,
         "curves": [recoil_curve("Robot/Upper/Gun", gun_rest, 0.25), flash_curve("Robot/Upper/Flash"),
                    {"path": "Robot/Upper", "property": "rotation",
                     "keys": [[0, 0, 0, 0], [0.06, -8, 0, 0], [0.35, 0, 0, 0]]}],
         "events": [{"time": 0.02, "function": "EndEvent", "arg": "Fire"}]},
        {"name": "EnemyRobot_Idle", "wrapMode": "Loop", "length": 1.6,
         "curves": [{"path": "Robot/Hips", "property": "position",
                     "keys": [[0, 0, 1.1, 0], [0.8, 0, 1.06, 0], [1.6, 0, 1.1, 0]]}]},
    ]
    return {
        "_comment": "Robot, written by tools/gen_enemies.py. An upright walker about 3 m tall with an arm cannon.",
        "name": "EnemyRobot", "tag": "Enemy", "layer": ENEMY_LAYER,
        "components": health_and_body([1.4, 2.6, 1.0], [0, 1.3, 0]) + [
            {"type": "Enemy", "tank": "Robot"},
            animation(clips, default="EnemyRobot_Idle"),
            {"type": "AniEvent"},
        ],
        "children": [body],
    }


# ---------------------------------------------------------------------------------------
# Shell and explosion
# ---------------------------------------------------------------------------------------
def enemy_bullet():
    return {
        "_comment": "Enemy shell, written by tools/gen_enemies.py. A glowing orange ball; bursts on the player's tank.",
        "name": "EnemyBullet",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 0.1},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
            {"type": "Bullet", "m_MaxLifeTime": 2.5, "m_ExplosionRadius": 1.5, "m_ExplosionParticles": "Burst"},
            # Enemy fire is heard a little softer than the player's own, so the tank's guns lead.
            {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.3},
        ],
        "children": [
            part("Shell", "sphere", [0, 0, 0], [0.42, 0.42, 0.42], "#ff7a1f", emissive=0.9, shadows=False),
            part("Glow", "sphere", [0, 0, -0.25], [0.3, 0.3, 0.5], "#ffd26b", emissive=1.0, shadows=False),
            {"name": "Burst", "active": False, "components": [
                {"type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
                 "startLifetime": [0.25, 0.45], "startSpeed": [2, 5], "startSize": [0.3, 0.6],
                 "startColor": ["#ffd34d", "#ff6a1a"], "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 14}], "shape": "Sphere", "radius": 0.2,
                 "sizeOverLifetime": [[0, 1], [1, 0.2]], "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]},
                {"type": "AudioSource", "clip": "explosion", "playOnAwake": False, "volume": 0.3}]},
        ],
    }


def explosion():
    return {
        "_comment": "Enemy explosion, written by tools/gen_enemies.py: a fireball burst, dark smoke and the boom.",
        "name": "EnemyExplosion",
        "components": [
            {"type": "ParticleSystem", "duration": 1.2, "looping": False, "playOnAwake": False,
             "startLifetime": [0.4, 0.8], "startSpeed": [3, 8], "startSize": [0.6, 1.4],
             "startColor": ["#ffe066", "#ff5a1f"], "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 30, "countMax": 40}], "shape": "Sphere", "radius": 0.6,
             "gravityModifier": -0.1, "sizeOverLifetime": [[0, 0.6], [0.3, 1], [1, 0.1]],
             "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sortingOrder": 1},
            {"type": "AudioSource", "clip": "explosion", "playOnAwake": False, "volume": 0.8},
        ],
        "children": [
            {"name": "Smoke", "position": [0, 0.6, 0], "components": [
                {"type": "ParticleSystem", "duration": 1.2, "looping": False, "playOnAwake": True,
                 "startDelay": 0.1, "startLifetime": [0.8, 1.2], "startSpeed": [1, 2.5], "startSize": [1.0, 1.8],
                 "startColor": ["#4a4642", "#2b2826"], "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 12}], "shape": "Sphere", "radius": 0.8,
                 "gravityModifier": -0.15, "sizeOverLifetime": [[0, 0.5], [1, 1.3]],
                 "colorOverLifetime": [[0, "#ffffffd0"], [1, "#ffffff00"]]}]},
        ],
    }


# ---------------------------------------------------------------------------------------
# Info widget
# ---------------------------------------------------------------------------------------
text = functools.partial(content_gen.text, outline_color="#1b1b1f")

# The owner puts the widget 620 (tank), 590 (tower) or 530 (robot) units below the enemy's
# point on the canvas; the visible group sits this far above the widget's own origin so the
# bar lands just over the model.
INFO_HEIGHT = 760
SLOTS = 2


def enemy_info():
    slots = []
    for i in range(SLOTS):
        slots.append(rect(f"Slot_{i}", [i * 124 - (SLOTS - 1) * 62, 0], [116, 50],
                          components=[image("#ffffffe0", "Sprites/UI/Panel", sliced=True)], active=False, children=[
                              rect("Icon", [-30, 0], [40, 40], components=[image("#ffffff")]),
                              rect("Amount", [20, 0], [64, 44], components=[text("0", 30, align="MiddleLeft")]),
                          ]))
    fill = rect("Fill", [0, 0], [0, 0], anchor=[[0, 0], [1, 1]],
                components=[image("#ffffff", "Prefab/Enemy/Sprites/Bar_Fill_Enemy", sliced=True)])
    bar = rect("HpBar", [24, 0], [220, 38], components=[image("#ffffff", "Sprites/UI/Bar_Bg", sliced=True), {
        "type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "fillRect": "Info/HpBar/FillArea/Fill"}],
        children=[rect("FillArea", [0, 0], [-4, -4], anchor=[[0, 0], [1, 1]], children=[fill])])
    level = rect("Level", [-118, 0], [60, 60], components=[image("#1b1b1f", "Sprites/UI/Circle")], children=[
        rect("Disc", [0, 0], [50, 50], components=[image("#f2c230", "Sprites/UI/Circle")]),
        rect("LvText", [0, 0], [56, 56], components=[text("1", 36)])])
    info = rect("Info", [0, INFO_HEIGHT], [320, 170], children=[
        bar, level,
        rect("DropItem", [0, 54], [260, 54], active=False, children=slots),
        rect("RespawnTime", [0, 0], [280, 60], active=False, components=[text("0 sec", 40, color="#ffe27a")]),
    ])
    return {
        "_comment": "Floating enemy widget, written by tools/gen_enemies.py: level badge, health bar, drop preview, countdown.",
        "name": "UIEnemyInfo",
        "components": [
            {"type": "RectTransform", "sizeDelta": [10, 10]},
            {"type": "UIEnemyInfo", "info": "Info", "level": "Info/Level", "lvText": "Info/Level/LvText",
             "hp": "Info/HpBar", "respawnTime": "Info/RespawnTime", "dropItem": "Info/DropItem",
             "dropItems": [f"Info/DropItem/Slot_{i}" for i in range(SLOTS)],
             "dropItemIcons": [f"Info/DropItem/Slot_{i}/Icon" for i in range(SLOTS)],
             "dropItemTexts": [f"Info/DropItem/Slot_{i}/Amount" for i in range(SLOTS)]},
        ],
        "children": [info],
    }


TEMPLATES = {
    "EnemyTank": enemy_tank,
    "CannonTower": cannon_tower,
    "EnemyRobot": enemy_robot,
    "EnemyBullet": enemy_bullet,
    "EnemyExplosion": explosion,
    "UIEnemyInfo": enemy_info,
}


def main():
    for name, make in TEMPLATES.items():
        write_template(ROOT / f"{name}.json", make())


if __name__ == "__main__":
    sys.exit(main())
