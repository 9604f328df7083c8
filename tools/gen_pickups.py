#!/usr/bin/env python3
"""Writes the pickups that lie on a stage (assets/Resources/Prefab/Item/*.json).

- Item_Gold, Item_Oil: what a destroyed enemy scatters. A coin and a small barrel that bob
  and spin over a glowing disc, so they read as "take me" from the game camera.
- Item_DropBox: the box a vehicle or prison leaves. One look per box kind, chosen by the
  box's table rows: shop (purple), reward (green), drop (orange), video (red with a play
  sign, the box that needs a rewarded video after the first).
- Item_SupplyBox: a crate under a parachute that falls onto the ground from its spawn point.

Every pickup is a trigger on PICKUP_LAYER that the player's pickup sensor (tagged
"PlayerCheckCol", tools/gen_player_tank.py) enters. Run it again after changing a model.
"""
import sys
from pathlib import Path

from content_gen import empty, part, write_template

OUT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Item"

PICKUP_LAYER = 13  # a pickup that can be collected; a taken supply box moves to layer 2
GOLD = "#ffcc26"
GOLD_RIM = "#c98a12"
OIL = "#2b211c"
OIL_BAND = "#ffb02e"


def bob_clip(name, height, period=1.6, spin=True):
    """A loop that lifts the model and (optionally) turns it once per period."""
    curves = [{"path": "Model", "property": "position",
               "keys": [[0, 0, height, 0], [period / 2, 0, height + 0.22, 0], [period, 0, height, 0]]}]
    if spin:
        curves.append({"path": "Model", "property": "rotation",
                       "keys": [[0, 0, 0, 0], [period / 2, 0, 180, 0], [period, 0, 360, 0]]})
    curves.append({"path": "Glow", "property": "scale", "keys": [[0, 1], [period / 2, 1.18], [period, 1]]})
    return {"name": name, "wrapMode": "Loop", "length": period, "curves": curves}


def glow(color, size):
    # The clip scales the pivot; the flat disc keeps its own shape under it.
    return empty("Glow", [0, 0, 0], children=[
        part("Disc", "cylinder", [0, 0.03, 0], [size, 0.02, size], color, emissive=1.0, shadows=False)])


def drop(name, item_type, model, glow_color, comment):
    clip = bob_clip(f"{name}_Bob", 0.45)
    return {
        "_comment": comment + " Written by tools/gen_pickups.py.",
        "name": name,
        "layer": PICKUP_LAYER,
        "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.7, "center": [0, 0.5, 0]},
            {"type": "Item_Drop", "itemType": item_type},
            {"type": "Animation", "clip": clip["name"], "playAutomatically": True, "clips": [clip]},
        ],
        "children": [glow(glow_color, 1.1), model],
    }


def gold():
    model = empty("Model", [0, 0.45, 0], children=[
        part("Coin", "cylinder", [0, 0, 0], [0.62, 0.1, 0.62], GOLD, rot=[90, 0, 0], emissive=0.45),
        part("Rim", "cylinder", [0, 0, -0.005], [0.72, 0.08, 0.72], GOLD_RIM, rot=[90, 0, 0], emissive=0.2),
        part("Mark", "box", [0, 0, 0.06], [0.12, 0.3, 0.04], "#fff2a8", emissive=0.8, shadows=False),
    ])
    return drop("Item_Gold", "Gold", model, "#ffe27a80", "Dropped gold: a spinning coin over a warm glow.")


def oil():
    model = empty("Model", [0, 0.45, 0], children=[
        part("Barrel", "cylinder", [0, 0, 0], [0.48, 0.62, 0.48], OIL, emissive=0.1),
        part("BandTop", "cylinder", [0, 0.18, 0], [0.5, 0.07, 0.5], OIL_BAND, emissive=0.6),
        part("BandBottom", "cylinder", [0, -0.18, 0], [0.5, 0.07, 0.5], OIL_BAND, emissive=0.6),
        part("Drop", "sphere", [0, 0.46, 0], [0.2, 0.26, 0.2], "#4a3426", emissive=0.2),
    ])
    return drop("Item_Oil", "Oil", model, "#ffb02e80", "Dropped oil: a small barrel with amber bands over a glow.")


# (box type, body colour, trim colour, top decoration)
BOX_LOOKS = [
    ("Shop", "#8c4fd6", "#e2c8ff", "diamond"),
    ("Reward", "#3fae4f", "#d8ffcf", "star"),
    ("Drop", "#f08a24", "#ffe0a8", "band"),
    ("Ads", "#e23b3b", "#ffffff", "play"),
]


