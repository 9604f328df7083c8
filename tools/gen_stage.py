#!/usr/bin/env python3
"""Writes the stage templates (assets/Resources/Prefab/Stage/Stage_N.json) and the play
scene's stage list.

A stage is laid out along +Z from the start point at the origin: four areas, each opened
by the radar, separated by striped walls. Scenery on layer 14 breaks the line of fire and
is an obstacle for the navigation mesh. Each stage has its own ground, scenery and
outskirts (PALETTES): 1 Greenfield meadow, 2 Dust Canyon, 3 Frost Ridge.

Before anything is written, every quest of every stage is checked against the layout: the
targets a quest asks for must stand in areas that are open at that point of the chain
(check_quest_chain). A table change that breaks this stops the run. Run it again after
changing the layout below or the quest table.
"""
import csv
import json
import random
import sys
from pathlib import Path

from content_gen import write_template

ASSETS = Path(__file__).resolve().parent.parent / "assets"
ROOT = ASSETS / "Resources" / "Prefab" / "Stage"
GAME_SCENE = ASSETS / "Resources" / "Scenes" / "game.json"
ENEMY_TABLE = ASSETS / "StreamingAssets" / "Table" / "Table_TankEnemy.csv"
QUEST_TABLE = ASSETS / "StreamingAssets" / "Table" / "Table_Quest.csv"
ITEM_TYPES = {"0": "None", "1": "Gold", "2": "Oil", "3": "Gem", "4": "Badge", "5": "Soldier", "6": "SupplyBox",
              "7": "DropItemBox", "8": "Key"}

# The boss of each stage. Bosses take their stats from their spawn point, not from the enemy
# table. Sized by the autopilot's balance runs (bench/balance_report.py): a boss is fought
# amid its area's enemies, which come back while it stands, so it is lighter than a lone
# target of the same length of fire would be.
BOSSES = {
    1: {"Id": 1, "bossType": "Shark", "level": 1, "group": 3, "x": -6, "z": 30,
        "abilityInfo": {"maxHp": 240, "damage": 3, "skillDamage": 15, "fireCount": 3, "fireSpeed": 0.4,
                        "fireDelayTime": 2.5, "skillDelayTime": 1.5, "respawnTime": 180, "hpRecovery": 1},
        "drops": [("Gold", 300), ("Oil", 30), ("Gem", 10)]},
    2: {"Id": 1, "bossType": "Bear", "level": 1, "group": 4, "x": 0, "z": 32,
        "abilityInfo": {"maxHp": 960, "damage": 10, "skillDamage": 50, "fireCount": 3, "fireSpeed": 0.4,
                        "fireDelayTime": 2.5, "skillDelayTime": 1.5, "respawnTime": 180, "hpRecovery": 2},
        "drops": [("Gold", 800), ("Oil", 70), ("Gem", 20)]},
    3: {"Id": 1, "bossType": "Trex", "level": 1, "group": 4, "x": 0, "z": 32,
        "abilityInfo": {"maxHp": 2200, "damage": 22, "skillDamage": 110, "fireCount": 4, "fireSpeed": 0.35,
                        "fireDelayTime": 2.5, "skillDelayTime": 1.5, "respawnTime": 180, "hpRecovery": 5},
        "drops": [("Gold", 2000), ("Oil", 160), ("Gem", 30)]},
}

# Towers and robots keep their marker's stats; each stage multiplies them as the enemy table
# does for tanks (about x2.4 a stage). One entry per stage, so a stage's balance is tuned on
# its own: stages 2 and 3 grow them less than the tanks (x1.8 hp / x1.4 damage, x4.5 / x3.0),
# as their first areas hold several of them beside the tanks and a tower fires in bursts,
# which wore a fresh tank down before its first upgrades.
MARKER_SCALE = {
    1: {"maxHp": 1.0, "damage": 1.0, "hpRecovery": 1.0},
    2: {"maxHp": 1.8, "damage": 1.4, "hpRecovery": 1.8},
    3: {"maxHp": 4.5, "damage": 3.0, "hpRecovery": 4.5},
}

SCENERY_LAYER = 14
HALF_WIDTH = 24.0
AREA_LENGTH = 40.0
AREAS = 4
START_Z = -16.0


