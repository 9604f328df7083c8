#!/usr/bin/env python3
"""Writes the in-play HUD templates (assets/Resources/Prefab/UI/Play/*.json).

  UIPlay          the play screen: the joystick over the lower half, the move and dodge
                  hints, the map, shop and tank buttons (each face of the shop and tank
                  buttons: unlocked, locked, tutorial), the tank quest badge, the debug
                  panel (with the camera's zoom steps), the battle message, and the
                  parents of the world-anchored widgets and of the floating numbers
  UIPlayerInfo    level badge and health bar that float over the player's tank
  UIDamageInfo    a floating damage number (red for hits on the player, white on enemies)
  UIRecoveryInfo  a floating recovery number (green)
Sizes are in the portrait reference resolution (1080 x 1920). Run it again after changing a
layout below.
"""
import sys
from pathlib import Path

from content_gen import OUTLINE, STRETCH, image, rect, text, write_template

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "UI" / "Play"


def floating_clips(target):
    """The rise of a floating number: straight up, or drifting right or left."""
    def clip(name, dx):
        return {"name": name, "wrapMode": "Once", "length": 0.8, "curves": [
            {"path": target, "property": "position", "keys": [[0, 0, 0, 0], [0.15, dx * 0.3, 70, 0], [0.8, dx, 150, 0]]},
            {"path": target, "property": "scale", "keys": [[0, 0.6], [0.1, 1.3], [0.25, 1.0], [0.65, 1.0], [0.8, 0.7]]},
        ]}
    return [clip("UI_DamageCenter", 0), clip("UI_DamageRight", 90), clip("UI_DamageLeft", -90)]


def floating_number(name, what, info, player_text, enemy_text):
    """A floating number: its component `info` (naming its two texts), the rise clips, and the
    player's and the enemy's texts of which the game shows one."""
    return {
        "_comment": f"Floating {what} number, written by tools/gen_play_hud.py.",
        "name": name,
        "components": [
            {"type": "RectTransform", "sizeDelta": [10, 10]},
            info,
            {"type": "Animation", "clips": floating_clips("Number"), "playAutomatically": False},
        ],
        "children": [rect("Number", [0, 0], [320, 100], children=[
            rect("Player", [0, 0], [320, 100], components=[player_text], active=False),
            rect("Enemy", [0, 0], [320, 100], components=[enemy_text], active=False),
        ])],
    }


def damage_info():
    return floating_number(
        "UIDamageInfo", "damage",
        {"type": "UIDamageInfo", "text_DamagePlayer": "Number/Player", "text_DamageEnemy": "Number/Enemy"},
        text("0", 62, color="#ff4a3d", outline=5), text("0", 58, color="#fff4d6", outline=5))


def recovery_info():
    return floating_number(
        "UIRecoveryInfo", "recovery",
        {"type": "UIRecoveryInfo", "text_Player": "Number/Player", "text_Enemy": "Number/Enemy"},
        text("+0", 54, color="#5cff7a", outline=5), text("+0", 46, color="#a6ffb8", outline=4))


def bar(name, pos, size, fill_sprite, fill_color, root_path, active=True):
    fill = rect("Fill", [0, 0], [0, 0], anchor=STRETCH, components=[image(fill_color, fill_sprite, sliced=True)])
    return rect(name, pos, size, components=[image("#ffffff", "Sprites/UI/Bar_Bg", sliced=True), {
        "type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1,
        "fillRect": f"{root_path}/{name}/FillArea/Fill"}],
        children=[rect("FillArea", [0, 0], [-6, -6], anchor=STRETCH, children=[fill])], active=active)


