#!/usr/bin/env python3
"""Writes the screens of the UI root that sit around the play HUD
(assets/Resources/Prefab/UI/...):

  Lobby/UILobby            the lobby: title, stage number, the big play button, debug panel
  Global/UIGlobal          the currency bar across the top (gold, oil held/capacity, gems),
                           its notices, the interstitial cover and the bottom menu tabs
  Global/UI_DropItem       one flying currency icon (gold, oil and gem faces)
  Global/UI_DropItemInfo   a small amount label
  Popup/UIPopupLayer       the popup layer: dimming background, the settings and rating
                           popups (tools/gen_settings_screens.py) and the two loading covers
  Popup/UIPopup_Noti       the notice popup, one notice per type it raises
  UITutorial               the tutorial layer's dimming and arrows
and the bottom menu's tab icons under Sprites/Icons/. Sizes are in the portrait reference
resolution (1080 x 1920). Run it again after changing a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
UI = ASSETS / "Prefab" / "UI"
ICONS = ASSETS / "Sprites" / "Icons"

GOLD_TEXT = "#ffe14d"
FULL_TEXT = "#ff5a4a"
TOP = [[0.5, 1], [0.5, 1]]
BOTTOM = [[0.5, 0], [0.5, 0]]


def button(name, pos, size, label, sprite="Sprites/UI/Button_Blue", font=48, anchor=None, active=True, children=None,
           keyword=None):
    """A big rounded button with a bold label."""
    return rect(name, pos, size, anchor=anchor, active=active, components=[
        image("#ffffff", sprite, sliced=True, raycast=True), {"type": "Button"}],
        children=[rect("Label", [0, 0], [size[0] - 30, size[1] - 20], components=[text(label, font, keyword=keyword)])] + (children or []))


def notice(name, pos, label, color="#ffffff", width=860, font=48, keyword=None):
    """A short-lived notice: a dark rounded panel with one line; hidden until shown."""
    return rect(name, pos, [width, 130], active=False, components=[image("#14161ce0", "Sprites/UI/Panel", sliced=True)],
                children=[rect("Label", [0, 0], [width - 40, 110], components=[text(label, font, color=color, keyword=keyword)])])


def wrapped(value, size, color="#ffffff", keyword=None):
    t = text(value, size, color=color, keyword=keyword)
    t["wrap"] = True
    return t


# ---------------------------------------------------------------------------------------
# Lobby
# ---------------------------------------------------------------------------------------
def lobby():
    debug_buttons = [
        ("Btn_PrevStage", [-255, 190], "< STAGE"), ("Btn_NextStage", [255, 190], "STAGE >"),
        ("Btn_Ads", [-255, 45], "ADS ON/OFF"), ("Btn_Setting", [255, 45], "SETTINGS"),
        ("Btn_Color01", [-255, -100], "COLOR 1"), ("Btn_Color02", [255, -100], "COLOR 2"),
        ("Btn_PlayUIOff", [-255, -245], "HIDE PLAY UI"), ("Btn_PlayUIOn", [-255, -245], "SHOW PLAY UI"),
        ("Btn_DebugOff", [255, -245], "DEBUG OFF"),
    ]
    panel_children = [rect("Title", [0, 310], [860, 80], components=[text("DEBUG", 56, color=GOLD_TEXT)])]
    for name, pos, label in debug_buttons:
        marker = None
        if name in ("Btn_Color01", "Btn_Color02"):
            marker = [rect("Active", [170, 40], [44, 44], components=[image("#5cff7a", "Sprites/UI/Circle")])]
        panel_children.append(button(name, pos, [470, 130], label, sprite="Sprites/UI/Button_Grey", font=42,
                                     children=marker))
    debug = rect("DebugUI", [0, 120], [1000, 760], active=False, components=[
        image("#14161cf0", "Sprites/UI/Panel", sliced=True, raycast=True)], children=panel_children)
    stage_badge = rect("StageInfo", [0, -560], [520, 200], anchor=TOP, components=[
        image("#14161cc8", "Sprites/UI/Panel", sliced=True)], children=[
        rect("Caption", [0, 45], [480, 70], components=[text("STAGE", 48, color="#b8c4d6", keyword="lobby_stage")]),
        rect("StageInfoText", [0, -35], [480, 100], components=[text("0_1", 84, color=GOLD_TEXT, outline=6)]),
    ])
    return {
        "_comment": "The lobby, written by tools/gen_ui_screens.py: shown while a stage loads; play starts on the "
                    "button or by itself a second after the load.",
        "name": "UILobby",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UILobby", "startPlayButton": "StartPlayButton", "StageInfoText": "StageInfo/StageInfoText",
             "StuffNotify": "StuffNotify", "characterIcon": "CharacterIcon", "debugUI": "DebugUI",
             "debugColor01Active": "DebugUI/Btn_Color01/Active", "debugColor02Active": "DebugUI/Btn_Color02/Active",
             "debugButtonPlayUIOff": "DebugUI/Btn_PlayUIOff", "debugButtonPlayUIOn": "DebugUI/Btn_PlayUIOn",
             "debugButtonPrevStage": "DebugUI/Btn_PrevStage", "debugButtonNextStage": "DebugUI/Btn_NextStage",
             "debugButtonOff": "DebugUI/Btn_DebugOff", "debugButtonAds": "DebugUI/Btn_Ads",
             "debugButtonColor01": "DebugUI/Btn_Color01", "debugButtonColor02": "DebugUI/Btn_Color02",
             "debugButtonSetting": "DebugUI/Btn_Setting"},
        ],
        "children": [
            rect("Shade", [0, 0], [0, 0], anchor=STRETCH, components=[image("#0a142470")]),
            rect("Title", [0, -300], [1000, 200], anchor=TOP, components=[text("TANKYARD", 150, color=GOLD_TEXT,
                                                                                outline=10)]),
            rect("Subtitle", [0, -420], [1000, 70], anchor=TOP, components=[text("Drive. Shoot. Collect.", 48, keyword="lobby_subtitle")]),
            stage_badge,
            rect("CharacterIcon", [0, 60], [10, 10]),
            rect("StuffNotify", [0, 60], [60, 60], active=False, components=[image("#ff4a3a", "Sprites/UI/Circle")]),
            button("StartPlayButton", [0, 520], [640, 230], "PLAY", sprite="Sprites/UI/Button_Green", font=110,
                   anchor=BOTTOM, keyword="lobby_play"),
            debug,
        ],
    }


# ---------------------------------------------------------------------------------------
# Global bar
# ---------------------------------------------------------------------------------------
def counter(name, x, icon, texts):
    """One currency pill: a dark rounded box, its counter text(s) and the icon at its left
    end, which takes taps (the debug currency and the hidden sequence)."""
    return rect(name, [x, -95], [320, 104], anchor=TOP, components=[image("#14161cd8", "Sprites/UI/Panel", sliced=True)],
                children=texts + [rect("Icon", [-110, 0], [116, 116], components=[
                    image("#ffffff", icon, raycast=True), {"type": "Button", "pressedScale": 0.9}])])


def amount_text(name, value, color, active=True):
    roll = {"type": "RollingNumber", "m_During": 0.6}
    return rect(name, [45, 0], [210, 90], active=active, components=[text(value, 52, color=color, outline=5), roll])


def bottom_menu():
    tabs = [("Shop", "SHOP", "Sprites/Icons/Icon_Build_Market"), ("Tank", "TANK", "Sprites/Icons/Icon_Menu_Tank"),
            ("Map", "MAP", "Sprites/Icons/Icon_Menu_Map"), ("Option", "OPTIONS", "Sprites/Icons/Icon_Menu_Option")]
    children, select, unselect, buttons = [], [], [], []
    for i, (name, label, icon) in enumerate(tabs):
        x = -405 + i * 270
        face = lambda face_name, sprite, active, lift: rect(face_name, [0, lift], [256, 176], active=active, components=[
            image("#ffffff", sprite, sliced=True)], children=[
            rect("Icon", [0, 22], [96, 96], components=[image("#ffffff", icon)]),
            rect("Label", [0, -54], [240, 56], components=[text(label, 38, keyword="menu_" + name.lower())])])
        # The options tab also opens the settings (a second listener on its button).
        opener = [{"type": "UISettingButton"}] if name == "Option" else []
        children.append(rect(f"Tab_{name}", [x, 100], [256, 176], anchor=BOTTOM, components=[
            image("#ffffff00", raycast=True), {"type": "Button", "pressedScale": 0.95}] + opener, children=[
            face("Select", "Sprites/UI/Button_Orange", False, 8), face("UnSelect", "Sprites/UI/Button_Blue", True, 0)]))
        select.append(f"BottomMenu/Menu/Tab_{name}/Select")
        unselect.append(f"BottomMenu/Menu/Tab_{name}/UnSelect")
        buttons.append(f"BottomMenu/Menu/Tab_{name}")
    menu = rect("Menu", [0, 0], [0, 210], anchor=[[0, 0], [1, 0]], pivot=[0.5, 0], components=[
        image("#14161ca0")], children=children)
    return rect("BottomMenu", [0, 0], [0, 0], anchor=STRETCH, components=[
        {"type": "UI_BottomMenu", "selectMenu": select, "unSelectMenu": unselect, "menuButton": buttons, "menu": "BottomMenu/Menu"}],
        children=[menu])


def global_bar():
    gold = counter("Gold", -365, "Sprites/Icons/Icon_Gold", [amount_text("Amount", "0", GOLD_TEXT)])
    oil = counter("Oil", 0, "Sprites/Icons/Icon_Oil", [amount_text("Amount", "0/0", "#ffffff"),
                                                        rect("MaxAmount", [45, 0], [210, 90], active=False, components=[
                                                            text("0/0", 52, color=FULL_TEXT, outline=5)])])
    gem = counter("Gem", 365, "Sprites/Icons/Icon_Gem", [amount_text("Amount", "0", "#7fe8ff")])
    notices = [
        notice("GoldNotEnough", [0, 520], "Not enough gold!", GOLD_TEXT, keyword="noti_not_enough_gold"),
        notice("GemNotEnough", [0, 520], "Not enough gems!", "#7fe8ff", keyword="noti_not_enough_gems"),
        notice("CargoFull", [0, 520], "Cargo full!", FULL_TEXT, keyword="noti_cargo_full"),
        notice("OilNotEnough", [0, 520], "Not enough oil!", "#ffb070", keyword="noti_not_enough_oil"),
        notice("NotifyAdsFail", [0, 360], "The ad could not be shown.", keyword="noti_ads_fail"),
        notice("NotifyInternetFail", [0, 360], "No internet connection!", keyword="noti_no_internet"),
        notice("NotifyNotEnoughGold", [0, 360], "Not enough gold!", GOLD_TEXT, keyword="noti_not_enough_gold"),
    ]
    inter = rect("AdsInterLoading", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[
        image("#000000c0", "Sprites/UI/Dim", raycast=True)], children=[
        rect("Label", [0, 80], [900, 100], components=[text("Loading ad...", 72, keyword="global_loading_ad")]),
        button("Btn_Close", [0, -120], [420, 150], "CLOSE", sprite="Sprites/UI/Button_Grey", font=52, keyword="common_close")])
    debug = rect("DebugUI", [0, -260], [600, 80], anchor=TOP, active=False, components=[
        image("#14161cc0", "Sprites/UI/Panel", sliced=True)], children=[
        rect("Label", [0, 0], [560, 70], components=[text("DEBUG", 40, color=GOLD_TEXT)])])
    bar = rect("Bar", [0, 0], [0, 190], anchor=[[0, 1], [1, 1]], pivot=[0.5, 1], components=[
        image("#0a1424b0")], children=[gold, oil, gem])
    return {
        "_comment": "The currency bar, written by tools/gen_ui_screens.py: gold, oil held/capacity (red once the "
                    "cargo is full) and gems across the top, the notices, the interstitial cover, the bottom menu "
                    "and the parent of the flying icons.",
        "name": "UIGlobal",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIGlobal", "dropItem": "Prefab/UI/Global/UI_DropItem", "goldIcon": "Bar/Gold/Icon",
             "oilIcon": "Bar/Oil/Icon", "gemIcon": "Bar/Gem/Icon", "text_GoldAmount": "Bar/Gold/Amount",
             "text_GemAmount": "Bar/Gem/Amount", "text_OilAmount": "Bar/Oil/Amount",
             "text_OilMaxAmount": "Bar/Oil/MaxAmount", "dropItemBase": "DropItemBase",
             "gemNotEnough": "Notices/GemNotEnough", "goldNotEnough": "Notices/GoldNotEnough",
             "cargoFull": "Notices/CargoFull", "oilNotEnough": "Notices/OilNotEnough",
             "notifyAdsFail": "Notices/NotifyAdsFail", "notifyInternetFail": "Notices/NotifyInternetFail",
             "notifyNotEnoughGold": "Notices/NotifyNotEnoughGold", "debugUI": "DebugUI",
             "ui_AdsInterLoading": "AdsInterLoading", "btn_InterLoadingOff": "AdsInterLoading/Btn_Close",
             "ui_BottomMenu": "BottomMenu"},
        ],
        "children": [
            bottom_menu(),
            bar,
            debug,
            rect("Notices", [0, 0], [0, 0], anchor=STRETCH, children=notices),
            rect("DropItemBase", [0, 0], [0, 0], anchor=STRETCH),
            inter,
        ],
    }


def drop_item():
    ease_out = {"keys": [[0, 0, 0, 2.2], [1, 1, 0, 0]]}
    ease_in = {"keys": [[0, 0, 0, 0], [1, 1, 2.4, 0]]}
    faces = [rect(n, [0, 0], [96, 96], active=False, components=[image("#ffffff", f"Sprites/Icons/Icon_{icon}")])
             for n, icon in (("Gold", "Gold"), ("Oil", "Oil"), ("Gem", "Gem"))]
    return {
        "_comment": "One flying currency icon, written by tools/gen_ui_screens.py: a quick hop to its bounce point, "
                    "then an accelerating flight to its counter.",
        "name": "UI_DropItem",
        "components": [
            {"type": "RectTransform", "sizeDelta": [96, 96]},
            {"type": "UI_DropItem", "item_Gold": "Gold", "item_Oil": "Oil", "item_Gem": "Gem",
             "m_dropAnimation01": ease_out, "m_dropAnimation02": ease_in, "m_time01": 0.3, "m_time02": 0.6},
        ],
        "children": faces,
    }


def drop_item_info():
    return {
        "_comment": "A small amount label, written by tools/gen_ui_screens.py.",
        "name": "UI_DropItemInfo",
        "components": [{"type": "RectTransform", "sizeDelta": [200, 70]}, {"type": "UI_DropItemInfo",
                                                                          "text_Amount": "Amount"}],
        "children": [rect("Amount", [0, 0], [200, 70], components=[text("0", 44, color=GOLD_TEXT)])],
    }


# ---------------------------------------------------------------------------------------
# Popup layer, notices, tutorial layer
# ---------------------------------------------------------------------------------------
def popup_layer():
    init_loading = rect("Pop_InitLoading", [0, 0], [0, 0], anchor=STRETCH, components=[
        image("#0a1424", raycast=True)], children=[
        rect("Title", [0, 180], [1000, 200], components=[text("TANKYARD", 150, color=GOLD_TEXT, outline=10)]),
        rect("Label", [0, -80], [900, 90], components=[text("Loading...", 64, keyword="loading")])])
    loading = rect("Pop_Loading", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[
        image("#0a1424e8", raycast=True)], children=[
        rect("Label", [0, 0], [900, 90], components=[text("Loading...", 64, keyword="loading")])])
    return {
        "_comment": "The popup layer, written by tools/gen_ui_screens.py: popups opened by name are placed here, "
                    "over the dimming background, under the two loading covers.",
        "name": "UIPopupLayer",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopupManager", "PopupBG": "PopupBG", "Pop_InitLoading": "Pop_InitLoading",
             "Pop_Loading": "Pop_Loading", "Pop_Setting": "UIPopup_Setting", "Pop_Rate": "UIPopup_Rate"},
        ],
        "children": [
            rect("PopupBG", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[
                image("#000000a0", "Sprites/UI/Dim", raycast=True)]),
            {"name": "UIPopup_Setting", "template": "Prefab/UI/Popup/UIPopup_Setting", "active": False},
            {"name": "UIPopup_Rate", "template": "Prefab/UI/Popup/UIPopup_Rate", "active": False},
            loading,
            init_loading,
        ],
    }


def noti_popup():
    def entry(name, label, keyword=None):
        return rect(name, [0, 0], [960, 210], active=False, components=[
            image("#14161ce8", "Sprites/UI/Panel", sliced=True)], children=[
            rect("Label", [0, 0], [900, 180], components=[wrapped(label, 48, keyword=keyword)])])
    return {
        "_comment": "The notice popup, written by tools/gen_ui_screens.py: one notice per type the game raises; "
                    "tapping it closes it early.",
        "name": "UIPopup_Noti",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Noti", "showTime": 2, "closeButton": "Tap", "notiList": [
                {"NotiType": "CargoFull", "noti": "Tap/CargoFull"},
                {"NotiType": "UpgradeRadar", "noti": "Tap/UpgradeRadar"}]},
        ],
        "children": [rect("Tap", [0, 330], [960, 210], components=[image("#ffffff00", raycast=True), {"type": "Button"}],
                          children=[
                              entry("CargoFull", "Cargo is full! Sell oil at the market.", "noti_cargo_full_long"),
                              entry("UpgradeRadar", "Upgrade the radar to open this area!", "noti_upgrade_radar")])],
    }


def tutorial():
    return {
        "_comment": "The tutorial layer, written by tools/gen_ui_screens.py: the dimming behind a guided step and "
                    "its arrows.",
        "name": "UITutorial",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UITutorial", "bg": "BG", "arrowBottom": "ArrowBottom", "arrowClick": "ArrowClick"},
        ],
        "children": [
            rect("BG", [0, 0], [0, 0], anchor=STRETCH, active=False, components=[image("#000000a8", "Sprites/UI/Dim")]),
            rect("ArrowBottom", [0, 0], [120, 120], active=False, components=[image("#ffe14d", "Sprites/Icons/Icon_Arrow")]),
            rect("ArrowClick", [0, 0], [120, 120], active=False, components=[image("#ffffff", "Sprites/Icons/Icon_Arrow")]),
        ],
    }


# ---------------------------------------------------------------------------------------
# Tab icons (vector sprites, 128 x 128, y down)
# ---------------------------------------------------------------------------------------
INK = "#1e1a16"


def icon_tank():
    return {"_comment": "Tank tab: a side view of a small tank.", "size": [128, 128], "shapes": [
        {"type": "roundRect", "min": [14, 78], "max": [114, 108], "radius": 14, "fill": "#3c4450", "outline": INK,
         "outlineWidth": 6},
        {"type": "circle", "center": [34, 93], "radius": 8, "fill": "#8a96a6"},
        {"type": "circle", "center": [64, 93], "radius": 8, "fill": "#8a96a6"},
        {"type": "circle", "center": [94, 93], "radius": 8, "fill": "#8a96a6"},
        {"type": "roundRect", "min": [20, 56], "max": [108, 82], "radius": 8, "fill": "#4aa8ff", "outline": INK,
         "outlineWidth": 6},
        {"type": "roundRect", "min": [40, 34], "max": [84, 60], "radius": 10, "fill": "#7cc4ff", "outline": INK,
         "outlineWidth": 6},
        {"type": "line", "points": [[82, 44], [118, 36]], "width": 9, "color": INK},
        {"type": "line", "points": [[82, 44], [116, 37]], "width": 4, "color": "#7cc4ff"}]}


def icon_map():
    return {"_comment": "Map tab: a folded map with a route and a pin.", "size": [128, 128], "shapes": [
        {"type": "polygon", "points": [[12, 28], [46, 16], [82, 28], [116, 16], [116, 100], [82, 112], [46, 100],
                                       [12, 112]], "fill": "#f4e2b0", "outline": INK, "outlineWidth": 6},
        {"type": "line", "points": [[46, 18], [46, 100]], "width": 4, "color": "#c8b07a"},
        {"type": "line", "points": [[82, 28], [82, 110]], "width": 4, "color": "#c8b07a"},
        {"type": "line", "points": [[24, 92], [44, 70], [66, 80], [92, 50]], "width": 5, "color": "#ff4a3a"},
        {"type": "circle", "center": [94, 44], "radius": 12, "fill": "#ff4a3a", "outline": INK, "outlineWidth": 4},
        {"type": "circle", "center": [94, 44], "radius": 4, "fill": "#ffffff"}]}


def icon_option():
    import math
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        teeth.append({"type": "line", "points": [[round(64 + 30 * c, 1), round(64 + 30 * s, 1)],
                                                 [round(64 + 52 * c, 1), round(64 + 52 * s, 1)]],
                      "width": 20, "color": INK})
    inner = []
    for i in range(8):
        a = i * math.pi / 4
        c, s = math.cos(a), math.sin(a)
        inner.append({"type": "line", "points": [[round(64 + 30 * c, 1), round(64 + 30 * s, 1)],
                                                 [round(64 + 48 * c, 1), round(64 + 48 * s, 1)]],
                      "width": 12, "color": "#c8d2de"})
    return {"_comment": "Options tab: a gear.", "size": [128, 128], "shapes": teeth + inner + [
        {"type": "circle", "center": [64, 64], "radius": 36, "fill": "#c8d2de", "outline": INK, "outlineWidth": 6},
        {"type": "circle", "center": [64, 64], "radius": 14, "fill": "#3c4450", "outline": INK, "outlineWidth": 5}]}


def main():
    write_template(UI / "Lobby" / "UILobby.json", lobby())
    write_template(UI / "Global" / "UIGlobal.json", global_bar())
    write_template(UI / "Global" / "UI_DropItem.json", drop_item())
    write_template(UI / "Global" / "UI_DropItemInfo.json", drop_item_info())
    write_template(UI / "Popup" / "UIPopupLayer.json", popup_layer())
    write_template(UI / "Popup" / "UIPopup_Noti.json", noti_popup())
    write_template(UI / "UITutorial.json", tutorial())
    write_template(ICONS / "Icon_Menu_Tank.sprite", icon_tank())
    write_template(ICONS / "Icon_Menu_Map.sprite", icon_map())
    write_template(ICONS / "Icon_Menu_Option.sprite", icon_option())


if __name__ == "__main__":
    sys.exit(main())