def box(name, pos, size, color, layer=0, collider=True, nav=None, extra=None, shadows=True, rot=None):
    node = {"name": name, "position": pos, "scale": size, "layer": layer,
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": color, "castShadows": shadows}]}
    if rot:
        node["rotation"] = rot
    if collider:
        node["components"].append({"type": "BoxCollider", "size": [1, 1, 1]})
    if nav:
        node["components"].append({"type": "NavMeshSource", "area": nav})
    if extra:
        node["components"].extend(extra)
    return node


def mesh(name, kind, pos, scale, color, layer=0, rot=None, shadows=True):
    node = {"name": name, "position": pos, "scale": scale, "layer": layer,
            "components": [{"type": "MeshRenderer", "mesh": kind, "color": color}]}
    if not shadows:
        node["components"][0]["castShadows"] = False
    if rot:
        node["rotation"] = rot
    return node


# ---------------------------------------------------------------------------------------
# Scenery of the play area, one maker per kind; every maker draws its sizes from the
# layout's random stream, so a stage's layout stays the same run after run.
# ---------------------------------------------------------------------------------------
def rock(i, x, z, rnd, body="#8d8a86", top="#a19d98", cap=None):
    s = rnd.uniform(1.4, 2.6)
    kids = [mesh("Body", "sphere", [0, 0, 0], [s * 1.2, s * 0.9, s * 1.05], body, SCENERY_LAYER),
            mesh("Top", "sphere", [s * 0.2, s * 0.3, -s * 0.1], [s * 0.7, s * 0.5, s * 0.6], top, SCENERY_LAYER)]
    if cap:
        kids.append(mesh("Snow", "sphere", [s * 0.1, s * 0.4, -s * 0.05], [s * 0.8, s * 0.25, s * 0.7], cap,
                         SCENERY_LAYER))
    node = {"name": f"Rock_{i}", "position": [x, s * 0.45, z], "layer": SCENERY_LAYER,
            "rotation": [0, rnd.uniform(0, 360), 0],
            "components": [{"type": "BoxCollider", "size": [s * 1.1, s * 0.9, s]},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": kids}
    return node


def crate(i, x, z, rnd):
    s = rnd.uniform(1.2, 1.8)
    return {"name": f"Crate_{i}", "position": [x, s / 2, z], "layer": SCENERY_LAYER,
            "rotation": [0, rnd.choice([0, 15, 30, 45]), 0],
            "components": [{"type": "BoxCollider", "size": [s, s, s]}, {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Box", "box", [0, 0, 0], [s, s, s], "#b07a45", SCENERY_LAYER),
                mesh("BandA", "box", [0, 0, 0], [s * 1.02, s * 0.16, s * 1.02], "#7a4f2a", SCENERY_LAYER),
                mesh("BandB", "box", [0, 0, 0], [s * 0.16, s * 1.02, s * 1.02], "#7a4f2a", SCENERY_LAYER),
            ]}


def tree(i, x, z, rnd):
    h = rnd.uniform(3.0, 4.5)
    return {"name": f"Tree_{i}", "position": [x, 0, z], "layer": SCENERY_LAYER,
            "components": [{"type": "CapsuleCollider", "center": [0, h / 2, 0], "radius": 0.7, "height": h, "direction": 1},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Trunk", "cylinder", [0, 0.6, 0], [0.45, 1.2, 0.45], "#6b4a2f", SCENERY_LAYER),
                mesh("Crown", "cone", [0, 1.2 + h * 0.35, 0], [2.2, h * 0.7, 2.2], "#3f8f4a", SCENERY_LAYER),
                mesh("CrownTop", "cone", [0, 1.2 + h * 0.7, 0], [1.5, h * 0.45, 1.5], "#4fa85a", SCENERY_LAYER),
            ]}


def mesa(i, x, z, rnd):
    """A flat-topped red-rock block in layers, wider at the foot."""
    w = rnd.uniform(2.4, 3.8)
    h = rnd.uniform(2.0, 3.2)
    d = w * rnd.uniform(0.7, 0.95)
    return {"name": f"Mesa_{i}", "position": [x, 0, z], "layer": SCENERY_LAYER,
            "rotation": [0, round(rnd.uniform(0, 90), 1), 0],
            "components": [{"type": "BoxCollider", "center": [0, h / 2, 0], "size": [w, h, d]},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Foot", "box", [0, h * 0.2, 0], [w * 1.08, h * 0.4, d * 1.08], "#b5654a", SCENERY_LAYER),
                mesh("Body", "box", [0, h * 0.6, 0], [w * 0.92, h * 0.42, d * 0.9], "#c97a57", SCENERY_LAYER),
                mesh("Band", "box", [0, h * 0.41, 0], [w * 1.0, h * 0.05, d * 1.0], "#e3cc9b", SCENERY_LAYER),
                mesh("Cap", "box", [0, h * 0.9, 0], [w * 0.98, h * 0.2, d * 0.96], "#b5654a", SCENERY_LAYER),
            ]}


def cactus(i, x, z, rnd):
    """A saguaro: a tall stem with two raised arms."""
    h = rnd.uniform(2.4, 3.4)
    arm = rnd.uniform(0.35, 0.6)
    return {"name": f"Cactus_{i}", "position": [x, 0, z], "layer": SCENERY_LAYER,
            "rotation": [0, round(rnd.uniform(0, 360), 1), 0],
            "components": [{"type": "CapsuleCollider", "center": [0, h / 2, 0], "radius": 0.6, "height": h, "direction": 1},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Stem", "capsule", [0, h / 2, 0], [0.7, h / 2, 0.7], "#5f8f4e", SCENERY_LAYER),
                mesh("ArmL", "capsule", [-0.55, h * arm + 0.35, 0], [0.4, 0.45, 0.4], "#5f8f4e", SCENERY_LAYER),
                mesh("ArmLJoint", "capsule", [-0.3, h * arm, 0], [0.36, 0.3, 0.36], "#557f45", SCENERY_LAYER,
                     rot=[0, 0, 90]),
                mesh("ArmR", "capsule", [0.55, h * (arm + 0.15) + 0.35, 0], [0.36, 0.4, 0.36], "#5f8f4e",
                     SCENERY_LAYER),
                mesh("ArmRJoint", "capsule", [0.3, h * (arm + 0.15), 0], [0.32, 0.3, 0.32], "#557f45", SCENERY_LAYER,
                     rot=[0, 0, 90]),
            ]}


def shrub(i, x, z, rnd):
    """A dry bush: a few straw-brown balls, as tall as a tank's hull so it blocks fire."""
    s = rnd.uniform(1.3, 1.8)
    return {"name": f"Shrub_{i}", "position": [x, 0, z], "layer": SCENERY_LAYER,
            "components": [{"type": "BoxCollider", "center": [0, s * 0.45, 0], "size": [s * 1.3, s * 0.9, s * 1.2]},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("BallA", "sphere", [0, s * 0.45, 0], [s * 1.1, s * 0.9, s], "#a8925a", SCENERY_LAYER),
                mesh("BallB", "sphere", [s * 0.4, s * 0.35, s * 0.2], [s * 0.7, s * 0.7, s * 0.7], "#8f7a48",
                     SCENERY_LAYER),
                mesh("BallC", "sphere", [-s * 0.35, s * 0.3, -s * 0.25], [s * 0.6, s * 0.6, s * 0.6], "#b9a46c",
                     SCENERY_LAYER),
            ]}


def frost_rock(i, x, z, rnd):
    return rock(i, x, z, rnd, body="#7d8ea3", top="#91a1b4", cap="#f1f5f7")


def pine(i, x, z, rnd):
    """A dark pine in three tiers with snow on its tip."""
    h = rnd.uniform(3.4, 5.0)
    return {"name": f"Pine_{i}", "position": [x, 0, z], "layer": SCENERY_LAYER,
            "components": [{"type": "CapsuleCollider", "center": [0, h / 2, 0], "radius": 0.7, "height": h, "direction": 1},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Trunk", "cylinder", [0, 0.5, 0], [0.4, 1.0, 0.4], "#5a4634", SCENERY_LAYER),
                mesh("TierA", "cone", [0, 1.0 + h * 0.22, 0], [2.4, h * 0.45, 2.4], "#2f5d50", SCENERY_LAYER),
                mesh("TierB", "cone", [0, 1.0 + h * 0.48, 0], [1.8, h * 0.4, 1.8], "#376b5c", SCENERY_LAYER),
                mesh("TierC", "cone", [0, 1.0 + h * 0.72, 0], [1.1, h * 0.32, 1.1], "#2f5d50", SCENERY_LAYER),
                mesh("Snow", "cone", [0, 1.0 + h * 0.84, 0], [0.6, h * 0.14, 0.6], "#f1f5f7", SCENERY_LAYER),
            ]}


def ice_block(i, x, z, rnd):
    """Pale blue ice in a big block with a smaller one leaning on it."""
    s = rnd.uniform(1.4, 2.2)
    return {"name": f"Ice_{i}", "position": [x, s / 2, z], "layer": SCENERY_LAYER,
            "rotation": [0, round(rnd.uniform(0, 90), 1), 0],
            "components": [{"type": "BoxCollider", "size": [s * 1.3, s, s]}, {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Block", "box", [0, 0, 0], [s, s, s], "#a8d4e6", SCENERY_LAYER),
                mesh("Chip", "box", [s * 0.55, -s * 0.2, s * 0.1], [s * 0.55, s * 0.6, s * 0.55], "#c6e4f0",
                     SCENERY_LAYER, rot=[0, 0, 18]),
                mesh("Frost", "box", [0, s * 0.5, 0], [s * 1.02, s * 0.06, s * 1.02], "#f1f5f7", SCENERY_LAYER),
            ]}


def wall(name, z, group_no):
    stripes = []
    n = 12
    w = 2 * HALF_WIDTH / n
    for k in range(n):
        stripes.append(mesh(f"Stripe_{k}", "box", [-HALF_WIDTH + w * (k + 0.5), 0, 0], [w, 1.02, 1.06],
                            "#f2c230" if k % 2 == 0 else "#2b2b2b"))
    return {"name": name, "tag": "Wall", "position": [0, 1.0, z], "scale": [1, 2, 0.8],
            "components": [{"type": "BoxCollider", "size": [2 * HALF_WIDTH, 1, 1]}, {"type": "StageWall"},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": stripes}


# ---------------------------------------------------------------------------------------
# Far scenery of the outskirts: drawn only, so plain meshes without colliders
# ---------------------------------------------------------------------------------------
def far_tree(k, x, z, rnd):
    h = rnd.uniform(3.0, 5.5)
    return {"name": f"FarTree_{k}", "position": [x, 0, z], "children": [
        mesh("Trunk", "cylinder", [0, 0.6, 0], [0.45, 1.2, 0.45], "#6b4a2f"),
        mesh("Crown", "cone", [0, 1.2 + h * 0.35, 0], [2.2, h * 0.7, 2.2], "#3f8f4a"),
        mesh("CrownTop", "cone", [0, 1.2 + h * 0.7, 0], [1.5, h * 0.45, 1.5], "#4fa85a")]}


def far_rock(k, x, z, rnd, color="#8d8a86"):
    r = rnd.uniform(1.2, 3.0)
    return mesh(f"FarRock_{k}", "sphere", [x, r * 0.3, z], [r * 1.2, r * 0.8, r], color,
                rot=[0, round(rnd.uniform(0, 360), 1), 0])


def far_mesa(k, x, z, rnd):
    # Low enough that one just past the far end does not hide the last wall.
    w = rnd.uniform(4.0, 8.0)
    h = rnd.uniform(2.5, 4.5)
    return {"name": f"FarMesa_{k}", "position": [x, 0, z], "rotation": [0, round(rnd.uniform(0, 90), 1), 0],
            "children": [mesh("Foot", "box", [0, h * 0.25, 0], [w * 1.1, h * 0.5, w * 0.8], "#b5654a"),
                         mesh("Top", "box", [0, h * 0.72, 0], [w * 0.85, h * 0.45, w * 0.65], "#c97a57")]}


def far_cactus(k, x, z, rnd):
    h = rnd.uniform(2.2, 3.6)
    return {"name": f"FarCactus_{k}", "position": [x, 0, z], "children": [
        mesh("Stem", "capsule", [0, h / 2, 0], [0.7, h / 2, 0.7], "#5f8f4e"),
        mesh("Arm", "capsule", [0.5, h * 0.55, 0], [0.4, 0.45, 0.4], "#5f8f4e")]}


def far_pine(k, x, z, rnd):
    h = rnd.uniform(3.5, 6.0)
    return {"name": f"FarPine_{k}", "position": [x, 0, z], "children": [
        mesh("Trunk", "cylinder", [0, 0.5, 0], [0.4, 1.0, 0.4], "#5a4634"),
        mesh("TierA", "cone", [0, 1.0 + h * 0.25, 0], [2.4, h * 0.5, 2.4], "#2f5d50"),
        mesh("TierB", "cone", [0, 1.0 + h * 0.6, 0], [1.5, h * 0.45, 1.5], "#376b5c"),
        mesh("Snow", "cone", [0, 1.0 + h * 0.8, 0], [0.6, h * 0.15, 0.6], "#f1f5f7")]}


def far_ice(k, x, z, rnd):
    s = rnd.uniform(1.5, 3.0)
    return mesh(f"FarIce_{k}", "box", [x, s / 2, z], [s * 1.2, s, s], "#a8d4e6",
                rot=[0, round(rnd.uniform(0, 90), 1), 0])


# The look of each stage: ground tiles, the outskirts' patches, the fence along the rails,
# the three kinds of scenery of the play area (taken in turn, `tries` places drawn per area,
# some dropped where they would block a building, a road or a spawn point) and the far scenery as
# (chance, maker) bands drawn from one random number.
PALETTES = {
    1: {"name": "Greenfield", "ground": ["#c9d7a4", "#bfd09a", "#d2ddb0", "#c4d39f"],
        "outskirts": ["#b9cc92", "#b1c58b", "#c2d39d", "#aabf86"], "fence": "#9a7b55",
        "scenery": (rock, crate, tree), "tries": 7, "far": [(0.65, far_tree), (1.0, far_rock)]},
    2: {"name": "Dust Canyon", "ground": ["#e3cc9b", "#d9bf8c", "#e9d6ab", "#d2b683"],
        "outskirts": ["#dcc391", "#d2b683", "#e3cc9b", "#cdb07c"], "fence": "#8a5a3c",
        "scenery": (mesa, cactus, shrub), "tries": 12,
        "far": [(0.45, far_mesa), (0.8, far_cactus), (1.0, lambda k, x, z, rnd: far_rock(k, x, z, rnd, "#c97a57"))]},
    3: {"name": "Frost Ridge", "ground": ["#e8eff3", "#dde7ee", "#f1f5f7", "#d5e0e8"],
        "outskirts": ["#e2eaf0", "#d5e0e8", "#eaf0f4", "#cfdbe4"], "fence": "#6d7b88",
        "scenery": (frost_rock, pine, ice_block), "tries": 12,
        "far": [(0.6, far_pine), (0.85, lambda k, x, z, rnd: far_rock(k, x, z, rnd, "#7d8ea3")), (1.0, far_ice)]},
}


# ---------------------------------------------------------------------------------------
# Spawn points
# ---------------------------------------------------------------------------------------
def table_rows(stage_no, kind):
    with open(ENEMY_TABLE, encoding="utf-8-sig") as f:
        return [row for row in csv.DictReader(f) if row["StageNo"] == str(stage_no) and row["EnemyType"] == kind]


def table_drops(stage_no, kind, level):
    """The drop list and hold time of an enemy row (the game reads tanks' rows itself; the
    other kinds keep what their marker carries, so the marker carries the row's)."""
    for row in table_rows(stage_no, kind):
        if row["Level"] == str(level):
            drops = []
            for slot in ("A", "B"):
                item = ITEM_TYPES.get(row[f"DropItem_{slot}"], row[f"DropItem_{slot}"])
                if item != "None":
                    drops.append({"ItemType": item, "DropAmount": int(row[f"DropAmount_{slot}"])})
            return drops, int(row["DropItemHoldTime"])
    return [{"ItemType": "Gold", "DropAmount": 10 * level}, {"ItemType": "Oil", "DropAmount": 2 * level}], 60


def supply_marker(name, pos, box_id, respawn, contents):
    """A supply box's spawn point: the box falls onto it; respawn 0 makes a one-shot box."""
    return {"name": name, "position": pos,
            "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": "#ff00ff"},
                {"type": "StageSupplyBox", "supplyBoxInfo": {
                    "id": box_id, "respawnTime": respawn,
                    "dropItemInfos": [{"ItemType": t, "DropAmount": n} for t, n in contents]}}]}


def scaled(value, stage_no, key):
    return round(value * MARKER_SCALE[stage_no][key], 1)


def enemy_marker(name, pos, kind, level, yaw=180.0, stage_no=1):
    template = {"Tank": "Prefab/Enemy/EnemyTank", "FacilityTurret": "Prefab/Enemy/CannonTower",
                "Robot": "Prefab/Enemy/EnemyRobot"}[kind]
    # Facility turrets and robots keep the stats of their marker; tanks take theirs from the table.
    # A cannon tower fires bursts: fireCount shots fireSpeed apart, then fireDelayTime of quiet
    # in which the player can close in.
    stats = {
        "FacilityTurret": {"maxHp": 120 + 60 * level, "damage": 6 + 3 * level, "speed": 0, "respawnTime": 25,
                           "fireCount": 3, "fireSpeed": 0.25, "fireDelayTime": 3.0, "hpRecovery": 4},
        "Robot": {"maxHp": 70 + 35 * level, "damage": 5 + 2 * level, "speed": 0, "respawnTime": 18,
                  "fireCount": 1, "fireSpeed": 1.6, "hpRecovery": 3},
        "Tank": {"maxHp": 60, "damage": 5, "speed": 3, "respawnTime": 15, "fireCount": 1, "fireSpeed": 2.0,
                 "hpRecovery": 3},
    }[kind]
    if kind != "Tank" and stage_no > 1:
        for key in ("maxHp", "damage", "hpRecovery"):
            stats[key] = scaled(stats[key], stage_no, key)
    drops, hold = table_drops(stage_no, kind, level)
    return {"name": name, "position": pos, "rotation": [0, yaw, 0],
            "components": [
                {"type": "MeshRenderer", "mesh": "cone", "color": "#ff00ff"},
                {"type": "StageEnemy", "enemyInfo": {"id": 0, "enemyType": kind, "enemy": template, "level": level,
                                                      "abilityInfo": stats, "dropItemInfos": drops,
                                                      "dropItemHoldTime": hold}}]}


def facility_marker(name, pos):
    """Where a cannon tower stands; the marker builds nothing."""
    return {"name": name, "position": pos, "components": [{"type": "StageEnemyFacility"}]}


def oval(rx, rz, n=8):
    """Anchors of a closed route around the marker, counter-clockwise from the east."""
    import math
    return [[round(rx * math.cos(2 * math.pi * k / n), 2), 0, round(rz * math.sin(2 * math.pi * k / n), 2)]
            for k in range(n)]


def truck_marker(name, pos, truck_id, level, points):
    """A supply truck's spawn point with its closed route; stats and the drop box come from
    the table row of its level."""
    return {"name": name, "position": pos,
            "components": [
                {"type": "MeshRenderer", "mesh": "box", "color": "#ff00ff"},
                {"type": "StageVehicle", "id": truck_id,
                 "vehicleInfo": {"vehicle": "Prefab/Enemy/SupplyTruck", "level": level}}],
            "children": [{"name": "Route", "position": [0, 0, 0], "components": [
                {"type": "BezierPath", "points": points, "closed": True, "useChildren": False}]}]}


def prison_marker(name, pos, prison_id, level):
    return {"name": name, "position": pos, "rotation": [0, 180, 0],
            "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": "#ff00ff"},
                {"type": "StagePrison", "prisonInfo": {"Id": prison_id, "prison": "Prefab/Enemy/Prison",
                                                        "level": level}}]}


def boss_marker(name, pos, stage_no):
    b = BOSSES[stage_no]
    info = {"Id": b["Id"], "bossType": b["bossType"], "boss": f"Prefab/Enemy/Boss_{b['bossType']}",
            "level": b["level"], "abilityInfo": dict(b["abilityInfo"]),
            "dropItemInfos": [{"ItemType": t, "DropAmount": n} for t, n in b["drops"]], "dropItemHoldTime": 60}
    return {"name": name, "position": pos, "rotation": [0, 180, 0], "scale": [2, 2, 2],
            "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#ff00ff"},
                           {"type": "StageBoss", "bossInfo": info}]}


# Land beyond the rails: the camera looks down steeply, and from its highest framing it sees
# about 60 units past the tank, so the ground runs on this far beyond every edge of the play
# area and nothing of the empty sky shows under the world.
OUTSKIRTS = 80.0
OUTSKIRT_TILE = 16.0


def outskirts(length, seed, pal):
    """Ground patches and scenery outside the play area: drawn only (no colliders, not part
    of the navigation mesh), out of the tank's reach behind the rails. A random stream of its
    own keeps the play area's layout as it is."""
    rnd = random.Random(seed * 31 + 7)
    x0, x1 = -HALF_WIDTH - OUTSKIRTS, HALF_WIDTH + OUTSKIRTS
    z0, z1 = START_Z - OUTSKIRTS, START_Z + length + OUTSKIRTS
    tones = pal["outskirts"]
    patches = []
    far_z = START_Z + length
    # Bands along the rails (full depth) and across both ends (between the rails), cut
    # into strips of a few tones; they meet the stage's tiles edge to edge.
    bands = [(x0, -HALF_WIDTH, z0, z1), (HALF_WIDTH, x1, z0, z1),
             (-HALF_WIDTH, HALF_WIDTH, z0, START_Z), (-HALF_WIDTH, HALF_WIDTH, far_z, z1)]
    for bx0, bx1, bz0, bz1 in bands:
        z = bz0
        while z < bz1 - 1e-6:
            dz = min(OUTSKIRT_TILE, bz1 - z)
            patches.append(box(f"Patch_{len(patches)}", [(bx0 + bx1) / 2, -0.05, z + dz / 2], [bx1 - bx0, 0.1, dz],
                               tones[rnd.randrange(len(tones))], collider=False, shadows=False))
            z += dz
    decor = []
    for k in range(90):
        # Thicker near the rails, where the camera looks most.
        side = rnd.choice(("West", "East", "South", "North"))
        off = 3 + rnd.random() ** 2 * (OUTSKIRTS - 10)
        if side in ("West", "East"):
            x = (-1 if side == "West" else 1) * (HALF_WIDTH + off)
            z = rnd.uniform(z0 + 5, z1 - 5)
        else:
            x = rnd.uniform(x0 + 5, x1 - 5)
            z = START_Z - off if side == "South" else START_Z + length + off
        x, z = round(x, 2), round(z, 2)
        pick = rnd.random()
        maker = next(m for chance, m in pal["far"] if pick < chance)
        decor.append(maker(k, x, z, rnd))
    return {"name": "Outskirts", "children": [{"name": "Ground", "children": patches},
                                               {"name": "Scenery", "children": decor}]}


def shader_control():
    """The radar fog: centred on the start, clear out to the radar level's range and eased
    toward a new range after an upgrade. The band shades from a hazy blue-grey into a deep
    slate so closed areas read as hidden, not as missing ground."""
    return {"name": "ShaderControl", "position": [0, 0, 0], "components": [
        {"type": "ShaderControl", "lerpTime": 1.5, "GradientDistance": 3, "GradientLength": 6,
         "GradientColor": "#9aa8bc", "GradientFogColor": "#323a4a"}]}


# Buildings of area 1 (template, x, z, yaw): doors face the middle of the area. The repair
# station belongs to its group; the others stand on the stage itself.
BUILDINGS = [("Build_Market", -10.5, -4, 90), ("Build_Factory", 10.5, -4, -90), ("Build_Radar", -10.5, -11.5, 90)]
GROUP_BUILDINGS = {1: [("Build_Repair", 10.5, -11.5, -90)]}
BUILDING_CLEARANCE = 7.5  # no scenery this close to a building or its zone
ROUTE_CLEARANCE = 3.0     # no scenery this close to a truck's route
MARKER_CLEARANCE = 2.5    # nor on a spawn point
BOSS_CLEARANCE = 6.0      # a boss stands two to four tanks wide


def building_node(name, x, z, yaw):
    return {"template": f"Prefab/Stage/{name}", "name": name, "position": [x, 0, z], "rotation": [0, yaw, 0]}


def near_building(x, z):
    spots = BUILDINGS + [b for group in GROUP_BUILDINGS.values() for b in group]
    return any((x - bx) ** 2 + (z - bz) ** 2 < BUILDING_CLEARANCE ** 2 for _, bx, bz, _ in spots)


def near_polyline(x, z, points, clearance):
    """Whether (x, z) lies within `clearance` of the closed polyline through `points`."""
    for a, b in zip(points, points[1:] + points[:1]):
        ax, az, bx, bz = a[0], a[2], b[0], b[2]
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / max(dx * dx + dz * dz, 1e-9)))
        if (x - ax - t * dx) ** 2 + (z - az - t * dz) ** 2 < clearance ** 2:
            return True
    return False


