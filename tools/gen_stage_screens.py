#!/usr/bin/env python3
"""Writes the screens that close a stage and lead to the next (assets/Resources/...):

  Prefab/UI/UI_StageClear              the victory: a "STAGE CLEAR!" banner under three
                                       stars and confetti, the boss just beaten, and a big
                                       NEXT button that opens the world map
  Prefab/UI/Popup/UIPopup_WorldMap     the world map: one card per stage with its picture,
                                       its name, a lock while it is closed, the "cleared"
                                       badge, the "you are here" pin and its START button;
                                       the close button at the top right, and after the last
                                       stage a title saying so and the button that starts
                                       the next round at stage 1
  Sprites/Stages/Stage_<i>             the picture of each stage in its own palette, its
                                       boss's silhouette standing in it
  Sprites/Stages/Boss_<Type>           each boss in colour, for the victory screen
  Prefab/UI/StageList/UIStageCar       one item of the car list widget
  Sprites/UI/Confetti, Sprites/UI/Ribbon, Sprites/Icons/Icon_Check, Sprites/Icons/Icon_Pin

Sizes are in the portrait reference resolution (1080 x 1920). Run it again after changing a
layout below, then tools/gen_strings.py for the translation table.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_buildings import close_button
from gen_settings_screens import dim, scale_in
from gen_ui_screens import button

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
UI = ASSETS / "Prefab" / "UI"
SPRITES = ASSETS / "Sprites"

GOLD_TEXT = "#ffe14d"
MUTED_TEXT = "#b8c4d6"
DONE_GREEN = "#5cff7a"
INK = "#1e1a16"

# Stage number, name, translation keyword, boss type and the boss's name on the victory screen.
STAGES = [
    (1, "GREENFIELD", "stage_name_1", "Shark", "THE SHARK IS BEATEN!", "stage_boss_1"),
    (2, "DUST CANYON", "stage_name_2", "Bear", "THE BEAR IS BEATEN!", "stage_boss_2"),
    (3, "FROST RIDGE", "stage_name_3", "Trex", "THE TYRANNOSAUR IS BEATEN!", "stage_boss_3"),
]

# ---------------------------------------------------------------------------------------
# Stage pictures (vector sprites 900 x 330, y down): ground bands, scenery, the boss
# ---------------------------------------------------------------------------------------
PIC_W, PIC_H = 900, 330

PALETTES = {
    1: {"ground": ["#b9cc92", "#b1c58b", "#c2d39d", "#aabf86"], "sky": ["#cfe8f7", "#e9f4fb"]},
    2: {"ground": ["#e3cc9b", "#d9bf8c", "#e9d6ab", "#d2b683"], "sky": ["#f6d9a8", "#fbeeda"]},
    3: {"ground": ["#e8eff3", "#dde7ee", "#f1f5f7", "#d5e0e8"], "sky": ["#b9cde0", "#e2ecf4"]},
}


def backdrop(no):
    """The sky and four bands of ground, from far (top) to near (bottom)."""
    p = PALETTES[no]
    shapes = [{"type": "roundRect", "min": [0, 0], "max": [PIC_W, PIC_H], "radius": 26, "fill": p["sky"][0],
               "gradient": {"from": [0, 0], "to": [0, 120], "colors": p["sky"]}}]
    tops = [110, 160, 215, 270]
    for i, (top, tone) in enumerate(zip(tops, p["ground"])):
        wave = [[0, top + 10], [180, top - 6], [420, top + 8], [640, top - 8], [PIC_W, top + 4], [PIC_W, PIC_H], [0, PIC_H]]
        if i == len(tops) - 1:
            wave = [[0, top], [PIC_W, top - 6], [PIC_W, PIC_H - 20], [PIC_W - 20, PIC_H], [20, PIC_H], [0, PIC_H - 20]]
        shapes.append({"type": "polygon", "points": wave, "fill": tone})
    return shapes


def tree(x, y, s=1.0):
    return [{"type": "roundRect", "min": [x - 5 * s, y - 16 * s], "max": [x + 5 * s, y + 6 * s], "radius": 2, "fill": "#6b4a2f"},
            {"type": "polygon", "points": [[x, y - 70 * s], [x + 26 * s, y - 14 * s], [x - 26 * s, y - 14 * s]], "fill": "#3f8f4a"},
            {"type": "polygon", "points": [[x, y - 84 * s], [x + 17 * s, y - 44 * s], [x - 17 * s, y - 44 * s]], "fill": "#4fa85a"}]


def rock(x, y, r, color="#8d8a86", top="#a19d98"):
    return [{"type": "circle", "center": [x, y], "radius": r, "fill": color},
            {"type": "circle", "center": [x + r * 0.2, y - r * 0.35], "radius": r * 0.55, "fill": top}]


def crate(x, y, s=30):
    return [{"type": "roundRect", "min": [x - s / 2, y - s], "max": [x + s / 2, y], "radius": 3, "fill": "#b07a45",
             "outline": "#7a4f2a", "outlineWidth": 4},
            {"type": "line", "points": [[x - s / 2, y - s], [x + s / 2, y]], "width": 4, "color": "#7a4f2a"}]


def mesa(x, y, w, h):
    return [{"type": "polygon", "points": [[x - w / 2, y], [x - w / 2 + 18, y - h], [x + w / 2 - 18, y - h], [x + w / 2, y]],
             "fill": "#b5654a"},
            {"type": "polygon", "points": [[x - w / 2 + 18, y - h], [x + w / 2 - 18, y - h], [x + w / 2 - 24, y - h + 16],
                                           [x - w / 2 + 24, y - h + 16]], "fill": "#c97a57"}]


def cactus(x, y, s=1.0):
    c = "#5f8f4e"
    return [{"type": "roundRect", "min": [x - 7 * s, y - 60 * s], "max": [x + 7 * s, y], "radius": 7 * s, "fill": c},
            {"type": "roundRect", "min": [x - 24 * s, y - 44 * s], "max": [x - 12 * s, y - 20 * s], "radius": 6 * s, "fill": c},
            {"type": "roundRect", "min": [x - 24 * s, y - 26 * s], "max": [x - 4 * s, y - 16 * s], "radius": 5 * s, "fill": c},
            {"type": "roundRect", "min": [x + 12 * s, y - 52 * s], "max": [x + 24 * s, y - 30 * s], "radius": 6 * s, "fill": c},
            {"type": "roundRect", "min": [x + 4 * s, y - 36 * s], "max": [x + 24 * s, y - 26 * s], "radius": 5 * s, "fill": c}]


def shrub(x, y):
    return [{"type": "line", "points": [[x - 14, y], [x - 20, y - 18]], "width": 4, "color": "#9a7b55"},
            {"type": "line", "points": [[x, y], [x, y - 24]], "width": 4, "color": "#9a7b55"},
            {"type": "line", "points": [[x + 14, y], [x + 22, y - 16]], "width": 4, "color": "#9a7b55"}]


def pine(x, y, s=1.0):
    c = "#2f5d50"
    return [{"type": "roundRect", "min": [x - 4 * s, y - 12 * s], "max": [x + 4 * s, y + 4 * s], "radius": 2, "fill": "#4a3a2c"},
            {"type": "polygon", "points": [[x, y - 90 * s], [x + 20 * s, y - 52 * s], [x - 20 * s, y - 52 * s]], "fill": c},
            {"type": "polygon", "points": [[x, y - 70 * s], [x + 28 * s, y - 30 * s], [x - 28 * s, y - 30 * s]], "fill": c},
            {"type": "polygon", "points": [[x, y - 48 * s], [x + 34 * s, y - 10 * s], [x - 34 * s, y - 10 * s]], "fill": c},
            {"type": "polygon", "points": [[x, y - 90 * s], [x + 8 * s, y - 76 * s], [x - 8 * s, y - 76 * s]], "fill": "#f1f5f7"}]


def ice(x, y, s=34):
    return [{"type": "polygon", "points": [[x - s / 2, y], [x - s / 2 + 4, y - s], [x + s / 2, y - s + 6], [x + s / 2, y]],
             "fill": "#a8d4e6", "outline": "#7fb6cf", "outlineWidth": 3},
            {"type": "line", "points": [[x - s / 2 + 10, y - s + 8], [x - s / 2 + 16, y - 8]], "width": 3, "color": "#e8f6fb"}]


# Boss silhouettes, drawn at (x, y) = the point under the middle of the feet, s = scale.
def shark_shapes(x, y, s, body, belly, eye="#ffffff"):
    return [{"type": "polygon", "points": [[x - 120 * s, y - 30 * s], [x - 160 * s, y - 80 * s], [x - 150 * s, y - 30 * s],
                                           [x - 165 * s, y + 5 * s], [x - 120 * s, y - 20 * s]], "fill": body},
            {"type": "polygon", "points": [[x - 130 * s, y - 28 * s], [x - 40 * s, y - 70 * s], [x + 60 * s, y - 66 * s],
                                           [x + 130 * s, y - 34 * s], [x + 60 * s, y - 2 * s], [x - 40 * s, y - 4 * s]],
             "fill": body},
            {"type": "polygon", "points": [[x - 20 * s, y - 66 * s], [x + 10 * s, y - 130 * s], [x + 34 * s, y - 64 * s]],
             "fill": body},
            {"type": "polygon", "points": [[x - 60 * s, y - 8 * s], [x + 50 * s, y - 6 * s], [x + 110 * s, y - 26 * s],
                                           [x + 60 * s, y - 18 * s]], "fill": belly},
            {"type": "polygon", "points": [[x - 10 * s, y - 10 * s], [x + 20 * s, y + 20 * s], [x + 24 * s, y - 10 * s]],
             "fill": body},
            {"type": "circle", "center": [x + 78 * s, y - 44 * s], "radius": 7 * s, "fill": eye}]


def bear_shapes(x, y, s, body, belly, eye="#ffffff"):
    return [{"type": "roundRect", "min": [x - 90 * s, y - 40 * s], "max": [x - 55 * s, y], "radius": 10 * s, "fill": body},
            {"type": "roundRect", "min": [x + 55 * s, y - 40 * s], "max": [x + 90 * s, y], "radius": 10 * s, "fill": body},
            {"type": "roundRect", "min": [x - 110 * s, y - 130 * s], "max": [x + 110 * s, y - 24 * s], "radius": 50 * s,
             "fill": body},
            {"type": "circle", "center": [x + 104 * s, y - 124 * s], "radius": 46 * s, "fill": body},
            {"type": "circle", "center": [x + 84 * s, y - 166 * s], "radius": 16 * s, "fill": body},
            {"type": "circle", "center": [x + 128 * s, y - 162 * s], "radius": 16 * s, "fill": body},
            {"type": "circle", "center": [x + 138 * s, y - 112 * s], "radius": 16 * s, "fill": belly},
            {"type": "circle", "center": [x + 112 * s, y - 132 * s], "radius": 6 * s, "fill": eye}]


def trex_shapes(x, y, s, body, belly, eye="#ffffff"):
    return [{"type": "polygon", "points": [[x - 170 * s, y - 70 * s], [x - 40 * s, y - 110 * s], [x - 30 * s, y - 70 * s]],
             "fill": body},
            {"type": "roundRect", "min": [x - 60 * s, y - 130 * s], "max": [x + 50 * s, y - 50 * s], "radius": 36 * s,
             "fill": body},
            {"type": "roundRect", "min": [x - 40 * s, y - 64 * s], "max": [x - 14 * s, y], "radius": 8 * s, "fill": body},
            {"type": "roundRect", "min": [x + 10 * s, y - 64 * s], "max": [x + 36 * s, y], "radius": 8 * s, "fill": body},
            {"type": "polygon", "points": [[x + 6 * s, y - 122 * s], [x + 40 * s, y - 190 * s], [x + 90 * s, y - 170 * s],
                                           [x + 52 * s, y - 96 * s]], "fill": body},
            {"type": "roundRect", "min": [x + 36 * s, y - 210 * s], "max": [x + 140 * s, y - 150 * s], "radius": 20 * s,
             "fill": body},
            {"type": "polygon", "points": [[x + 70 * s, y - 158 * s], [x + 138 * s, y - 160 * s], [x + 130 * s, y - 140 * s],
                                           [x + 76 * s, y - 142 * s]], "fill": body},
            {"type": "line", "points": [[x + 84 * s, y - 158 * s], [x + 134 * s, y - 158 * s]], "width": 3 * s, "color": belly},
            {"type": "roundRect", "min": [x + 44 * s, y - 108 * s], "max": [x + 74 * s, y - 98 * s], "radius": 4 * s,
             "fill": body},
            {"type": "circle", "center": [x + 92 * s, y - 192 * s], "radius": 6 * s, "fill": eye}]


BOSSES = {
    "Shark": (shark_shapes, "#4f6f8f", "#dfe8ef", "a grey-blue shark on its fins, its dorsal fin high"),
    "Bear": (bear_shapes, "#6b4a33", "#c8a27a", "a brown bear on all fours, head raised"),
    "Trex": (trex_shapes, "#4f7a3a", "#d8c98a", "a green tyrannosaur, tail out behind, jaws open"),
}


def stage_picture(no, boss):
    draw, _, _, _ = BOSSES[boss]
    shade = "#2a2f3acc"  # the boss looms as a dark shape on the horizon
    shapes = backdrop(no)
    if no == 1:
        shapes += tree(90, 150, 0.9) + tree(140, 170) + tree(760, 160) + tree(820, 140, 0.8)
        shapes += rock(260, 250, 22) + rock(620, 280, 16) + crate(700, 300) + crate(736, 300, 24)
        shapes += tree(380, 300, 1.1)
    elif no == 2:
        shapes += mesa(130, 170, 200, 90) + mesa(780, 160, 170, 70)
        shapes += cactus(300, 260) + cactus(690, 300, 0.8) + shrub(220, 300) + shrub(560, 310) + shrub(820, 290)
    else:
        shapes += pine(80, 170) + pine(140, 190, 0.8) + pine(790, 160) + pine(850, 185, 0.9)
        shapes += rock(260, 260, 22, "#7d8ea3", "#95a4b7") + rock(640, 290, 16, "#7d8ea3", "#95a4b7")
        shapes += ice(720, 300) + ice(752, 304, 26) + pine(400, 310, 1.1)
    shapes += draw(480, 215, 0.75, shade, shade, eye="#ff5a3a")
    shapes.append({"type": "roundRect", "min": [2, 2], "max": [PIC_W - 2, PIC_H - 2], "radius": 26,
                   "outline": INK, "outlineWidth": 6})
    return {"_comment": f"Stage {no} on the world map: its ground, scenery and the {boss.lower()} boss on the horizon.",
            "size": [PIC_W, PIC_H], "shapes": shapes}


def boss_sprite(boss):
    draw, body, belly, note = BOSSES[boss]
    return {"_comment": f"The {note}, for the victory screen.", "size": [400, 260],
            "shapes": draw(190, 240, 1.0, body, belly, eye=INK)}


# ---------------------------------------------------------------------------------------
# Small sprites
# ---------------------------------------------------------------------------------------
def confetti():
    colors = ["#ff5a7a", "#ffe14d", "#5cff7a", "#4aa8ff", "#c77dff", "#ff9f40"]
    shapes = []
    for k in range(46):
        x = (k * 97) % 1000 + 40
        y = (k * 53) % 420 + 20
        c = colors[k % len(colors)]
        if k % 3 == 0:
            shapes.append({"type": "circle", "center": [x, y], "radius": 9, "fill": c})
        else:
            dx, dy = (16, 7) if k % 2 else (7, 16)
            shapes.append({"type": "polygon", "points": [[x - dx, y - dy + 4], [x + dx - 4, y - dy], [x + dx, y + dy - 4],
                                                          [x - dx + 4, y + dy]], "fill": c})
    return {"_comment": "Confetti scattered over the top of the victory screen.", "size": [1080, 460], "shapes": shapes}


def ribbon():
    return {"_comment": "The victory banner: a red ribbon with folded ends.", "size": [1000, 240], "shapes": [
        {"type": "polygon", "points": [[0, 70], [130, 70], [130, 230], [0, 230], [50, 150]], "fill": "#a8243a"},
        {"type": "polygon", "points": [[1000, 70], [870, 70], [870, 230], [1000, 230], [950, 150]], "fill": "#a8243a"},
        {"type": "roundRect", "min": [80, 20], "max": [920, 200], "radius": 24, "fill": "#e0344f", "outline": "#7a1426",
         "outlineWidth": 8, "gradient": {"from": [0, 20], "to": [0, 200], "colors": ["#ff5a6e", "#c9233c"]}}]}


def icon_check():
    return {"_comment": "Cleared: a white tick in a green disc.", "size": [128, 128], "shapes": [
        {"type": "circle", "center": [64, 64], "radius": 56, "fill": "#2fb04a", "outline": INK, "outlineWidth": 6},
        {"type": "line", "points": [[34, 66], [56, 88], [96, 42]], "width": 14, "color": "#ffffff"}]}


def icon_pin():
    return {"_comment": "You are here: a red map pin.", "size": [128, 128], "shapes": [
        {"type": "polygon", "points": [[28, 56], [64, 122], [100, 56]], "fill": "#e8343f", "outline": INK, "outlineWidth": 6},
        {"type": "circle", "center": [64, 50], "radius": 40, "fill": "#e8343f", "outline": INK, "outlineWidth": 6},
        {"type": "circle", "center": [64, 50], "radius": 16, "fill": "#ffffff"}]}


# ---------------------------------------------------------------------------------------
# The stage-clear screen
# ---------------------------------------------------------------------------------------
def star(name, x, y, size):
    return rect(name, [x, y], [size, size], components=[image("#ffd23a", "Sprites/Icons/Icon_Star")])


def beaten_boss(no, boss, line, keyword):
    # The caption sits above the picture, clear of the HUD's buttons down the right side.
    return rect(f"Boss_{no}", [0, 120], [900, 560], active=(no == 1), children=[
        rect("Caption", [0, 220], [880, 90], components=[text(line, 52, color=GOLD_TEXT, outline=6, keyword=keyword)]),
        rect("Glow", [0, -50], [460, 460], components=[image("#ffe14d40", "Sprites/UI/Circle")]),
        rect("Picture", [0, -40], [480, 312], components=[image("#ffffff", f"Sprites/Stages/Boss_{boss}")]),
    ])


def stage_clear():
    banner = rect("Banner", [0, 560], [1000, 240], components=[image("#ffffff", "Sprites/UI/Ribbon")], children=[
        rect("Label", [0, 20], [800, 150], components=[text("STAGE CLEAR!", 112, outline=8, keyword="stage_clear")])])
    stars = [star("Star_1", -200, 780, 150), star("Star_2", 0, 830, 190), star("Star_3", 200, 780, 150)]
    panel = rect("Panel", [0, 0], [0, 0], anchor=STRETCH, children=[
        rect("Confetti", [0, 680], [1080, 460], components=[image("#ffffff", "Sprites/UI/Confetti")]),
        *stars, banner,
        *[beaten_boss(no, boss, line, kw) for no, _, _, boss, line, kw in STAGES],
        rect("Hint", [0, -360], [640, 70], components=[text("On to the world map", 44, color=MUTED_TEXT,
                                                              keyword="stage_clear_hint")]),
        button("Btn_Next", [0, -520], [600, 190], "NEXT", sprite="Sprites/UI/Button_Green", font=96, keyword="stage_next"),
    ])
    pop = {"type": "Animation", "clips": [{"name": "UI_StageClear_Open", "wrapMode": "Once", "length": 0.4, "curves": [
        {"path": "Panel/Banner", "property": "scale", "keys": [[0, 0.4], [0.25, 1.12], [0.4, 1.0]]},
        {"path": "Panel/Btn_Next", "property": "scale", "keys": [[0, 0.0], [0.3, 0.0], [0.4, 1.0]]}]}],
        "clip": "UI_StageClear_Open", "playAutomatically": True}
    return {
        "_comment": "The stage-clear screen, written by tools/gen_stage_screens.py: stars, confetti and the banner, "
                    "the boss of the stage just won, and NEXT, which opens the world map.",
        "name": "UI_StageClear",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UI_StageClear", "btn_Next": "Panel/Btn_Next",
             "bossList": [f"Panel/Boss_{no}" for no, *_ in STAGES]},
            pop,
        ],
        "children": [rect("Dim", [0, 0], [0, 0], anchor=STRETCH, components=[
            image("#060a14d0", "Sprites/UI/Dim", raycast=True)]), panel],
    }


# ---------------------------------------------------------------------------------------
# The world map
# ---------------------------------------------------------------------------------------
MAP_H = 1800
CARD_W, CARD_H = 940, 420
CARD_Y = [520, 70, -380]


def stage_card(no, name, keyword, y):
    return rect(f"Stage_{no}", [0, y], [CARD_W, CARD_H], components=[image("#1a1e27", "Sprites/UI/Panel", sliced=True)],
                children=[
        rect("Picture", [0, 0], [PIC_W, PIC_H + 60], components=[image("#ffffff", f"Sprites/Stages/Stage_{no}")]),
        rect("Lock", [0, 10], [170, 170], active=False, children=[
            rect("Disc", [0, 0], [170, 170], components=[image("#14161cd0", "Sprites/UI/Circle")]),
            rect("Icon", [0, 0], [120, 120], components=[image("#ffffff", "Sprites/Icons/Icon_Lock")])]),
        rect("Name", [-210, 140], [460, 84], components=[image("#14161cc8", "Sprites/UI/Panel", sliced=True)], children=[
            rect("Label", [0, 0], [430, 70], components=[text(f"{no}. {name}", 46, align="MiddleLeft", keyword=keyword)])]),
        rect("Complete", [300, 140], [280, 84], active=False, components=[
            image("#14161cc8", "Sprites/UI/Panel", sliced=True)], children=[
            rect("Icon", [-96, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Check")]),
            rect("Label", [36, 0], [180, 64], components=[text("CLEARED", 40, color=DONE_GREEN, keyword="map_cleared")])]),
        rect("Here", [-250, -130], [400, 96], active=False, components=[
            image("#14161cc8", "Sprites/UI/Panel", sliced=True)], children=[
            rect("Icon", [-148, 6], [86, 86], components=[image("#ffffff", "Sprites/Icons/Icon_Pin")]),
            rect("Label", [40, 0], [290, 70], components=[text("YOU ARE HERE", 40, color=GOLD_TEXT, keyword="map_here")])]),
        button("Btn_Start", [290, -130], [300, 120], "START", sprite="Sprites/UI/Button_Green", font=56, active=False,
               keyword="map_start"),
    ])


def world_map():
    top = MAP_H / 2
    panel = rect("Panel", [0, 0], [1000, MAP_H], components=[image("#262b36", "Sprites/UI/Panel", sliced=True, raycast=True)],
                 children=[
        rect("Title", [-40, top - 90], [700, 100], components=[text("WORLD MAP", 72, color=GOLD_TEXT, outline=6,
                                                                       keyword="map_title")]),
        rect("TitleAllCleared", [-50, top - 90], [740, 100], active=False, components=[
            text("ALL STAGES CLEARED!", 56, color=DONE_GREEN, outline=6, keyword="map_all_cleared")]),
        *[stage_card(no, name, kw, y) for (no, name, kw, *_), y in zip(STAGES, CARD_Y)],
        button("Btn_Loop", [0, -top + 110], [760, 150], "PLAY AGAIN FROM STAGE 1", sprite="Sprites/UI/Button_Orange",
               font=52, active=False, keyword="map_loop"),
        dict(close_button(top - 90), name="Btn_Close", active=False),
    ])
    cards = [f"Panel/Stage_{no}" for no, *_ in STAGES]
    return {
        "_comment": "The world map, written by tools/gen_stage_screens.py: a card per stage (picture, name, lock, "
                    "cleared badge, you-are-here pin, START); the close button at the top right; after the last "
                    "stage the all-cleared title and the button that starts stage 1 again.",
        "name": "UIPopup_WorldMap",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_WorldMap", "btn_Close": "Panel/Btn_Close",
             "startBtnList": [c + "/Btn_Start" for c in cards],
             "completeBtnList": [c + "/Complete" for c in cards],
             "stagemImageList": [c + "/Picture" for c in cards],
             "lockList": [c + "/Lock" for c in cards],
             "hereList": [c + "/Here" for c in cards],
             "title": "Panel/Title", "titleAllCleared": "Panel/TitleAllCleared", "btn_Loop": "Panel/Btn_Loop"},
            scale_in(),
        ],
        "children": [dim(), panel],
    }


# ---------------------------------------------------------------------------------------
# The item of the car list (a control a scene can set up with it)
# ---------------------------------------------------------------------------------------
def stage_car():
    return {
        "_comment": "One numbered car of the car list, written by tools/gen_stage_screens.py; the tick marks it used.",
        "name": "UIStageCar",
        "components": [
            {"type": "RectTransform", "sizeDelta": [160, 160]},
            image("#2f8cf0", "Sprites/UI/Button_Blue", sliced=True),
            {"type": "UIStageCar", "used": "Used"},
        ],
        "children": [rect("Used", [50, 50], [70, 70], active=False, components=[image("#ffffff", "Sprites/Icons/Icon_Check")])],
    }


def main():
    write_template(UI / "UI_StageClear.json", stage_clear())
    write_template(UI / "StageList" / "UIStageCar.json", stage_car())
    write_template(UI / "Popup" / "UIPopup_WorldMap.json", world_map())
    for no, _, _, boss, _, _ in STAGES:
        write_template(SPRITES / "Stages" / f"Stage_{no}.sprite", stage_picture(no, boss))
        write_template(SPRITES / "Stages" / f"Boss_{boss}.sprite", boss_sprite(boss))
    write_template(SPRITES / "UI" / "Confetti.sprite", confetti())
    write_template(SPRITES / "UI" / "Ribbon.sprite", ribbon())
    write_template(SPRITES / "Icons" / "Icon_Check.sprite", icon_check())
    write_template(SPRITES / "Icons" / "Icon_Pin.sprite", icon_pin())


if __name__ == "__main__":
    sys.exit(main())