def box_look(box_type, body, trim, deco):
    children = [
        part("Body", "box", [0, 0.45, 0], [0.9, 0.7, 0.9], body, emissive=0.15),
        part("Lid", "box", [0, 0.85, 0], [1.0, 0.16, 1.0], trim, emissive=0.25),
        part("StrapX", "box", [0, 0.45, 0], [0.94, 0.72, 0.16], trim, emissive=0.2),
    ]
    if deco == "diamond":
        children.append(part("Gem", "sphere", [0, 1.12, 0], [0.3, 0.4, 0.3], "#7ff3ff", emissive=0.8, shadows=False))
    elif deco == "star":
        children.append(part("Star", "cone", [0, 1.12, 0], [0.4, 0.35, 0.4], "#fff36a", emissive=0.8, shadows=False))
    elif deco == "band":
        children.append(part("StrapZ", "box", [0, 0.45, 0], [0.16, 0.72, 0.94], trim, emissive=0.2))
    elif deco == "play":
        # The video box: a screen with a play sign on its lid.
        children.append(part("Screen", "box", [0, 1.1, 0], [0.6, 0.36, 0.08], "#1b1b1f", shadows=False))
        children.append(part("Play", "cone", [0.03, 1.1, 0.06], [0.2, 0.2, 0.04], "#ffffff", rot=[0, 0, -90],
                             emissive=1.0, shadows=False))
    return empty(f"Look_{box_type}", [0, 0, 0], children=children, active=False)


def effect(name, color, size):
    """A pulsing ring under a box that marks it as something to drive over."""
    clip = {"name": f"{name}_Pulse", "wrapMode": "Loop", "length": 1.2,
            "curves": [{"path": "Ring", "property": "scale", "keys": [[0, 1], [0.6, 1.25], [1.2, 1]]}]}
    return empty(name, [0, 0, 0], active=False,
                 components=[{"type": "Animation", "clip": clip["name"], "playAutomatically": True, "clips": [clip]}],
                 children=[empty("Ring", [0, 0, 0], children=[
                     part("Disc", "cylinder", [0, 0.03, 0], [size, 0.02, size], color, emissive=1.0, shadows=False)])])


def drop_box():
    looks = [box_look(*look) for look in BOX_LOOKS]
    clip = bob_clip("Item_DropBox_Bob", 0.0, period=2.0, spin=False)
    clip["curves"] = [c for c in clip["curves"] if c["path"] == "Model"]
    return {
        "_comment": "A drop box, written by tools/gen_pickups.py: one look per box kind, shown by its table rows; "
                    "the red one with the play sign is the video box.",
        "name": "Item_DropBox",
        "layer": PICKUP_LAYER,
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.4, 1.4], "center": [0, 0.6, 0]},
            {"type": "Item_DropBox", "itemType": "DropItemBox", "supplyBoxEffect": "Effect",
             "looks": [{"boxType": t, "look": f"Model/Look_{t}"} for t, _, _, _ in BOX_LOOKS]},
            {"type": "Animation", "clip": clip["name"], "playAutomatically": True, "clips": [clip]},
        ],
        "children": [effect("Effect", "#fff3a080", 1.8), empty("Model", [0, 0, 0], children=looks)],
    }


def supply_box():
    strings = []
    for i, (x, z) in enumerate([(-0.42, -0.42), (0.42, -0.42), (-0.42, 0.42), (0.42, 0.42)]):
        strings.append(part(f"String_{i}", "cylinder", [x * 1.6, 1.35, z * 1.6], [0.03, 1.2, 0.03], "#f5f0e6",
                            rot=[z * 40, 0, -x * 40], shadows=False))
    canopy = [part("Canopy", "sphere", [0, 2.1, 0], [2.4, 0.9, 2.4], "#f04848"),
              part("CanopyStripe", "sphere", [0, 2.13, 0], [0.9, 0.95, 2.42], "#ffffff")]
    parachute = empty("Parachute", [0, 0, 0], children=canopy + strings, active=False)
    crate = empty("Box", [0, 0, 0], children=[
        part("Crate", "box", [0, 0.45, 0], [0.9, 0.9, 0.9], "#3c7d3a"),
        part("BandX", "box", [0, 0.45, 0], [0.94, 0.94, 0.18], "#ffd23a", emissive=0.3),
        part("BandZ", "box", [0, 0.45, 0], [0.18, 0.94, 0.94], "#ffd23a", emissive=0.3),
        part("Cross", "box", [0, 0.92, 0], [0.36, 0.04, 0.12], "#ffffff", emissive=0.6, shadows=False),
        part("Cross2", "box", [0, 0.92, 0], [0.12, 0.04, 0.36], "#ffffff", emissive=0.6, shadows=False),
    ])
    return {
        "_comment": "A supply box, written by tools/gen_pickups.py: a green crate with yellow bands that floats "
                    "down on a red and white parachute and lands on the ground.",
        "name": "Item_SupplyBox",
        "layer": PICKUP_LAYER,
        "components": [
            # The drag makes the parachute's slow fall; the box never tumbles.
            {"type": "Rigidbody", "mass": 1, "useGravity": True, "isKinematic": False, "drag": 3, "constraints": 56},
            {"type": "BoxCollider", "size": [0.9, 0.9, 0.9], "center": [0, 0.45, 0]},
            {"type": "Item_SupplyBox", "itemType": "SupplyBox", "parachute": "Parachute", "supplyBoxEffect": "Effect",
             "renderer": "Box"},
        ],
        "children": [crate, parachute, effect("Effect", "#9dff8a80", 1.9)],
    }


def main():
    for name, doc in (("Item_Gold", gold()), ("Item_Oil", oil()), ("Item_DropBox", drop_box()),
                      ("Item_SupplyBox", supply_box())):
        write_template(OUT / f"{name}.json", doc)


if __name__ == "__main__":
    sys.exit(main())
