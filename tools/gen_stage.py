#!/usr/bin/env python3
"""Writes the stage templates (assets/Resources/Prefab/Stage/Stage_N.json).

A stage is laid out along +Z from the start point at the origin: four areas, each opened
by the radar, separated by striped walls. Scenery on layer 14 breaks the line of fire and
is an obstacle for the navigation mesh. Run it again after changing the layout below.
"""
import csv
import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Stage"
ENEMY_TABLE = Path(__file__).resolve().parent.parent / "assets" / "StreamingAssets" / "Table" / "Table_TankEnemy.csv"
ITEM_TYPES = {"0": "None", "1": "Gold", "2": "Oil", "3": "Gem", "4": "Badge", "5": "Soldier", "6": "SupplyBox",
              "7": "DropItemBox", "8": "Key"}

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


def rock(i, x, z, rnd):
    s = rnd.uniform(1.4, 2.6)
    node = {"name": f"Rock_{i}", "position": [x, s * 0.45, z], "layer": SCENERY_LAYER,
            "rotation": [0, rnd.uniform(0, 360), 0],
            "components": [{"type": "BoxCollider", "size": [s * 1.1, s * 0.9, s]},
                           {"type": "NavMeshSource", "area": "Obstacle"}],
            "children": [
                mesh("Body", "sphere", [0, 0, 0], [s * 1.2, s * 0.9, s * 1.05], "#8d8a86", SCENERY_LAYER),
                mesh("Top", "sphere", [s * 0.2, s * 0.3, -s * 0.1], [s * 0.7, s * 0.5, s * 0.6], "#a19d98", SCENERY_LAYER),
            ]}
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