def route_world(truck, z0):
    """The truck's road in stage space, finer than its anchors so the clearance holds along
    the curve between them."""
    _, _, _, cx, cz, rx, rz = truck
    return [[cx + p[0], 0, z0 + cz + p[2]] for p in oval(rx, rz, 24)]


def build_stage(stage_no, plan):
    seed = 1000 + stage_no
    pal = PALETTES[stage_no]
    layout = plan["layout"]
    rnd = random.Random(seed)
    length = AREAS * AREA_LENGTH
    far_z = START_Z + length
    ground_tiles = []
    tones = pal["ground"]
    tile = 8.0
    z = START_Z
    i = 0
    while z < far_z:
        x = -HALF_WIDTH
        while x < HALF_WIDTH:
            # Flat on the ground, a tile has nothing below it to shadow: leaving it out of
            # the shadow map spares filling the whole map every frame.
            ground_tiles.append(mesh(f"Tile_{i}", "box", [x + tile / 2, -0.05, z + tile / 2], [tile, 0.1, tile],
                                     tones[(i * 7 + int(z)) % len(tones)], shadows=False))
            i += 1
            x += tile
        z += tile
    ground = {"name": "Ground", "position": [0, -0.5, START_Z + length / 2],
              "components": [{"type": "BoxCollider", "size": [2 * HALF_WIDTH + 8, 1, length + 8]},
                             {"type": "NavMeshSource", "area": "Walkable", "includeChildren": False}],
              "children": []}
    tiles = {"name": "GroundTiles", "children": ground_tiles}

    border = []
    for side, x in (("West", -HALF_WIDTH - 1), ("East", HALF_WIDTH + 1)):
        border.append(box(f"Fence_{side}", [x, 1, START_Z + length / 2], [1, 2, length], pal["fence"],
                          layer=SCENERY_LAYER, nav="Obstacle"))
    border.append(box("Fence_South", [0, 1, START_Z - 1], [2 * HALF_WIDTH + 4, 2, 1], pal["fence"], layer=SCENERY_LAYER,
                      nav="Obstacle"))

    boss = BOSSES[stage_no]
    groups = []
    for g in range(1, AREAS + 1):
        z0 = START_Z + (g - 1) * AREA_LENGTH
        z1 = z0 + AREA_LENGTH
        routes = [route_world(t, z0) for t in plan["trucks"] if t[0] == g]
        # Spawn points of things that stay where they are built (tanks drive off theirs).
        spots = [(dx, z0 + dz) for kind, _, dx, dz in layout[g - 1] if kind != "Tank"]
        spots += [(p[3], z0 + p[4]) for p in plan["prisons"] if p[0] == g]
        spots += [(b[2], z0 + b[3]) for b in plan["supplies"] if b[0] == g]
        spots = [(x, z, MARKER_CLEARANCE) for x, z in spots]
        if boss["group"] == g:
            spots.append((boss["x"], z0 + boss["z"], BOSS_CLEARANCE))
        children = [wall("Wall", z1, g)]
        scenery = []
        for k in range(pal["tries"]):
            x = rnd.uniform(-HALF_WIDTH + 3, HALF_WIDTH - 3)
            zz = rnd.uniform(z0 + 6, z1 - 6)
            if g == 1 and abs(x) < 7 and zz < z0 + 24:
                continue  # keep the start and the way out of it free
            maker = pal["scenery"][k % 3]
            item = maker(f"{g}_{k}", round(x, 2), round(zz, 2), rnd)
            # Made and dropped, so the random stream and the rest of the layout stay as they were.
            if g == 1 and near_building(x, zz):
                continue  # keep the buildings and their zones free
            if any(near_polyline(x, zz, r, ROUTE_CLEARANCE) for r in routes):
                continue  # keep the trucks' roads clear
            if any((x - sx) ** 2 + (zz - sz) ** 2 < r ** 2 for sx, sz, r in spots):
                continue
            scenery.append(item)
        children.append({"name": "Scenery", "children": scenery})
        for m, (kind, level, dx, dz) in enumerate(layout[g - 1]):
            children.append(enemy_marker(f"Spawn_{kind}_{m}", [dx, 0, z0 + dz], kind, level, stage_no=stage_no))
            if kind == "FacilityTurret":
                children.append(facility_marker(f"Facility_{m}", [dx + 1.5, 0, z0 + dz]))
        for name, bx, bz, yaw in GROUP_BUILDINGS.get(g, ()):
            children.append(building_node(name, bx, bz, yaw))
        for group_no, box_id, dx, dz, respawn, contents in plan["supplies"]:
            if group_no == g:
                children.append(supply_marker(f"Spawn_SupplyBox_{box_id}", [dx, 0, z0 + dz], box_id, respawn, contents))
        for t in plan["trucks"]:
            group_no, truck_id, level, cx, cz, rx, rz = t
            if group_no == g:
                children.append(truck_marker(f"Spawn_Vehicle_{truck_id}", [cx, 0, z0 + cz], truck_id, level,
                                             oval(rx, rz)))
        for group_no, prison_id, level, dx, dz in plan["prisons"]:
            if group_no == g:
                children.append(prison_marker(f"Spawn_Prison_{prison_id}", [dx, 0, z0 + dz], prison_id, level))
        if boss["group"] == g:
            children.append(boss_marker(f"Spawn_Boss_{boss['bossType']}", [boss["x"], 0, z0 + boss["z"]], stage_no))
        groups.append({"name": f"Group_{g}", "active": False,
                       "components": [{"type": "StageGroup", "groupNo": g, "groupWall": f"Groups/Group_{g}/Wall"}],
                       "children": children})

    return {
        "_comment": f"Stage {stage_no} ({pal['name']}), written by tools/gen_stage.py",
        "name": f"Stage_{stage_no}",
        "components": [{"type": "Stage"}],
        "children": [
            {"name": "NavGraph", "components": [{"type": "NavMeshGraph",
                                                 "settings": {"agentRadius": 0.9, "cellSize": 0.3, "tileSize": 64}}]},
            ground, tiles, {"name": "Border", "children": border}, outskirts(length, seed, pal),
            {"template": "Prefab/Tank/PlayerTank", "name": "PlayerTank", "position": [0, 0, 0]},
            {"name": "Buildings", "children": [building_node(*b) for b in BUILDINGS]},
            {"name": "Groups", "children": groups},
            shader_control(),
        ],
    }


