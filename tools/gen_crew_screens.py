#!/usr/bin/env python3
"""Writes the crew screens (assets/Resources/Prefab/UI/Popup/...):

  UIListItem_Soldier            one soldier card: grade frame, portrait, type badge, level,
                                the picked mark, the grey cover and the tutorial arrow
  UIPopup_Tank                  the tank and crew screen: the tank's picture and values with
                                the soldiers' share, the two tank slots and the drone slot
                                (the second locked behind a video), the merge button and
                                the soldiers not in a slot
  UIPopup_SoliderInfo           one soldier: portrait, name, grade, type, level, both
                                abilities with the next level's values, the badge price of
                                the level-up, the badge video, equip / remove
  UIPopup_SoldierUpgrade        the grade merge: three material slots, the preview of the
                                result, its price and the owned soldiers to pick from
  UIPopup_SoldierUpgradeResult  the merged soldier with its abilities before and after
The icons these screens show come from the resource registry's lists in Scenes/boot.json.
Sizes are in the portrait reference resolution
(1080 x 1920). The named buttons (btn_*, Slot_*, UIListItem_Soldier_{i}) are where the
autopilot looks for them. Run it again after changing a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_ui_screens import GOLD_TEXT, button, notice
from gen_upgrade_screens import ADD_TEXT, CAPTION, INSET, left, window

ASSETS = Path(__file__).resolve().parent.parent / "assets"
POPUP = ASSETS / "Resources" / "Prefab" / "UI" / "Popup"
ITEM = "Prefab/UI/Popup/UIListItem_Soldier"

CARD = [200, 240]
SLOT_FRAME = "Sprites/Soldiers/Slot_Frame"


def popup_root(name, comment, fields, children):
    return {"_comment": comment + " Written by tools/gen_crew_screens.py.", "name": name,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           dict({"type": name}, **fields)],
            "children": children}


def soldier_list(name, pos, size, columns=4):
    """A scrolling grid of soldier cards directly under the popup's root; its content is
    filled by the screen."""
    grid = {"type": "GridLayoutGroup", "cellSize": CARD, "spacing": [20, 20], "constraint": "FixedColumnCount",
            "constraintCount": columns, "childAlignment": "UpperCenter",
            "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}}
    content = rect("Content", [0, 0], [0, 0], anchor=[[0, 1], [1, 1]], pivot=[0.5, 1],
                   components=[grid, {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = rect("Viewport", [0, 0], [0, 0], anchor=STRETCH, components=[{"type": "RectMask2D"}],
                    children=[content])
    return rect(name, pos, size, components=[
        image(INSET, "Sprites/UI/Panel", sliced=True, raycast=True),
        {"type": "ScrollRect", "content": f"{name}/Viewport/Content", "viewport": f"{name}/Viewport", "horizontal": False,
         "vertical": True, "movementType": "Clamped"}], children=[viewport])


def stat_row(name, label, icon, y, keyword):
    """One value of the tank: icon, name, current value and the soldiers' share in green."""
    return rect(f"Stat_{name}", [190, y], [460, 60], children=[
        rect("Icon", [-200, 0], [54, 54], components=[image("#ffffff", icon)]),
        rect("Label", [-80, 0], [170, 56], components=[left(label, 34, CAPTION, keyword)]),
        rect(f"text_{name}Current", [80, 0], [140, 56], components=[text("0", 40)]),
        rect(f"text_{name}Add", [190, 0], [110, 56], components=[text("", 34, color=ADD_TEXT)]),
    ])