def table_drops(stage_no, kind, level):
    """The drop list and hold time of an enemy row (the game reads tanks' rows itself; the
    other kinds keep what their marker carries, so the marker carries the row's)."""
    with open(ENEMY_TABLE, encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            if row["StageNo"] == str(stage_no) and row["EnemyType"] == kind and row["Level"] == str(level):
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
    drops, hold = table_drops(stage_no, kind, level)
    return {"name": name, "position": pos, "rotation": [0, yaw, 0],
            "components": [
                {"type": "MeshRenderer", "mesh": "cone", "color": "#ff00ff"},
                {"type": "StageEnemy", "enemyInfo": {"id": 0, "enemyType": kind, "enemy": template, "level": level,
                                                      "abilityInfo": stats, "dropItemInfos": drops,
                                                      "dropItemHoldTime": hold}}]}


# Land beyond the rails: the camera looks down steeply, and from its highest framing it sees
# about 60 units past the tank, so the ground runs on this far beyond every edge of the play
# area and nothing of the empty sky shows under the world.
OUTSKIRTS = 80.0
OUTSKIRT_TILE = 16.0


def outskirts(length, seed):
    """Ground patches and scenery outside the play area: drawn only (no colliders, not part
    of the navigation mesh), out of the tank's reach behind the rails. A random stream of its
    own keeps the play area's layout as it is."""
    rnd = random.Random(seed * 31 + 7)
    x0, x1 = -HALF_WIDTH - OUTSKIRTS, HALF_WIDTH + OUTSKIRTS
    z0, z1 = START_Z - OUTSKIRTS, START_Z + length + OUTSKIRTS
    tones = ["#b9cc92", "#b1c58b", "#c2d39d", "#aabf86"]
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
        if rnd.random() < 0.65:
            h = rnd.uniform(3.0, 5.5)
            decor.append({"name": f"FarTree_{k}", "position": [x, 0, z], "children": [
                mesh("Trunk", "cylinder", [0, 0.6, 0], [0.45, 1.2, 0.45], "#6b4a2f"),
                mesh("Crown", "cone", [0, 1.2 + h * 0.35, 0], [2.2, h * 0.7, 2.2], "#3f8f4a"),
                mesh("CrownTop", "cone", [0, 1.2 + h * 0.7, 0], [1.5, h * 0.45, 1.5], "#4fa85a")]})
        else:
            r = rnd.uniform(1.2, 3.0)
            decor.append(mesh(f"FarRock_{k}", "sphere", [x, r * 0.3, z], [r * 1.2, r * 0.8, r], "#8d8a86",
                              rot=[0, round(rnd.uniform(0, 360), 1), 0]))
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


def building_node(name, x, z, yaw):
    return {"template": f"Prefab/Stage/{name}", "name": name, "position": [x, 0, z], "rotation": [0, yaw, 0]}


def near_building(x, z):
    spots = BUILDINGS + [b for group in GROUP_BUILDINGS.values() for b in group]
    return any((x - bx) ** 2 + (z - bz) ** 2 < BUILDING_CLEARANCE ** 2 for _, bx, bz, _ in spots)


def build_stage(stage_no, layout, seed, supplies=()):
    rnd = random.Random(seed)
    length = AREAS * AREA_LENGTH
    far_z = START_Z + length
    ground_tiles = []
    tones = ["#c9d7a4", "#bfd09a", "#d2ddb0", "#c4d39f"]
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
        border.append(box(f"Fence_{side}", [x, 1, START_Z + length / 2], [1, 2, length], "#9a7b55", layer=SCENERY_LAYER,
                          nav="Obstacle"))
    border.append(box("Fence_South", [0, 1, START_Z - 1], [2 * HALF_WIDTH + 4, 2, 1], "#9a7b55", layer=SCENERY_LAYER,
                      nav="Obstacle"))

    groups = []
    for g in range(1, AREAS + 1):
        z0 = START_Z + (g - 1) * AREA_LENGTH
        z1 = z0 + AREA_LENGTH
        children = [wall("Wall", z1, g)]
        scenery = []
        for k in range(7):
            x = rnd.uniform(-HALF_WIDTH + 3, HALF_WIDTH - 3)
            zz = rnd.uniform(z0 + 6, z1 - 6)
            if g == 1 and abs(x) < 6 and zz < z0 + 14:
                continue  # keep the start free
            maker = (rock, crate, tree)[k % 3]
            item = maker(f"{g}_{k}", round(x, 2), round(zz, 2), rnd)
            # Made and dropped, so the random stream and the rest of the layout stay as they were.
            if g == 1 and near_building(x, zz):
                continue  # keep the buildings and their zones free
            scenery.append(item)
        children.append({"name": "Scenery", "children": scenery})
        for m, (kind, level, dx, dz) in enumerate(layout[g - 1]):
            children.append(enemy_marker(f"Spawn_{kind}_{m}", [dx, 0, z0 + dz], kind, level, stage_no=stage_no))
        for name, bx, bz, yaw in GROUP_BUILDINGS.get(g, ()):
            children.append(building_node(name, bx, bz, yaw))
        for group_no, box_id, dx, dz, respawn, contents in supplies:
            if group_no == g:
                children.append(supply_marker(f"Spawn_SupplyBox_{box_id}", [dx, 0, z0 + dz], box_id, respawn, contents))
        groups.append({"name": f"Group_{g}", "active": False,
                       "components": [{"type": "StageGroup", "groupNo": g, "groupWall": f"Groups/Group_{g}/Wall"}],
                       "children": children})

    return {
        "_comment": f"Stage {stage_no}, written by tools/gen_stage.py",
        "name": f"Stage_{stage_no}",
        "components": [{"type": "Stage"}],
        "children": [
            {"name": "NavGraph", "components": [{"type": "NavMeshGraph",
                                                 "settings": {"agentRadius": 0.9, "cellSize": 0.3, "tileSize": 64}}]},
            ground, tiles, {"name": "Border", "children": border}, outskirts(length, seed),
            {"template": "Prefab/Tank/PlayerTank", "name": "PlayerTank", "position": [0, 0, 0]},
            {"name": "Buildings", "children": [building_node(*b) for b in BUILDINGS]},
            {"name": "Groups", "children": groups},
            shader_control(),
        ],
    }


# (kind, level, x, z within the area)
LAYOUTS = {
    1: [
        [("Tank", 1, -8, 20), ("Tank", 1, 9, 26), ("Tank", 1, 0, 33), ("Robot", 1, -14, 34)],
        [("Tank", 1, -10, 10), ("Tank", 2, 8, 18), ("Tank", 2, -4, 30), ("FacilityTurret", 1, 14, 32), ("Robot", 1, -16, 22)],
        [("Tank", 2, 10, 8), ("Tank", 2, -9, 16), ("Tank", 3, 3, 26), ("FacilityTurret", 2, -15, 33), ("FacilityTurret", 2, 15, 33)],
        [("Tank", 3, -6, 10), ("Tank", 3, 7, 16), ("Tank", 3, 0, 28), ("Robot", 2, -15, 20), ("Robot", 2, 15, 20),
         ("FacilityTurret", 3, 0, 36)],
    ],
}


# (group, spawn point id, x, z within the area, respawn seconds (0: one-shot), contents)
SUPPLIES = {
    1: [
        (1, 1, -4, 20, 0, [("Gold", 30), ("Oil", 5)]),
        (1, 2, 5, 22, 90, [("Gold", 15), ("Oil", 5)]),
    ],
}


def main():
    ROOT.mkdir(parents=True, exist_ok=True)
    for stage_no, layout in LAYOUTS.items():
        out = ROOT / f"Stage_{stage_no}.json"
        stage = build_stage(stage_no, layout, 1000 + stage_no, SUPPLIES.get(stage_no, ()))
        out.write_text(json.dumps(stage, indent=1) + "\n")
        print(f"wrote {out}")


if __name__ == "__main__":
    sys.exit(main())
