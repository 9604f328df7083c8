#!/usr/bin/env python3
"""Writes the stage buildings and their screens:

  Prefab/Stage/Build_Market     the market: stall with a striped awning and a coin sign
  Prefab/Stage/Build_Factory    the factory: hall with a sawtooth roof and a chimney
  Prefab/Stage/Build_Radar      the radar: tower with a dish on a hut
  Prefab/Stage/Build_Repair     the repair station: garage with a wrench sign and a crane arm
      each with its construction site (scaffolding and a fence), the construction clip
      (the default clip of "Building"), the zone trigger in front, the zone marker shown
      while its build quest is current, and the point its name sign hangs over
  Prefab/UI/Play/UI_BuildInfo   the price label over a construction site
  Prefab/UI/Play/UI_BuildName   the name sign over a standing building
  Prefab/UI/Popup/UIPopup_Market, UIPopup_Repair, UIPopup_Revival   their screens

Buildings face +Z: the zone lies in front of the door. Run it again after changing a
layout below.
"""
import sys
from pathlib import Path

from content_gen import empty, image, part, rect, text, write_template
from gen_ui_screens import button

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
STAGE = ASSETS / "Prefab" / "Stage"
PLAY = ASSETS / "Prefab" / "UI" / "Play"
POPUP = ASSETS / "Prefab" / "UI" / "Popup"

SCENERY_LAYER = 14  # the building's body breaks the line of fire, like the scenery
GOLD_TEXT = "#ffe14d"
INK = "#1e1a16"
ZONE_Z = 4.6        # centre of the zone in front of the door
BUILD_TIME = 2.0    # length of every construction clip


# ---------------------------------------------------------------------------------------
# Shared pieces of a building
# ---------------------------------------------------------------------------------------
def construction_clip(extra_curves=()):
    """The building rises out of the ground with a small overshoot, then settles."""
    return {"name": "Build_Construct", "wrapMode": "Once", "length": BUILD_TIME, "curves": [
        {"path": "Model", "property": "scale", "keys": [[0, 1, 0.02, 1], [0.9, 1.05, 0.6, 1.05], [1.5, 0.96, 1.12, 0.96],
                                                        [BUILD_TIME, 1, 1, 1]]},
        {"path": "Model", "property": "position", "keys": [[0, 0, -0.3, 0], [1.2, 0, 0, 0], [BUILD_TIME, 0, 0, 0]]},
    ] + list(extra_curves)}


def site(width, depth):
    """The construction site: scaffolding poles and planks inside a low fence, a crate pile."""
    parts = []
    hw, hd = width / 2, depth / 2
    for i, (x, z) in enumerate([(-hw + 0.4, -hd + 0.4), (hw - 0.4, -hd + 0.4), (-hw + 0.4, hd - 0.4), (hw - 0.4, hd - 0.4)]):
        parts.append(part(f"Pole_{i}", "box", [x, 1.6, z], [0.22, 3.2, 0.22], "#c8a060"))
    for i, y in enumerate((1.1, 2.4)):
        parts.append(part(f"PlankX_{i}", "box", [0, y, -hd + 0.4], [width - 0.6, 0.16, 0.5], "#a87c48"))
        parts.append(part(f"PlankZ_{i}", "box", [-hw + 0.4, y, 0], [0.5, 0.16, depth - 0.6], "#a87c48"))
    parts.append(part("Slab", "box", [0, 0.08, 0], [width - 0.4, 0.16, depth - 0.4], "#9a9a92"))
    # A low fence with warning stripes all round, open at the front.
    fence = []
    step = 1.2
    x = -hw
    k = 0
    while x < hw - 1e-6:
        color = "#f2c230" if k % 2 == 0 else "#2b2b2b"
        fence.append(part(f"Back_{k}", "box", [x + step / 2, 0.45, -hd - 0.3], [step, 0.5, 0.14], color))
        k += 1
        x += step
    for side, sx in (("L", -hw - 0.3), ("R", hw + 0.3)):
        fence.append(part(f"Side{side}", "box", [sx, 0.45, 0], [0.14, 0.5, depth + 0.6], "#f2c230"))
    parts += fence
    parts.append(part("CrateA", "box", [hw - 1.0, 0.4, hd - 0.9], [0.8, 0.8, 0.8], "#b07a45"))
    parts.append(part("CrateB", "box", [hw - 1.7, 0.3, hd - 0.7], [0.6, 0.6, 0.6], "#b07a45"))
    parts.append(part("Cone", "cone", [-hw + 0.9, 0.35, hd - 0.3], [0.4, 0.7, 0.4], "#ff7a2a"))
    return empty("Site", [0, 0, 0], children=parts)