# ---------------------------------------------------------------------------------------
# The soldier card
# ---------------------------------------------------------------------------------------
def soldier_card():
    return {
        "_comment": "One owned soldier, written by tools/gen_crew_screens.py.",
        "name": "UIListItem_Soldier",
        "components": [
            {"type": "RectTransform", "sizeDelta": CARD},
            image("#2c3d57ff", "Sprites/UI/Panel", sliced=True, raycast=True),
            {"type": "Button"},
            {"type": "UIListItem_Soldier", "icon_SoldierType": "icon_SoldierType", "icon_Grade": "icon_Grade",
             "icon_Soldier": "icon_Soldier", "text_Level": "LevelBar/text_Level", "check": "check",
             "disable": "disable", "tutorialArrow": "tutorialArrow", "btn_Check": "check"},
        ],
        "children": [
            rect("icon_Grade", [0, 0], [0, 0], anchor=STRETCH, components=[image("#ffffff")]),
            rect("icon_Soldier", [0, 16], [170, 170], components=[image("#ffffff")]),
            rect("icon_SoldierType", [-64, 84], [64, 64], components=[image("#ffffff", "Sprites/Icons/Icon_Soldier_Gunner")]),
            rect("LevelBar", [0, -92], [184, 48], components=[image("#0e1624e0", "Sprites/UI/Panel", sliced=True)], children=[
                rect("text_Level", [0, 0], [170, 46], components=[text("Lv.1", 34)])]),
            rect("disable", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[image("#10141cb8", "Sprites/UI/Panel", sliced=True)]),
            rect("check", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[
                image("#38d25a60", "Sprites/UI/Panel", sliced=True, raycast=True), {"type": "Button"}], children=[
                rect("Mark", [58, 80], [70, 70], components=[image("#3ad860", "Sprites/UI/Circle")], children=[
                    rect("Label", [0, 0], [70, 70], components=[text("OK", 30, keyword="common_ok")])])]),
            rect("tutorialArrow", [0, 170], [110, 110], active=False, components=[image("#ffe14d", "Sprites/Icons/Icon_Arrow")]),
        ],
    }


# ---------------------------------------------------------------------------------------
# The tank and crew screen
# ---------------------------------------------------------------------------------------
def crew_slot(name, x, caption, keyword, locked=False):
    children = [
        rect("Frame", [0, 0], [220, 260], components=[image("#ffffff", SLOT_FRAME, sliced=True)]),
        rect("select", [0, 0], [240, 280], active=False, components=[image("#ffe14d90", "Sprites/UI/Panel", sliced=True)]),
        rect("Anchor", [0, 0], CARD),
        rect("equipEffect", [0, 0], [260, 300], active=False, components=[image("#7dff8a70", "Sprites/UI/Panel", sliced=True)]),
        rect("Caption", [0, -165], [240, 50], components=[text(caption, 34, color=CAPTION, keyword=keyword)]),
    ]
    if locked:
        children.append(rect("lockSlot", [0, 0], [220, 260], components=[
            image("#1a2030f0", "Sprites/Soldiers/Slot_Locked", sliced=True)], children=[
            rect("Lock", [0, 50], [90, 90], components=[image("#ffffff", "Sprites/Icons/Icon_Lock")]),
            rect("btn_Slot2Open", [0, -62], [200, 110], components=[
                image("#ffffff", "Sprites/UI/Button_Orange", sliced=True, raycast=True), {"type": "Button"}], children=[
                rect("Ad", [-56, 0], [60, 60], components=[image("#ffffff", "Sprites/Icons/Icon_Ad")]),
                rect("Label", [26, 0], [110, 60], components=[text("OPEN", 36, keyword="common_open")])])]))
    return rect(name, [x, 0], [240, 320], children=children)