def player_info():
    level = rect("Level", [-150, 0], [76, 76], components=[image(OUTLINE, "Sprites/UI/Circle")], children=[
        rect("Disc", [0, 0], [64, 64], components=[image("#2f8cf0", "Sprites/UI/Circle")]),
        rect("LvText", [0, 0], [150, 60], components=[text("Lv. 1", 26)])])
    info = rect("Info", [0, 0], [380, 120], children=[
        bar("Hp", [30, 10], [270, 44], "Sprites/UI/Bar_Fill_Hp", "#ffffff", "Info"),
        # Two spare bars the game can fill; hidden until something does.
        bar("Stamina", [30, -28], [270, 16], "Sprites/UI/Bar_Fill", "#ffd23a", "Info", active=False),
        bar("Resource", [30, -50], [270, 16], "Sprites/UI/Bar_Fill", "#7fd0ff", "Info", active=False),
        level,
        rect("RespawnTime", [0, 60], [300, 60], components=[text("", 40, color="#ffe27a")]),
    ])
    return {
        "_comment": "The player's bars over the tank, written by tools/gen_play_hud.py: level badge, health and two "
                    "spare bars, and the respawn countdown.",
        "name": "UIPlayerInfo",
        "active": False,
        "components": [
            {"type": "RectTransform", "sizeDelta": [10, 10]},
            {"type": "UIPlayerInfo", "lvText": "Info/Level/LvText", "hp": "Info/Hp", "stamina": "Info/Stamina",
             "resouce": "Info/Resource", "respawnTime": "Info/RespawnTime"},
        ],
        "children": [info],
    }


# ---------------------------------------------------------------------------------------
# Buttons: a column at the right edge above the bottom menu tabs (the lowest 200 units),
# where the right thumb rests, well below the currency bar and the quest panel (the top 370
# units). The camera's zoom steps are developer switches on the debug panel.
# ---------------------------------------------------------------------------------------
BUTTON = 160  # side of a round HUD button
BOTTOM_MENU = 200
# Screens nothing in play opens, reachable from a second column of the debug panel.
DEBUG_SCREENS = [("Inventory", "UIPopup_Inventory", "Wardrobe"), ("StuffInventory", "UIPopup_StuffInventory", "Collection"),
                 ("StuffNotify", "UIPopup_StuffNotify", "Item Found"), ("GetCharacter", "UIPopup_GetCharacter", "Crew Joins"),
                 ("NewCharacter", "UIPopup_NewCharacter", "Crew Offer"), ("Transition", "UIPopup_Transition", "Transition")]
BUTTON_FIELDS = {
    "btn_ShopUnLock": "Buttons/Shop/Btn_ShopUnLock", "btn_ShopUnLockTutorial": "Buttons/Shop/Btn_ShopUnLockTutorial",
    "btn_ShopLock": "Buttons/Shop/Btn_ShopLock", "btn_TankUnLock": "Buttons/Tank/Btn_TankUnLock",
    "btn_TankLock": "Buttons/Tank/Btn_TankLock", "btn_TankUnLockTutorial": "Buttons/Tank/Btn_TankUnLockTutorial",
    "tankQuestNoti": "Buttons/Tank/TankQuestNoti", "itemDropInfoUI": "Prefab/UI/Play/UI_ItemDropInfo",
    "buildInfoUI": "Prefab/UI/Play/UI_BuildInfo", "inPlayRv": "InPlayRv",
    "debugUI": "DebugUI", "text_Debug_RvAds": "DebugUI/RvAds/Label", "text_Debug_InterAds": "DebugUI/InterAds/Label",
    "buttons": [
        {"button": "Buttons/Btn_Map", "onClick": "Map_OnClick"},
        {"button": "Buttons/Shop/Btn_ShopUnLock", "onClick": "Shop_OnClick"},
        {"button": "Buttons/Shop/Btn_ShopUnLockTutorial", "onClick": "Shop_OnClick"},
        {"button": "Buttons/Tank/Btn_TankUnLock", "onClick": "Soldier_OnClick"},
        {"button": "Buttons/Tank/Btn_TankUnLockTutorial", "onClick": "Soldier_OnClick"},
        {"button": "DebugUI/RvAds", "onClick": "OnRvAdsOff_OnClick"},
        {"button": "DebugUI/InterAds", "onClick": "OnInterAdsOff_OnClick"},
        {"button": "DebugUI/QuestClear", "onClick": "OnQuestClear_OnClick"},
        {"button": "DebugUI/AddBadge", "onClick": "OnAddBadge_OnClick"},
        {"button": "DebugUI/AddKey", "onClick": "OnAddKey_OnClick"},
        {"button": "DebugUI/UIOnOff", "onClick": "OnUIOnOff_OnClick"},
        {"button": "DebugUI/ZoomIn", "onClick": "OnCameraZoomIn"},
        {"button": "DebugUI/ZoomOut", "onClick": "OnCameraZoomOut"},
        {"button": "DebugUI/DebugOff", "onClick": "OnDebugOff_OnClick"},
    ] + [{"button": f"DebugUI/Screens/{name}", "onClick": f"Open:{screen}"} for name, screen, _ in DEBUG_SCREENS],
}