def range_marker():
    """The zone marker: a glowing ring on the ground that breathes while shown."""
    clip = {"name": "Range_Pulse", "wrapMode": "Loop", "length": 1.2,
            "curves": [{"path": "Ring", "property": "scale", "keys": [[0, 1, 1, 1], [0.6, 1.12, 1, 1.12], [1.2, 1, 1, 1]]}]}
    return empty("Range", [0, 0, ZONE_Z], active=False, components=[
        {"type": "Animation", "clip": clip["name"], "playAutomatically": True, "clips": [clip]}], children=[
        empty("Ring", [0, 0, 0], children=[
            part("Outer", "cylinder", [0, 0.03, 0], [4.4, 0.04, 4.4], "#ffe14d", emissive=0.7, shadows=False),
            part("Inner", "cylinder", [0, 0.05, 0], [3.6, 0.04, 3.6], "#6a8a3c", shadows=False)]),
        part("Arrow", "cone", [0, 0.6, 0], [0.8, 0.9, 0.8], "#ffe14d", rot=[180, 0, 0], emissive=0.6, shadows=False)])


def zone(tag, size=(4.2, 2.0, 2.6)):
    """The trigger the tank drives into, in front of the door."""
    return empty("Zone" if tag != "RepairZone" else "RepairZone", [0, 1.0, ZONE_Z], tag=tag, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": list(size)}])


def body(width, depth, height):
    """The solid part: stops tanks and shots, and the navigation mesh goes round it."""
    return empty("Body", [0, height / 2, 0], layer=SCENERY_LAYER, components=[
        {"type": "BoxCollider", "size": [width, height, depth]}, {"type": "NavMeshSource", "area": "Obstacle"}])


def building(name, kind, width, depth, height, model, clips=(), zone_tag=None, extra=()):
    default = construction_clip()
    animation = {"type": "Animation", "clip": default["name"], "playAutomatically": False,
                 "clips": [default] + list(clips)}
    return {
        "_comment": f"The {kind.lower()} building, written by tools/gen_buildings.py: site until bought, then the "
                    "building with its construction clip.",
        "name": name,
        "components": [{"type": "StageBuild", "BuildType": kind, "building": "Building", "notBuilding": "Site",
                        "range": "Range", "addPos": [0, 150], "nameSign": "Prefab/UI/Play/UI_BuildName",
                        "signPos": "SignPos"}],
        "children": [
            body(width, depth, height),
            {"name": "Building", "active": False, "components": [animation],
             "children": [empty("Model", [0, 0, 0], children=model)]},
            site(width, depth),
            zone(zone_tag or kind),
            range_marker(),
            empty("SignPos", [0, height + 1.5, 0]),
        ] + list(extra),
    }


# ---------------------------------------------------------------------------------------
# The four buildings
# ---------------------------------------------------------------------------------------
def market():
    w, d = 5.0, 4.0
    stripes = []
    for k in range(6):
        stripes.append(part(f"Awning_{k}", "box", [-w / 2 + (k + 0.5) * w / 6, 2.75, 1.7], [w / 6, 0.16, 1.8],
                            "#e8453c" if k % 2 == 0 else "#fbf4e6", rot=[-18, 0, 0]))
    model = [
        part("Stall", "box", [0, 1.2, -0.4], [w, 2.4, d - 0.8], "#d9a25a"),
        part("Roof", "box", [0, 2.55, -0.4], [w + 0.3, 0.3, d - 0.5], "#8a5a34"),
        part("Counter", "box", [0, 0.55, 1.0], [w - 0.6, 1.1, 0.7], "#f4d49a"),
        part("Barrel", "cylinder", [-w / 2 + 0.5, 0.5, 1.7], [0.7, 1.0, 0.7], "#3a2a1e"),
        part("Crate", "box", [w / 2 - 0.6, 0.4, 1.7], [0.8, 0.8, 0.8], "#b07a45"),
        part("Pole", "cylinder", [0, 3.6, -0.4], [0.2, 2.0, 0.2], "#5b5b5b"),
        part("Coin", "cylinder", [0, 4.6, -0.3], [1.6, 0.2, 1.6], "#ffd23a", rot=[90, 0, 0], emissive=0.25),
        part("CoinRim", "cylinder", [0, 4.6, -0.36], [1.85, 0.14, 1.85], "#c8961e", rot=[90, 0, 0]),
    ] + stripes
    return building("Build_Market", "Market", w, d, 3.0, model)


def factory():
    w, d = 6.4, 5.0
    teeth = [part(f"Roof_{k}", "box", [-w / 2 + (k + 0.5) * w / 4, 3.5, -0.4], [w / 4 - 0.1, 0.9, d - 0.6], "#6f7c8c",
                  rot=[0, 0, 25]) for k in range(4)]
    model = [
        part("Hall", "box", [0, 1.6, -0.4], [w, 3.2, d - 0.6], "#8fa0b4"),
        part("Door", "box", [0, 1.1, 1.92], [2.4, 2.2, 0.1], "#3c4450"),
        part("DoorStripe", "box", [0, 2.3, 1.94], [2.6, 0.22, 0.1], "#f2c230"),
        part("Chimney", "cylinder", [w / 2 - 1.0, 4.4, -1.4], [0.9, 3.4, 0.9], "#7a5a4a"),
        part("ChimneyBand", "cylinder", [w / 2 - 1.0, 5.6, -1.4], [0.95, 0.4, 0.95], "#e8453c"),
        part("Gear", "cylinder", [-w / 2 + 1.2, 2.4, 1.95], [1.1, 0.12, 1.1], "#ffd23a", rot=[90, 0, 0]),
    ] + teeth
    return building("Build_Factory", "Factory", w, d, 3.6, model)


def radar():
    w, d = 4.4, 4.4
    model = [
        part("Hut", "box", [0, 0.9, -0.3], [w - 0.6, 1.8, d - 0.8], "#c8d2de"),
        part("HutRoof", "box", [0, 1.9, -0.3], [w - 0.3, 0.2, d - 0.5], "#4a6a8a"),
        part("Tower", "cylinder", [0, 3.0, -0.3], [0.6, 2.4, 0.6], "#8a96a6"),
        empty("Head", [0, 4.3, -0.3], children=[
            part("Dish", "sphere", [0, 0.2, 0.2], [2.8, 0.7, 2.8], "#f4f6f8", rot=[-35, 0, 0]),
            part("Feed", "cone", [0, 0.6, 0.9], [0.3, 0.9, 0.3], "#e8453c", rot=[-35, 0, 0]),
            part("Light", "sphere", [0, 1.1, 1.2], [0.3, 0.3, 0.3], "#5cff7a", emissive=0.9, shadows=False)]),
    ]
    spin = {"path": "Model/Head", "property": "rotation", "keys": [[0, 0, 0, 0], [BUILD_TIME, 0, 360, 0]]}
    b = building("Build_Radar", "Radar", w, d, 4.0, model)
    b["children"][1]["components"][0]["clips"][0]["curves"].append(spin)
    return b


def repair():
    w, d = 5.0, 4.4
    model = [
        part("Garage", "box", [0, 1.3, -0.5], [w, 2.6, d - 1.0], "#5ca86a"),
        part("Roof", "box", [0, 2.7, -0.5], [w + 0.3, 0.25, d - 0.7], "#2f6a3c"),
        part("Bay", "box", [0, 1.0, 1.22], [2.6, 2.0, 0.1], "#2b2b2b"),
        part("Sign", "box", [0, 3.5, -0.5], [1.8, 1.1, 0.2], "#f4f6f8"),
        part("WrenchBar", "box", [0, 3.5, -0.36], [1.2, 0.22, 0.06], "#3c4450", rot=[0, 0, 35]),
        part("WrenchHead", "cylinder", [0.45, 3.82, -0.36], [0.45, 0.06, 0.45], "#3c4450", rot=[90, 0, 0]),
        empty("Arm", [w / 2 - 0.4, 2.6, 0.6], children=[
            part("Boom", "box", [0, 0, 0.9], [0.3, 0.3, 1.8], "#f2c230"),
            part("Hook", "box", [0, -0.4, 1.8], [0.25, 0.8, 0.25], "#3c4450")]),
    ]
    idle = {"name": "Build_Repair_Idle", "wrapMode": "Loop", "length": 2.0, "curves": [
        {"path": "Model/Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, -8, 0], [2.0, 0, 0, 0]]}]}
    attack = {"name": "Build_Repair_Attack", "wrapMode": "Loop", "length": 0.8, "curves": [
        {"path": "Model/Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.2, 0, -45, 10], [0.4, 0, -90, 0],
                                                               [0.6, 0, -45, 10], [0.8, 0, 0, 0]]},
        {"path": "Model/Sign", "property": "scale", "keys": [[0, 1.8, 1.1, 0.2], [0.4, 2.0, 1.25, 0.2],
                                                            [0.8, 1.8, 1.1, 0.2]]}]}
    b = building("Build_Repair", "Repair", w, d, 3.0, model, clips=[idle, attack], zone_tag="RepairZone")
    # A standing station heals faster over its whole bay: the "Repair" area goes up with it.
    b["children"][1]["children"].append(empty("RepairArea", [0, 1.0, ZONE_Z], tag="Repair", components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [4.2, 2.0, 2.6]}]))
    return b


# ---------------------------------------------------------------------------------------
# World labels
# ---------------------------------------------------------------------------------------
def build_info():
    return {
        "_comment": "The price label over a construction site, written by tools/gen_buildings.py.",
        "name": "UI_BuildInfo",
        "components": [{"type": "RectTransform", "sizeDelta": [360, 170]},
                       {"type": "UI_BuildInfo", "text_Name": "Panel/Name", "text_Count": "Panel/Price/Count"}],
        "children": [rect("Panel", [0, 0], [360, 170], components=[image("#14161cd8", "Sprites/UI/Panel", sliced=True)],
                          children=[
                              rect("Name", [0, 40], [330, 64], components=[text("", 46, color=GOLD_TEXT)]),
                              rect("Price", [0, -36], [330, 74], children=[
                                  rect("Icon", [-70, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Oil")]),
                                  rect("Count", [30, 0], [150, 70], components=[text("", 52, align="MiddleLeft")])])])],
    }


def build_name():
    return {
        "_comment": "The name sign over a standing building, written by tools/gen_buildings.py.",
        "name": "UI_BuildName",
        "components": [{"type": "RectTransform", "sizeDelta": [320, 80]}],
        "children": [rect("Plate", [0, 0], [320, 80], components=[image("#14161ca0", "Sprites/UI/Panel", sliced=True)],
                          children=[rect("Name", [0, 0], [300, 70], components=[text("", 44, color="#ffffff")])])],
    }


# ---------------------------------------------------------------------------------------
# Screens
# ---------------------------------------------------------------------------------------
def frame(title, height=1100, keyword=None):
    """The popup's panel and title; the close button is the screen's own."""
    return rect("Panel", [0, 0], [940, height], components=[image("#262b36f4", "Sprites/UI/Panel", sliced=True, raycast=True)],
                children=[rect("Title", [0, height / 2 - 90], [700, 100], components=[text(title, 72, color=GOLD_TEXT,
                                                                                         outline=6, keyword=keyword)])])


def close_button(y):
    return rect("btn_Close", [390, y], [130, 130], components=[
        image("#ffffff", "Sprites/UI/Button_Grey", sliced=True, raycast=True), {"type": "Button"}], children=[
        rect("Icon", [0, 0], [80, 80], components=[image("#ffffff", "Sprites/Icons/Icon_Close")])])


def icon(name, pos, sprite, size=90):
    return rect(name, pos, [size, size], components=[image("#ffffff", f"Sprites/Icons/{sprite}")])


def price_row(y, label_path_name="text_BuildPrice"):
    return rect("Price", [0, y], [500, 110], components=[image("#14161cb0", "Sprites/UI/Panel", sliced=True)], children=[
        icon("Icon", [-110, 0], "Icon_Oil", 90),
        rect(label_path_name, [40, 0], [200, 90], components=[text("0", 64, align="MiddleLeft")])])


def build_page(sprite, desc, y=0, keyword=None):
    return rect("build", [0, y], [900, 760], active=False, children=[
        icon("Icon", [0, 220], sprite, 260),
        rect("Desc", [0, 20], [820, 130], components=[dict(text(desc, 46, keyword=keyword), wrap=True)]),
        price_row(-130),
        button("btn_Build", [0, -290], [520, 160], "BUILD", sprite="Sprites/UI/Button_Green", font=72, keyword="bld_build"),
    ])


def sell_button(name, y, sprite, dis, label=None, keyword=None):
    """An offer's button (with the oil it takes), straight under the selling page so the
    screen's buttons keep their names ("market/btn_Sell_A")."""
    if label:
        children = [rect("Label", [0, 0], [280, 120], components=[text(label, 50, color="#b8c4d6" if dis else "#ffffff",
                                                                         keyword=keyword)])]
    else:
        children = [icon("Oil", [-70, 0], "Icon_Oil", 80),
                    rect(f"Count{'_Dis' if dis else ''}", [40, 0], [140, 80], components=[
                        text("0", 56, color="#b8c4d6" if dis else "#ffffff", align="MiddleLeft")])]
    if dis:
        children.append(icon("Lock", [110, 40], "Icon_Lock", 56))
    return rect(name, [240, y], [300, 150], active=False, components=[
        image("#ffffff", sprite, sliced=True, raycast=not dis)] + ([] if dis else [{"type": "Button"}]),
        children=children)


def sell_row(name, y, caption, suffix, label=None, keywords=(None, None)):
    """One offer: the gold it pays on the left of its row, its two button faces on the right."""
    row = rect(name, [0, y], [860, 210], components=[image("#14161cb0", "Sprites/UI/Row", sliced=True)], children=[
        rect("Caption", [-300, 50], [220, 60], components=[text(caption, 40, color="#b8c4d6", keyword=keywords[0])]),
        icon("Gold", [-350, -25], "Icon_Gold", 90),
        rect("GoldCount", [-150, -25], [260, 90], components=[text("x0", 60, color=GOLD_TEXT, align="MiddleLeft")])])
    return [row, sell_button(f"btn_Sell_{suffix}", y, "Sprites/UI/Button_Orange", False, label, keywords[1]),
            sell_button(f"btn_Sell_{suffix}_Dis", y, "Sprites/UI/Button_Grey", True, label, keywords[1])]


def market_popup():
    sell = rect("market", [0, -40], [900, 800], active=False, children=(
        sell_row("A", 250, "SELL", "A", keywords=("market_sell", None)) +
        sell_row("B", 20, "SELL", "B", keywords=("market_sell", None)) +
        sell_row("All", -210, "EVERYTHING", "All", label="SELL ALL", keywords=("market_everything", "market_sell_all")) +
        [rect("Hint", [0, -370], [860, 60], components=[text("Gold for the oil you carry", 40, color="#b8c4d6", keyword="market_hint")])]))
    return {
        "_comment": "The market screen, written by tools/gen_buildings.py: the build page until the market stands, "
                    "then three offers that sell oil for gold.",
        "name": "UIPopup_Market",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Market", "build": "build", "market": "market", "sellCountA": 10, "sellCountB": 30,
             "text_BuildPrice": "build/Price/text_BuildPrice", "btn_Build": "build/btn_Build", "btn_Close": "btn_Close",
             "text_GetGoldCount_A": "market/A/GoldCount", "text_SellOilCount_A": "market/btn_Sell_A/Count",
             "text_SellOilCount_A_Dis": "market/btn_Sell_A_Dis/Count_Dis",
             "text_GetGoldCount_B": "market/B/GoldCount", "text_SellOilCount_B": "market/btn_Sell_B/Count",
             "text_SellOilCount_B_Dis": "market/btn_Sell_B_Dis/Count_Dis",
             "text_GetGoldCount_All": "market/All/GoldCount",
             "btn_Sell_A": "market/btn_Sell_A", "btn_Sell_A_Dis": "market/btn_Sell_A_Dis",
             "btn_Sell_B": "market/btn_Sell_B", "btn_Sell_B_Dis": "market/btn_Sell_B_Dis",
             "btn_Sell_All": "market/btn_Sell_All", "btn_Sell_All_Dis": "market/btn_Sell_All_Dis"},
        ],
        "children": [frame("MARKET", keyword="bld_market"), build_page("Icon_Build_Market", "Build the market to sell your oil for gold.", keyword="bld_market_desc"),
                     sell, close_button(460)],
    }


def repair_popup():
    return {
        "_comment": "The repair station's screen, written by tools/gen_buildings.py: builds the station for oil.",
        "name": "UIPopup_Repair",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Repair", "build": "build", "text_BuildPrice": "build/Price/text_BuildPrice",
             "btn_Build": "build/btn_Build", "btn_Close": "btn_Close"},
        ],
        "children": [frame("REPAIR STATION", keyword="bld_repair"),
                     build_page("Icon_Build_Repair", "Stand in the station to repair your tank fast.",
                                keyword="bld_repair_desc"),
                     close_button(460)],
    }