# Per stage:
#   layout    per area, the enemies as (kind, level, x, z within the area)
#   supplies  (group, spawn point id, x, z within the area, respawn seconds (0: one-shot), contents)
#   trucks    (group, id, level, x, z of the route's centre within the area, half widths x, z)
#   prisons   (group, id, level, x, z within the area)
# Area 1 runs from z -16 to 24 with the buildings and the start in its first 16 units; the
# early quests of each chain are fought there before the radar opens anything else.
STAGES = {
    1: {
        "layout": [
            [("Tank", 1, -8, 20), ("Tank", 1, 9, 26), ("Tank", 1, 0, 33), ("Robot", 1, -14, 34),
             ("FacilityTurret", 1, 20, 37), ("FacilityTurret", 1, -20, 37)],
            [("Tank", 1, -10, 10), ("Tank", 2, 8, 18), ("Tank", 2, -4, 30), ("FacilityTurret", 1, 14, 32),
             ("Robot", 1, -16, 22)],
            [("Tank", 2, 10, 8), ("Tank", 2, -9, 16), ("Tank", 3, 3, 26), ("FacilityTurret", 2, -15, 33),
             ("FacilityTurret", 2, 15, 33), ("Robot", 1, 16, 18)],
            [("Tank", 3, -6, 10), ("Tank", 3, 7, 16), ("Tank", 3, 0, 28), ("Robot", 2, -15, 20), ("Robot", 2, 15, 20),
             ("FacilityTurret", 2, 0, 36)],
        ],
        "supplies": [
            (1, 1, -4, 20, 0, [("Gold", 30), ("Oil", 5)]),
            (1, 2, 5, 22, 90, [("Gold", 15), ("Oil", 5)]),
            (3, 3, -4, 8, 120, [("Gold", 25), ("Oil", 8)]),
        ],
        "trucks": [(2, 1, 1, 1, 13, 18, 9)],
        "prisons": [(3, 1, 1, -13, 22)],
    },
    2: {
        "layout": [
            [("Tank", 1, -9, 19), ("Tank", 1, 8, 22), ("Tank", 1, -2, 27), ("Tank", 1, 12, 30),
             ("Robot", 2, -14, 37), ("Robot", 2, -6, 36), ("Robot", 2, 14, 37),
             ("FacilityTurret", 2, -20, 37), ("FacilityTurret", 2, 20, 37)],
            [("Tank", 2, -10, 9), ("Tank", 2, 9, 13), ("Tank", 3, -3, 31), ("Robot", 2, 16, 30),
             ("FacilityTurret", 2, -16, 33)],
            [("Tank", 2, 10, 8), ("Tank", 3, -10, 12), ("Tank", 3, 4, 33), ("Robot", 2, -16, 33),
             ("FacilityTurret", 2, 16, 34)],
            [("Tank", 3, -8, 9), ("Tank", 4, 9, 12), ("Tank", 4, -12, 24), ("Robot", 3, -16, 34), ("Robot", 3, 16, 34),
             ("FacilityTurret", 3, 14, 24)],
        ],
        "supplies": [
            (1, 1, -4, 21, 0, [("Gold", 75), ("Oil", 12)]),
            (1, 2, 4, 16, 90, [("Gold", 40), ("Oil", 12)]),
            (2, 3, 0, 6, 120, [("Gold", 60), ("Oil", 20)]),
            (3, 4, 0, 22, 120, [("Gold", 60), ("Oil", 20)]),
        ],
        "trucks": [(2, 1, 1, 0, 20, 15, 10), (3, 2, 2, 0, 21, 16, 9)],
        "prisons": [(2, 1, 1, 0, 20), (4, 2, 2, 10, 34)],
    },
    3: {
        "layout": [
            [("Tank", 2, -9, 20), ("Tank", 2, 9, 25), ("Tank", 2, -3, 30), ("Tank", 2, 13, 33), ("Tank", 2, -14, 33),
             ("Robot", 2, -10, 37), ("Robot", 2, 0, 37), ("Robot", 2, 10, 37),
             ("FacilityTurret", 2, -20, 37), ("FacilityTurret", 2, 20, 37)],
            [("Tank", 3, -10, 9), ("Tank", 3, 9, 13), ("Tank", 4, -3, 31), ("Robot", 3, 16, 30),
             ("FacilityTurret", 2, -16, 33)],
            [("Tank", 4, 10, 8), ("Tank", 5, -10, 12), ("Tank", 4, 4, 33), ("Robot", 3, -16, 33),
             ("FacilityTurret", 3, 16, 34)],
            [("Tank", 5, -8, 9), ("Tank", 5, 9, 12), ("Tank", 6, -12, 24), ("Robot", 3, -16, 34), ("Robot", 3, 16, 34),
             ("FacilityTurret", 3, 14, 24)],
        ],
        "supplies": [
            (1, 1, -5, 21, 0, [("Gold", 180), ("Oil", 30)]),
            (1, 2, 5, 15, 90, [("Gold", 100), ("Oil", 30)]),
            (2, 3, 0, 6, 120, [("Gold", 150), ("Oil", 45)]),
            (3, 4, 0, 22, 120, [("Gold", 150), ("Oil", 45)]),
        ],
        "trucks": [(2, 1, 1, 0, 20, 15, 10), (3, 2, 2, 0, 21, 16, 9)],
        "prisons": [(2, 1, 1, 0, 20), (4, 2, 2, 10, 34)],
    },
}