def round_button(name, pos, sprite, icon, label, size=BUTTON, active=True, extra=None, under=None, tappable=True,
                 keyword=None):
    """A big round button: a coloured disc with a dark rim, its icon, and a bold caption under it;
    `under` is drawn behind the disc, `extra` over it."""
    comps = [image(OUTLINE, "Sprites/UI/Circle", raycast=tappable)]
    if tappable:
        comps.append({"type": "Button"})
    children = (under or []) + [
        rect("Disc", [0, 0], [size - 12, size - 12], components=[image("#ffffff", sprite)]),
        rect("Icon", [0, 8], [size * 0.62, size * 0.62], components=[image("#ffffff", icon)]),
        rect("Label", [0, -size * 0.5 + 6], [size + 60, 50], components=[text(label, 36, outline=5, keyword=keyword)]),
    ] + (extra or [])
    return rect(name, pos, [size, size], components=comps, children=children, active=active)


CORNER = BUTTON * 0.5 - 22  # a badge's place at a button's top right


def lock_badge():
    return rect("Lock", [CORNER, CORNER], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Lock")])


def tutorial_ring():
    """The pulse around a button the tutorial wants pressed, and a hand-like arrow pointing at it."""
    pulse = {"name": "Tutorial_Pulse", "wrapMode": "Loop", "length": 0.9, "curves": [
        {"path": "Ring", "property": "scale", "keys": [[0, 1.0], [0.45, 1.18], [0.9, 1.0]]},
        {"path": "Point", "property": "position", "keys": [[0, -150, 0, 0], [0.45, -125, 0, 0], [0.9, -150, 0, 0]]}]}
    return [
        rect("Ring", [0, 0], [BUTTON + 40, BUTTON + 40], components=[image("#ffe14dc0", "Sprites/UI/Joystick_Hint")]),
        rect("Point", [-150, 0], [110, 110], components=[image("#ffffff", "Sprites/Icons/Icon_Arrow")]),
    ], {"type": "Animation", "clips": [pulse], "clip": "Tutorial_Pulse", "playAutomatically": True}


def faces(group, pos, prefix, sprite, icon, label, badge=None, keyword=None):
    """The three faces of the shop or the tank button, of which the HUD shows one."""
    ring, pulse = tutorial_ring()
    unlocked = round_button(f"Btn_{prefix}UnLock", [0, 0], sprite, icon, label, keyword=keyword)
    locked = round_button(f"Btn_{prefix}Lock", [0, 0], "Sprites/UI/Button_Grey", icon, label, active=False,
                          extra=[lock_badge()], tappable=False, keyword=keyword)
    tutorial = round_button(f"Btn_{prefix}UnLockTutorial", [0, 0], sprite, icon, label, active=False, under=ring, keyword=keyword)
    tutorial["components"].append(pulse)
    children = [unlocked, locked, tutorial] + ([badge] if badge else [])
    return rect(group, pos, [BUTTON, BUTTON], children=children)


def quest_badge():
    return rect("TankQuestNoti", [CORNER, CORNER], [64, 64], active=False, components=[
        image(OUTLINE, "Sprites/UI/Circle")], children=[
        rect("Dot", [0, 0], [54, 54], components=[image("#ff3b30", "Sprites/UI/Circle")]),
        rect("Mark", [0, 0], [54, 54], components=[text("!", 44, outline=3)])])


def buttons():
    step = BUTTON + 70  # a caption's height between two buttons
    x = -40 - BUTTON / 2
    y0 = BOTTOM_MENU + 60 + BUTTON / 2
    column = [
        faces("Tank", [x, y0], "Tank", "Sprites/UI/Button_Green", "Sprites/Icons/Icon_Soldier_Gunner", "TANK",
              badge=quest_badge(), keyword="hud_tank"),
        faces("Shop", [x, y0 + step], "Shop", "Sprites/UI/Button_Orange", "Sprites/Icons/Icon_Box_Normal", "SHOP", keyword="hud_shop"),
        round_button("Btn_Map", [x, y0 + 2 * step], "Sprites/UI/Button_Blue", "Sprites/Icons/Icon_Build_Radar", "MAP", keyword="hud_map"),
    ]
    for node in column:
        node["components"][0].update({"anchorMin": [1, 0], "anchorMax": [1, 0]})
    return rect("Buttons", [0, 0], [0, 0], anchor=STRETCH, children=column)


def debug_panel():
    """Developer switches, shown while the debug mode is on."""
    rows = [("RvAds", "RV Ads True"), ("InterAds", "Inter Ads True"), ("QuestClear", "Quest Clear"),
            ("AddBadge", "Badge +1"), ("AddKey", "Key +1"), ("UIOnOff", "UI On/Off"), ("ZoomIn", "Zoom In"),
            ("ZoomOut", "Zoom Out"), ("DebugOff", "Debug Off")]
    h, gap = 110, 14
    top = (len(rows) * (h + gap) - gap) / 2
    children = [rect(name, [0, top - h / 2 - i * (h + gap)], [400, h], components=[
        image("#ffffff", "Sprites/UI/Button_Grey" if name != "DebugOff" else "Sprites/UI/Button_Orange", sliced=True,
              raycast=True), {"type": "Button"}],
        children=[rect("Label", [0, 0], [380, h], components=[text(label, 40, outline=4)])])
        for i, (name, label) in enumerate(rows)]
    height = len(rows) * (h + gap) + 40
    # The second column stays left of the HUD's button column at the right edge.
    screens_height = len(DEBUG_SCREENS) * (h + gap) + 40
    screens_top = (len(DEBUG_SCREENS) * (h + gap) - gap) / 2
    screens = rect("Screens", [410, height / 2 - screens_height / 2], [360, screens_height], components=[
        image("#14161cd0", "Sprites/UI/Panel", sliced=True)], children=[
        rect(name, [0, screens_top - h / 2 - i * (h + gap)], [330, h], components=[
            image("#ffffff", "Sprites/UI/Button_Blue", sliced=True, raycast=True), {"type": "Button"}],
            children=[rect("Label", [0, 0], [310, h], components=[text(label, 40, outline=4)])])
        for i, (name, _, label) in enumerate(DEBUG_SCREENS)])
    return rect("DebugUI", [40 + 220, -420 - height / 2], [440, height], anchor=[[0, 1], [0, 1]], active=False,
                components=[image("#14161cd0", "Sprites/UI/Panel", sliced=True)], children=children + [screens])


def play_screen():
    # The stick's area starts above the bottom menu's tabs (210 units), so its resting base
    # (where keys and the gamepad show it) never sits under them.
    joystick = rect("Joystick", [0, 0], [0, 0], anchor=[[0, 0.115], [1, 0.55]], active=False, components=[
        image("#ffffff00", raycast=True),
        {"type": "DynamicJoystick", "background": "Joystick/Background", "handle": "Joystick/Background/Handle",
         "keyboardInput": True, "moveThreshold": 1, "handleRange": 1, "deadZone": 0.05},
    ], children=[
        rect("Background", [0, -250], [300, 300], components=[image("#ffffffd0", "Sprites/UI/Joystick_Bg")], children=[
            rect("Handle", [0, 0], [140, 140], components=[image("#ffffff", "Sprites/UI/Joystick_Handle")])])])
    move_hint = rect("MoveUI", [0, -560], [420, 300], active=False, children=[
        rect("Ring", [0, 40], [220, 220], components=[image("#ffffffa0", "Sprites/UI/Joystick_Hint")]),
        rect("Label", [0, -110], [600, 80], components=[text("Drag to move!", 52, color="#ffe14d", keyword="hud_drag_to_move")]),
    ])
    avoid_clip = {"name": "MoveAvoid_Show", "wrapMode": "Once", "length": 3.0, "curves": [
        {"path": "Label", "property": "scale", "keys": [[0, 0.6], [0.2, 1.15], [0.35, 1], [3.0, 1]]}]}
    # Low on the screen, under the tank, above the bottom menu (210 units) and left of the
    # button column: the enemies it warns of come from ahead, above the tank, and must stay
    # in sight.
    avoid_hint = rect("MoveAvoidUI", [-90, 230], [720, 120], anchor=[[0.5, 0], [0.5, 0]], pivot=[0.5, 0], active=False,
                      components=[
        image("#14161cb0", "Sprites/UI/Panel", sliced=True),
        {"type": "Animation", "clips": [avoid_clip], "clip": "MoveAvoid_Show", "playAutomatically": True},
    ], children=[rect("Label", [0, 0], [700, 100], components=[text("Keep moving to dodge shells!", 46,
                                                                     color="#ff8a4a", keyword="hud_dodge_shells")])])
    return {
        "_comment": "The in-play HUD, written by tools/gen_play_hud.py. Widgets that float over the world are made "
                    "under InfoBase (bars, labels) and DamageInfoBase (floating numbers).",
        "name": "UIPlay",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPlay", "m_joystick": "Joystick", "tutorialUI": "TutorialUI", "battleMsg": "BattleMsg",
             "infoBase": "InfoBase", "enemyInfoUI": "Prefab/Enemy/UIEnemyInfo", "playerInfoUI": "PlayerInfoUI",
             "damageInfoBase": "DamageInfoBase", "damageInfoUI": "Prefab/UI/Play/UIDamageInfo",
             "recoveryInfoUI": "Prefab/UI/Play/UIRecoveryInfo", "moveUI": "MoveUI", "moveAvoidUI": "MoveAvoidUI",
             "btn_Map": "Buttons/Btn_Map", **BUTTON_FIELDS},
        ],
        "children": [
            rect("InfoBase", [0, 0], [0, 0], anchor=STRETCH),
            {"template": "Prefab/UI/Play/UIPlayerInfo", "name": "PlayerInfoUI"},
            rect("DamageInfoBase", [0, 0], [0, 0], anchor=STRETCH),
            joystick,
            move_hint,
            avoid_hint,
            rect("TutorialUI", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[image("#00000080")]),
            rect("BattleMsg", [0, -420], [900, 90], anchor=[[0.5, 1], [0.5, 1]], components=[text("", 54,
                                                                                                color="#ffe14d")]),
            buttons(),
            {"template": "Prefab/UI/Play/UI_InPlayRv", "name": "InPlayRv"},
            debug_panel(),
        ],
    }


def main():
    for name, make in {"UIPlay": play_screen, "UIPlayerInfo": player_info, "UIDamageInfo": damage_info,
                       "UIRecoveryInfo": recovery_info}.items():
        write_template(ROOT / f"{name}.json", make())


if __name__ == "__main__":
    sys.exit(main())