def tank_popup():
    panel, close = window([1000, 1500], [0, -20], "TANK & CREW", keyword="crew_title")
    stats = [("Hp", "HP", "Hp"), ("Damage", "DAMAGE", "Attack"), ("Recovery", "REPAIR", "Recovery"),
             ("Speed", "SPEED", "Speed"), ("Cargo", "CARGO", "Cargo"), ("Drone", "DRONE", "Attack")]
    stat_keys = {"Hp": "crew_hp", "Damage": "crew_damage", "Recovery": "crew_repair", "Speed": "crew_speed",
                 "Cargo": "crew_cargo", "Drone": "crew_drone"}
    tank_view = rect("TankView", [0, 440], [920, 370], components=[image(INSET, "Sprites/UI/Panel", sliced=True)],
                     children=[
                         rect("text_Name", [-250, 150], [380, 60], active=False, components=[text("", 40)]),
                         rect("icon_Tank", [-250, 0], [340, 290], components=[image("#ffffff", "Sprites/Tanks/Tank_Level_1")]),
                         rect("icon_Drone", [-110, 120], [100, 100], active=False,
                              components=[image("#ffffff", "Sprites/Soldiers/Slot_Drone")]),
                     ] + [stat_row(n, label, f"Sprites/Icons/Icon_Ability_{icon}", 150 - 60 * i, stat_keys[n])
                          for i, (n, label, icon) in enumerate(stats)])
    slots = rect("Slots", [0, 80], [920, 330], children=[
        crew_slot("Slot_1", -300, "SLOT 1", "crew_slot_1"), crew_slot("Slot_2", 0, "SLOT 2", "crew_slot_2", locked=True),
        crew_slot("Slot_Drone_1", 300, "DRONE", "crew_drone")])
    bar = rect("CrewBar", [0, -170], [920, 130], children=[
        rect("Caption", [-330, 0], [240, 70], components=[left("CREW", 52, GOLD_TEXT, "crew_crew")]),
        rect("Badge", [-80, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
        rect("text_BadgeCount", [20, 0], [120, 70], components=[left("0", 44)]),
        button("btn_Upgrade", [300, 0], [300, 124], "MERGE", sprite="Sprites/UI/Button_Orange", font=50, keyword="crew_merge")])
    listing = soldier_list("List", [0, -510], [920, 510])
    fields = {
        "text_Name": "TankView/text_Name", "icon_Tank": "TankView/icon_Tank", "icon_Drone": "TankView/icon_Drone",
        "text_BadgeCount": "CrewBar/text_BadgeCount",
        "selectSlots": [f"Slots/{s}/select" for s in ("Slot_1", "Slot_2", "Slot_Drone_1")],
        "lockSlot": "Slots/Slot_2/lockSlot",
        "slots": [{"slotType": s, "slot": f"Slots/{s}/Anchor", "equipEffect": f"Slots/{s}/equipEffect"}
                  for s in ("Slot_1", "Slot_2", "Slot_Drone_1")],
        "content": "List/Viewport/Content", "listItem_Soldier": ITEM, "btn_Upgrade": "CrewBar/btn_Upgrade",
        "btn_Slot2Open": "Slots/Slot_2/lockSlot/btn_Slot2Open", "btn_Close": "btn_Close",
    }
    for n, _, _ in stats:
        fields[f"text_{n}Current"] = f"TankView/Stat_{n}/text_{n}Current"
        fields[f"text_{n}Add"] = f"TankView/Stat_{n}/text_{n}Add"
    return popup_root("UIPopup_Tank", "The tank and crew screen.", fields,
                      [panel, tank_view, slots, bar, listing, close])


# ---------------------------------------------------------------------------------------
# One soldier
# ---------------------------------------------------------------------------------------
def ability_row(key, y):
    return rect(f"ability{key}", [0, y], [860, 120], components=[image("#27374ef0", "Sprites/UI/Panel", sliced=True)], children=[
        rect(f"icon_Ability{key}Type", [-350, 0], [90, 90], components=[image("#ffffff", "Sprites/Icons/Icon_Ability_Speed")]),
        rect(f"text_Ability{key}", [-150, 0], [220, 80], components=[text("0", 56)]),
        rect(f"arrow_AddValue{key}", [40, 0], [70, 70], components=[image(ADD_TEXT, "Sprites/Icons/Icon_Arrow")]),
        rect(f"text_LevelUp_AddValue{key}", [230, 0], [240, 80], components=[text("", 56, color=ADD_TEXT)]),
    ])


def info_popup():
    panel, close = window([1000, 1500], [0, 0], "SOLDIER", keyword="crew_soldier")
    head = rect("Head", [0, 410], [920, 380], components=[image(INSET, "Sprites/UI/Panel", sliced=True)], children=[
        rect("Portrait", [-240, 0], [320, 340], components=[image("#ffffff", SLOT_FRAME, sliced=True)], children=[
            rect("icon_Soldier", [0, 0], [280, 300], components=[image("#ffffff")])]),
        rect("text_Name", [200, 120], [460, 90], components=[text("", 68, color=GOLD_TEXT, outline=6)]),
        rect("text_Level", [200, 35], [460, 70], components=[text("Lv. 1", 50)]),
        rect("text_Grade", [200, -40], [460, 60], components=[text("", 42, color=CAPTION)]),
        rect("TypeRow", [200, -115], [460, 80], children=[
            rect("icon_SoldierType", [-110, 0], [72, 72], components=[image("#ffffff", "Sprites/Icons/Icon_Soldier_Gunner")]),
            rect("text_SoldierType", [60, 0], [260, 64], components=[left("", 42)])]),
    ])
    abilities = rect("Abilities", [0, 80], [920, 280], children=[ability_row("A", 70), ability_row("B", -70)])
    # abilityB is the second row itself: shown only for soldiers with a second ability.
    levelup = rect("LevelUpRow", [0, -190], [920, 200], children=[
        rect("Badges", [-300, 40], [300, 80], children=[
            rect("Icon", [-90, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
            rect("text_BadgeCount", [40, 0], [180, 70], components=[left("0", 46)])]),
        rect("Caption", [-300, -40], [300, 60], components=[text("BADGES", 34, color=CAPTION, keyword="crew_badges")]),
        button("btn_LevelUp", [200, 0], [440, 170], "", sprite="Sprites/UI/Button_Green", children=[
            rect("Title", [0, 36], [400, 70], components=[text("LEVEL UP", 54, keyword="crew_level_up")]),
            rect("Price", [0, -40], [300, 64], children=[
                rect("Icon", [-60, 0], [56, 56], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
                rect("text_LevelUpPrice", [30, 0], [140, 60], components=[left("0", 44)])])]),
    ])
    actions = rect("Actions", [0, -490], [920, 200], children=[
        button("btn_RvBadge", [-260, 0], [360, 170], "", sprite="Sprites/UI/Button_Orange", children=[
            rect("Ad", [-110, 30], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Ad")]),
            rect("Badge", [0, 30], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
            rect("text_RvBadgeCount", [100, 30], [110, 64], components=[left("5", 46)]),
            rect("Title", [0, -44], [320, 56], components=[text("FREE BADGES", 36, keyword="crew_free_badges")])]),
        button("btn_Equip", [200, 0], [440, 170], "EQUIP", sprite="Sprites/UI/Button_Blue", font=60, keyword="crew_equip"),
        button("btn_UnEquip", [200, 0], [440, 170], "REMOVE", sprite="Sprites/UI/Button_Grey", font=60, active=False,
               keyword="crew_remove"),
        button("btn_Tutorial", [200, 0], [440, 170], "EQUIP", sprite="Sprites/UI/Button_Green", font=60, active=False,
               keyword="crew_equip"),
    ])
    badge_notice = notice("badgeNotEnough", [0, -300], "Not enough badges", color="#ff5a4a",
                          keyword="noti_not_enough_badges")
    fields = {
        "text_Name": "Head/text_Name", "text_Level": "Head/text_Level", "text_Grade": "Head/text_Grade",
        "text_SoldierType": "Head/TypeRow/text_SoldierType", "text_AbilityA": "Abilities/abilityA/text_AbilityA",
        "text_AbilityB": "Abilities/abilityB/text_AbilityB",
        "text_LevelUp_AddValueA": "Abilities/abilityA/text_LevelUp_AddValueA",
        "text_LevelUp_AddValueB": "Abilities/abilityB/text_LevelUp_AddValueB",
        "text_BadgeCount": "LevelUpRow/Badges/text_BadgeCount",
        "text_LevelUpPrice": "LevelUpRow/btn_LevelUp/Price/text_LevelUpPrice",
        "text_RvBadgeCount": "Actions/btn_RvBadge/text_RvBadgeCount", "icon_Soldier": "Head/Portrait/icon_Soldier",
        "icon_SoldierType": "Head/TypeRow/icon_SoldierType", "icon_AbilityAType": "Abilities/abilityA/icon_AbilityAType",
        "icon_AbilityBType": "Abilities/abilityB/icon_AbilityBType", "arrow_AddValueA": "Abilities/abilityA/arrow_AddValueA",
        "arrow_AddValueB": "Abilities/abilityB/arrow_AddValueB", "abilityB": "Abilities/abilityB",
        "btn_Equip": "Actions/btn_Equip", "btn_UnEquip": "Actions/btn_UnEquip", "btn_Tutorial": "Actions/btn_Tutorial",
        "badgeNotEnough": "badgeNotEnough", "btn_LevelUp": "LevelUpRow/btn_LevelUp", "btn_RvBadge": "Actions/btn_RvBadge",
        "btn_Close": "btn_Close",
    }
    return popup_root("UIPopup_SoliderInfo", "One soldier's page.", fields,
                      [panel, head, abilities, levelup, actions, badge_notice, close])


# ---------------------------------------------------------------------------------------
# The grade merge
# ---------------------------------------------------------------------------------------
def material_slot(i, x):
    return rect(f"Slot_{i}", [x, 0], [230, 270], components=[image("#ffffff", SLOT_FRAME, sliced=True)], children=[
        rect("Plus", [0, 0], [80, 80], components=[text("+", 80, color=CAPTION)]),
        rect("Anchor", [0, 0], CARD)])


def upgrade_popup():
    panel, close = window([1000, 1500], [0, -20], "MERGE", keyword="crew_merge")
    xs = [-300, 0, 300]
    materials = rect("Materials", [0, 480], [920, 290], children=[material_slot(i, x) for i, x in enumerate(xs)])
    preview = rect("Result", [0, 180], [920, 290], components=[image(INSET, "Sprites/UI/Panel", sliced=True)], children=[
        rect("Caption", [-300, 90], [280, 60], components=[text("RESULT", 40, color=CAPTION, keyword="crew_result")]),
        rect("Arrow", [-300, -10], [90, 90], components=[image(GOLD_TEXT, "Sprites/Icons/Icon_Arrow")]),
        rect("Frame", [0, 0], [230, 270], components=[image("#ffffff", SLOT_FRAME, sliced=True)], children=[
            rect("Anchor", [0, 0], CARD)]),
        rect("Hint", [300, 0], [260, 200], components=[dict(text("Pick 3 of one type and grade", 34, color=CAPTION, keyword="crew_merge_hint"), wrap=True)]),
    ])
    buy = rect("BuyRow", [0, -60], [920, 160], children=[
        rect("badgeInfo", [-300, 0], [280, 80], children=[
            rect("Icon", [-90, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
            rect("text_BadgeCount", [40, 0], [180, 70], components=[left("0", 46)])]),
        button("btn_Upgrade", [200, 0], [440, 150], "", sprite="Sprites/UI/Button_Green", active=False, children=[
            rect("Title", [0, 30], [400, 64], components=[text("MERGE", 52, keyword="crew_merge")]),
            rect("Price", [0, -36], [300, 60], children=[
                rect("icon_PriceType", [-60, 0], [54, 54], components=[image("#ffffff", "Sprites/Icons/Icon_Badge")]),
                rect("text_Price", [30, 0], [140, 56], components=[left("0", 42)])])]),
    ])
    listing = soldier_list("List", [0, -470], [920, 560])
    fields = {
        "slots": [f"Materials/Slot_{i}/Anchor" for i in range(len(xs))], "slot_Upgrade": "Result/Frame/Anchor",
        "content": "List/Viewport/Content", "listItem_Soldier": ITEM, "btn_Upgrade": "BuyRow/btn_Upgrade",
        "btn_Close": "btn_Close", "text_Price": "BuyRow/btn_Upgrade/Price/text_Price",
        "icon_PriceType": "BuyRow/btn_Upgrade/Price/icon_PriceType", "badgeInfo": "BuyRow/badgeInfo",
        "text_BadgeCount": "BuyRow/badgeInfo/text_BadgeCount", "badgeNotEnough": "badgeNotEnough",
    }
    return popup_root("UIPopup_SoldierUpgrade", "The grade merge.", fields,
                      [panel, materials, preview, buy, listing,
                       notice("badgeNotEnough", [0, -190], "Not enough badges", color="#ff5a4a",
                              keyword="noti_not_enough_badges"), close])


def result_ability(key, y):
    return rect(f"abilityType{key}", [0, y], [800, 120], components=[image("#27374ef0", "Sprites/UI/Panel", sliced=True)], children=[
        rect(f"icon_AbilityType{key}", [-330, 0], [86, 86], components=[image("#ffffff", "Sprites/Icons/Icon_Ability_Speed")]),
        rect(f"text_AbilityType{key}", [-150, 0], [250, 70], components=[left("", 40, CAPTION)]),
        rect(f"text_AbilityType{key}_Prev", [90, 0], [180, 70], components=[text("0", 52)]),
        rect(f"text_AbilityType{key}_Next", [270, 0], [200, 70], components=[text(">0", 52, color=ADD_TEXT)]),
    ])


def result_popup():
    panel, _ = window([900, 1300], [0, 0], "PROMOTED!", keyword="crew_promoted")
    head = rect("Head", [0, 250], [800, 480], children=[
        rect("icon_SoldierGradeBg", [0, 40], [340, 380], components=[image("#ffffff")], children=[
            rect("icon_Soldier", [0, 0], [300, 320], components=[image("#ffffff")]),
            rect("icon_SoldierType", [-130, 150], [80, 80], components=[image("#ffffff", "Sprites/Icons/Icon_Soldier_Gunner")])]),
        rect("text_Name", [0, -190], [700, 80], components=[text("", 64, color=GOLD_TEXT, outline=6)]),
    ])
    level = rect("text_Level", [0, -30], [500, 70], components=[text("Lv. 1", 50)])
    abilities = rect("Abilities", [0, -200], [800, 270], children=[result_ability("A", 65), result_ability("B", -65)])
    ok = button("btn_Ok", [0, -490], [460, 160], "OK", sprite="Sprites/UI/Button_Green", font=64, keyword="common_ok")
    fields = {
        "text_Name": "Head/text_Name", "text_Level": "text_Level", "icon_Soldier": "Head/icon_SoldierGradeBg/icon_Soldier",
        "icon_SoldierType": "Head/icon_SoldierGradeBg/icon_SoldierType", "icon_SoldierGradeBg": "Head/icon_SoldierGradeBg",
        "abilityTypeA": "Abilities/abilityTypeA", "abilityTypeB": "Abilities/abilityTypeB", "btn_Ok": "btn_Ok",
    }
    for k in ("A", "B"):
        fields[f"icon_AbilityType{k}"] = f"Abilities/abilityType{k}/icon_AbilityType{k}"
        fields[f"text_AbilityType{k}"] = f"Abilities/abilityType{k}/text_AbilityType{k}"
        fields[f"text_AbilityType{k}_Prev"] = f"Abilities/abilityType{k}/text_AbilityType{k}_Prev"
        fields[f"text_AbilityType{k}_Next"] = f"Abilities/abilityType{k}/text_AbilityType{k}_Next"
    return popup_root("UIPopup_SoldierUpgradeResult", "The merged soldier.", fields, [panel, head, level, abilities, ok])


def main():
    write_template(POPUP / "UIListItem_Soldier.json", soldier_card())
    write_template(POPUP / "UIPopup_Tank.json", tank_popup())
    write_template(POPUP / "UIPopup_SoliderInfo.json", info_popup())
    write_template(POPUP / "UIPopup_SoldierUpgrade.json", upgrade_popup())
    write_template(POPUP / "UIPopup_SoldierUpgradeResult.json", result_popup())


if __name__ == "__main__":
    sys.exit(main())
