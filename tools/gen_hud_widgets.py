#!/usr/bin/env python3
"""Writes the HUD's small widget templates:

  Prefab/UI/UI_TankAbilityInfo        the list of timed tank abilities (left side, below the
                                      quest panel), with its caption
  Prefab/UI/Play/UIListItem_Ability   one ability of that list: its icon draining from the top,
                                      the seconds left
  Prefab/UI/Play/UI_ItemDropInfo      the label over an oil drop (its amount) or an emptied
                                      supply box (seconds until it refills)
  Prefab/UI/UI_Indicador              the marker of an off-screen target: a disc with an arrow
                                      that turns toward the target
Sizes are in the portrait reference resolution (1080 x 1920). Run it again after changing a
layout below.
"""
import sys
from pathlib import Path

from content_gen import OUTLINE, STRETCH, image, rect, text, write_template

UI = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "UI"

# The drop label's code puts its root this far below the drop's point on the canvas; the
# label's content sits nearly that far up again, so it shows just under the drop, clear of
# the respawn countdown that a destroyed enemy shows above the place it fell.
DROP_LABEL_OFFSET = 700


def filled(color, sprite):
    """An image that drains from the top as its fill amount falls."""
    img = image(color, sprite)
    img.update({"imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 0, "fillAmount": 1})
    return img


def ability_item():
    icon = "Images/UIIcon/Buff_Damage"
    return {
        "_comment": "One timed tank ability, written by tools/gen_hud_widgets.py: the greyed icon under the full-colour "
                    "one, which drains from the top as the ability runs out, and the seconds left.",
        "name": "UIListItem_Ability",
        "components": [
            {"type": "RectTransform", "sizeDelta": [260, 120]},
            {"type": "UIListItem_Ability", "image_AbilityBg": "Icon/Bg", "image_Ability": "Icon/Fill",
             "text_Time": "Time"},
        ],
        "children": [
            rect("Plate", [0, 0], [260, 120], components=[image("#14161cb0", "Sprites/UI/Panel", sliced=True)]),
            rect("Icon", [-65, 0], [104, 104], children=[
                rect("Bg", [0, 0], [104, 104], components=[image("#ffffff55", icon)]),
                rect("Fill", [0, 0], [104, 104], components=[filled("#ffffff", icon)]),
            ]),
            rect("Time", [60, 0], [130, 90], components=[text("30", 52, color="#ffe27a", outline=5)]),
        ],
    }


def tank_ability_info():
    grid = rect("Grid", [30, -470], [260, 0], anchor=[[0, 1], [0, 1]], pivot=[0, 1], components=[
        {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperLeft",
         "childControlWidth": False, "childControlHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
    ])
    caption = rect("Text", [30, -450], [260, 56], anchor=[[0, 1], [0, 1]], pivot=[0, 0], components=[
        text("BUFFS", 40, color="#8af070", align="MiddleLeft", keyword="hud_buffs")])
    return {
        "_comment": "The timed tank abilities on the play screen, written by tools/gen_hud_widgets.py: a column on the "
                    "left below the quest panel, one item per running ability.",
        "name": "UI_TankAbilityInfo",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UI_TankAbilityInfo", "listItem_Ability": "Prefab/UI/Play/UIListItem_Ability", "grid": "Grid",
             "text": "Text"},
        ],
        "children": [caption, grid],
    }


def item_drop_info():
    up = DROP_LABEL_OFFSET - 80
    count = rect("Count", [0, 0], [300, 90], children=[
        rect("Oil", [-70, 0], [76, 76], components=[image("#ffffff", "Sprites/Icons/Icon_Oil")]),
        rect("Amount", [40, 0], [180, 90], components=[text("0", 60, align="MiddleLeft", outline=6)]),
    ])
    time = rect("Time", [0, 0], [320, 90], active=False, children=[
        rect("Clock", [-100, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Timer")]),
        rect("Seconds", [30, 0], [220, 90], components=[text("0 sec", 52, color="#ffe27a", align="MiddleLeft",
                                                             outline=6)]),
    ])
    return {
        "_comment": "The label over a drop or a supply box, written by tools/gen_hud_widgets.py: the oil still on the "
                    f"ground, or the seconds until a supply box refills. The code places the root {DROP_LABEL_OFFSET} "
                    "units below the object's point; the content is raised to just under it.",
        "name": "UI_ItemDropInfo",
        "components": [
            {"type": "RectTransform", "sizeDelta": [10, 10]},
            {"type": "UI_ItemDropInfo", "text_Time": "Label/Time/Seconds", "text_Count": "Label/Count/Amount"},
        ],
        "children": [rect("Label", [0, up], [320, 90], children=[count, time])],
    }


def indicator():
    bg = rect("Bg", [0, 0], [300, 300], children=[
        rect("Disc", [0, 0], [300, 300], components=[image(OUTLINE, "Sprites/UI/Circle")]),
        rect("Face", [0, 0], [260, 260], components=[image("#ff9a2e", "Sprites/UI/Circle")]),
        rect("Arrow", [235, 0], [170, 170], active=False, components=[image("#ffffff", "Sprites/Icons/Icon_Arrow")]),
    ])
    return {
        "_comment": "The marker of an off-screen target, written by tools/gen_hud_widgets.py. It is made at a third of "
                    "this size; Bg turns toward the target and carries the arrow, shown while the target is off "
                    "screen. padding and addPos are screen pixels.",
        "name": "UI_Indicador",
        "components": [
            {"type": "RectTransform", "sizeDelta": [300, 300]},
            {"type": "TargetIndicatorInCavas", "addPos": [0, 70], "padding": 80, "indicadorImg": "Bg/Arrow",
             "indicadorImgBg": "Bg"},
        ],
        "children": [bg, rect("Star", [0, 0], [170, 170], components=[image("#ffffff", "Sprites/Icons/Icon_Star")])],
    }


def main():
    write_template(UI / "UI_TankAbilityInfo.json", tank_ability_info())
    write_template(UI / "Play" / "UIListItem_Ability.json", ability_item())
    write_template(UI / "Play" / "UI_ItemDropInfo.json", item_drop_info())
    write_template(UI / "UI_Indicador.json", indicator())


if __name__ == "__main__":
    sys.exit(main())