BOSS_GOALS = {"BossShark": "Shark", "BossBear": "Bear", "BossTrex": "Trex"}
KILL_KINDS = ("Tank", "FacilityTurret", "Robot", "Vehicle", "Prison")


def stage_targets(stage_no, plan):
    """(group, kind, level) of every target the stage's quests can ask for."""
    targets = [(g + 1, kind, level) for g, area in enumerate(plan["layout"]) for kind, level, _, _ in area]
    targets += [(t[0], "Vehicle", t[2]) for t in plan["trucks"]]
    targets += [(p[0], "Prison", p[2]) for p in plan["prisons"]]
    targets += [(s[0], "SupplyBox", 1) for s in plan["supplies"]]
    targets += [(g, "Repair", 1) for g in GROUP_BUILDINGS]
    targets.append((BOSSES[stage_no]["group"], "Boss" + BOSSES[stage_no]["bossType"], 1))
    return targets


def check_quest_chain(stage_no, plan, quests=None):
    """Problems that would leave a quest of the stage's chain without its targets; empty when
    the chain can be played through. Group g is open while g <= radar level + 1, and the
    radar level rises only when an "Upgrade Radar" quest is done."""
    if quests is None:
        with open(QUEST_TABLE, encoding="utf-8-sig") as f:
            quests = [r for r in csv.DictReader(f) if r["StageNo"] == str(stage_no)]
    problems = []
    targets = stage_targets(stage_no, plan)
    for kind in ("Tank", "Vehicle", "Prison"):
        levels = {r["Level"] for r in table_rows(stage_no, kind)}
        for g, k, level in targets:
            if k == kind and str(level) not in levels:
                problems.append(f"stage {stage_no}: {kind} level {level} in group {g} has no enemy table row")
    radar = 0
    for q in sorted(quests, key=lambda r: int(r["Index"])):
        open_groups = radar + 1
        goal, kind = q["QuestGoalType"], q["QuestType"]
        need, level = int(q["GoalAmount"]), int(q["GoalLevel"])
        wanted = None
        if kind == "Kill" and goal in KILL_KINDS:
            wanted = [t for t in targets if t[1] == goal and t[2] >= level]
        elif kind == "Kill" and goal in BOSS_GOALS:
            wanted, need = [t for t in targets if t[1] == goal], 1
        elif kind == "GetItem" and goal == "SupplyBox":
            wanted = [t for t in targets if t[1] == "SupplyBox"]
        elif kind == "Build" and goal == "Repair":
            wanted, need = [t for t in targets if t[1] == "Repair"], 1
        if wanted is not None:
            found = sum(1 for t in wanted if t[0] <= open_groups)
            if found < need:
                problems.append(f"stage {stage_no} quest {q['Index']} ({q['Desc']}): {found} of {need} targets "
                                f"in the open groups 1..{open_groups}")
        if kind == "Upgrade" and goal == "Radar":
            radar = max(radar, need)
    boss_group = BOSSES[stage_no]["group"]
    if boss_group != min(radar + 1, AREAS):
        problems.append(f"stage {stage_no}: the boss stands in group {boss_group}, the chain opens up to "
                        f"group {min(radar + 1, AREAS)}")
    for label, rows in (("supply box", plan["supplies"]), ("truck", plan["trucks"]), ("prison", plan["prisons"])):
        got = [r[1] for r in rows]
        if len(got) != len(set(got)):
            problems.append(f"stage {stage_no}: {label} ids repeat: {got}")
    return problems


def write_stage_list(count):
    """The play scene's stage manager lists the stages in order."""
    doc = json.loads(GAME_SCENE.read_text())
    manager = next(c for n in doc["children"] if n["name"] == "StageManager" for c in n["components"]
                   if c["type"] == "StageManager")
    manager["stageList"] = [f"Prefab/Stage/Stage_{n}" for n in range(1, count + 1)]
    write_template(GAME_SCENE, doc)


def main():
    problems = [p for stage_no, plan in STAGES.items() for p in check_quest_chain(stage_no, plan)]
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 1
    ROOT.mkdir(parents=True, exist_ok=True)
    for stage_no, plan in STAGES.items():
        out = ROOT / f"Stage_{stage_no}.json"
        out.write_text(json.dumps(build_stage(stage_no, plan), indent=1) + "\n")
        print(f"wrote {out}")
    write_stage_list(len(STAGES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
