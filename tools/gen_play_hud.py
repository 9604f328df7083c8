#!/usr/bin/env python3
"""Writes the in-play HUD templates (assets/Resources/Prefab/UI/Play/*.json).

  UIPlay          the play screen: the joystick over the lower half, the move and dodge
                  hints, the map button, the battle message, and the parents of the
                  world-anchored widgets and of the floating numbers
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


def play_screen():
    joystick = rect("Joystick", [0, 0], [0, 0], anchor=[[0, 0], [1, 0.55]], active=False, components=[
        image("#ffffff00", raycast=True),
        {"type": "DynamicJoystick", "background": "Joystick/Background", "handle": "Joystick/Background/Handle",
         "keyboardInput": True, "moveThreshold": 1, "handleRange": 1, "deadZone": 0.05},
    ], children=[
        rect("Background", [0, -300], [300, 300], components=[image("#ffffffd0", "Sprites/UI/Joystick_Bg")], children=[
            rect("Handle", [0, 0], [140, 140], components=[image("#ffffff", "Sprites/UI/Joystick_Handle")])])])
    move_hint = rect("MoveUI", [0, -560], [420, 300], active=False, children=[
        rect("Ring", [0, 40], [220, 220], components=[image("#ffffffa0", "Sprites/UI/Joystick_Hint")]),
        rect("Label", [0, -110], [600, 80], components=[text("Drag to move!", 52, color="#ffe14d")]),
    ])
    avoid_clip = {"name": "MoveAvoid_Show", "wrapMode": "Once", "length": 3.0, "curves": [
        {"path": "Label", "property": "scale", "keys": [[0, 0.6], [0.2, 1.15], [0.35, 1], [3.0, 1]]}]}
    # Low on the screen, under the tank and beside the map button: the enemies it warns of
    # come from ahead, above the tank, and must stay in sight.
    avoid_hint = rect("MoveAvoidUI", [0, 190], [760, 120], anchor=[[0.5, 0], [0.5, 0]], pivot=[0.5, 0], active=False,
                      components=[
        image("#14161cb0", "Sprites/UI/Panel", sliced=True),
        {"type": "Animation", "clips": [avoid_clip], "clip": "MoveAvoid_Show", "playAutomatically": True},
    ], children=[rect("Label", [0, 0], [740, 100], components=[text("Keep moving to dodge shells!", 46,
                                                                     color="#ff8a4a")])])
    map_button = rect("Btn_Map", [-40, 360], [150, 150], anchor=[[1, 0], [1, 0]], pivot=[1, 0], components=[
        image("#ffffff", "Sprites/UI/Button_Blue", sliced=True, raycast=True)], children=[
        rect("Label", [0, 0], [150, 60], components=[text("MAP", 40)])])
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
             "btn_Map": "Btn_Map"},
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
            map_button,
        ],
    }


def main():
    for name, make in {"UIPlay": play_screen, "UIPlayerInfo": player_info, "UIDamageInfo": damage_info,
                       "UIRecoveryInfo": recovery_info}.items():
        write_template(ROOT / f"{name}.json", make())


if __name__ == "__main__":
    sys.exit(main())