def revival_popup():
    return {
        "_comment": "The revival screen, written by tools/gen_buildings.py: watch a video to keep the oil, or give "
                    "it up and drive on.",
        "name": "UIPopup_Revival",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Revival", "keep_GoldPrice": 100, "text_GoldPrice": "Panel/Worth/Count",
             "text_KeepCount": "Panel/Keep/Count", "btn_Revival": "btn_Revival", "btn_Close": "btn_Close"},
        ],
        "children": [
            dict(frame("TANK DESTROYED", 1000), children=frame("TANK DESTROYED", 1000, keyword="revival_title")["children"] + [
                rect("Question", [0, 270], [820, 80], components=[text("Keep the oil you carry?", 50, keyword="revival_question")]),
                rect("Keep", [0, 130], [520, 140], components=[image("#14161cb0", "Sprites/UI/Panel", sliced=True)],
                     children=[icon("Icon", [-120, 0], "Icon_Oil", 110),
                               rect("Count", [60, 0], [240, 110], components=[text("0", 80, align="MiddleLeft")])]),
                rect("Worth", [0, 10], [520, 80], children=[
                    rect("Caption", [-90, 0], [240, 70], components=[text("worth", 40, color="#b8c4d6", keyword="revival_worth")]),
                    icon("Icon", [50, 0], "Icon_Gold", 64),
                    rect("Count", [170, 0], [160, 70], components=[text("0", 48, color=GOLD_TEXT, align="MiddleLeft")])]),
            ]),
            button("btn_Revival", [0, -160], [620, 170], "KEEP OIL", sprite="Sprites/UI/Button_Green", font=64, keyword="revival_keep",
                   children=[icon("Ad", [-230, 0], "Icon_Ad", 90)]),
            button("btn_Close", [0, -360], [520, 130], "GIVE UP OIL", sprite="Sprites/UI/Button_Grey", font=48, keyword="revival_give_up"),
        ],
    }


def main():
    write_template(STAGE / "Build_Market.json", market())
    write_template(STAGE / "Build_Factory.json", factory())
    write_template(STAGE / "Build_Radar.json", radar())
    write_template(STAGE / "Build_Repair.json", repair())
    write_template(PLAY / "UI_BuildInfo.json", build_info())
    write_template(PLAY / "UI_BuildName.json", build_name())
    write_template(POPUP / "UIPopup_Market.json", market_popup())
    write_template(POPUP / "UIPopup_Repair.json", repair_popup())
    write_template(POPUP / "UIPopup_Revival.json", revival_popup())


if __name__ == "__main__":
    sys.exit(main())
