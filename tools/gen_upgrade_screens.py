#!/usr/bin/env python3
"""Writes the factory and radar screens (assets/Resources/Prefab/UI/Popup/...):

  UIPopup_Factory      build page (price in oil, build button) and upgrade page: the tank
                       of the current level beside its level and experience bar, then the
                       five upgrade rows, built from UIListItem_Factory
  UIListItem_Factory   one upgrade row: icon, name and level, the value now and what the
                       next level adds, the gold price on the buy button (grey when it
                       cannot be paid, "Max" at the top level)
  UIPopup_Radar        build page and upgrade page: radar level, the oil price of the next
                       level, or a grey button at the highest level
and, in the play scene (Scenes/game.json), the camera's framings of the radar reveal: one per
radar level, high enough that the fog's new edge ahead of the tank is in view.
Sizes are in the portrait reference resolution (1080 x 1920). The named objects (build,
factory, radar, btn_Build, btn_Upgrade[_Dis], btn_Close) sit directly under each popup's
root, where the autopilot looks for them. Run it again after changing a layout below.
"""
import csv
import json
import math
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_ui_screens import GOLD_TEXT, button, wrapped

ASSETS = Path(__file__).resolve().parent.parent / "assets"
POPUP = ASSETS / "Resources" / "Prefab" / "UI" / "Popup"
GAME_SCENE = ASSETS / "Resources" / "Scenes" / "game.json"
RADAR_TABLE = ASSETS / "StreamingAssets" / "Table" / "Table_Upgrade_Radar.csv"

PANEL = "#1a2638ff"
INSET = "#0e1624d0"
ROW = "#27374ef0"
ADD_TEXT = "#7dff8a"
CANT_PAY = "#ff5a4a"
CAPTION = "#b8c4d6"
ROW_ICONS = [("Hp", "Hp"), ("Damage", "Attack"), ("FireSpeed", "AttackSpeed"), ("Cargo", "Cargo"),
             ("Speed", "Speed")]


def left(value, size, color="#ffffff", keyword=None):
    return text(value, size, color=color, align="MiddleLeft", keyword=keyword)


def window(size, pos, title, keyword=None):
    """The popup's panel with its title over a dimmed world, and the close button at its top
    right corner. The dimming takes no touches: the joystick still works around the panel,
    so the tank can drive out of the building's zone (which closes the screen)."""
    top = pos[1] + size[1] / 2 - 75
    panel = rect("Window", pos, size, components=[image(PANEL, "Sprites/UI/Panel", sliced=True, raycast=True)],
                 children=[rect("Title", [0, size[1] / 2 - 75], [size[0] - 300, 100],
                                components=[text(title, 72, color=GOLD_TEXT, outline=6, keyword=keyword)])])
    panel = rect("Dim", [0, 0], [0, 0], anchor=STRETCH, components=[image("#0000006c")], children=[panel])
    close = rect("btn_Close", [size[0] / 2 - 85 + pos[0], top], [130, 130], components=[
        image("#ffffff", "Sprites/UI/Button_Grey", sliced=True, raycast=True), {"type": "Button"}],
        children=[rect("Icon", [0, 0], [80, 80], components=[image("#ffffff", "Sprites/Icons/Icon_Close")])])
    return panel, close


def price(name, pos, icon, font=64, color="#ffffff"):
    """A currency icon and the amount beside it."""
    return rect(name + "Row", pos, [320, 100], children=[
        rect("Icon", [-90, 0], [90, 90], components=[image("#ffffff", icon)]),
        rect(name, [50, 0], [200, 90], components=[left("0", font, color)])])


def build_page(building, pos, message, keyword=None):
    """The page shown until the building stands: what it is for, its oil price, BUILD."""
    return rect("build", pos, [900, 900], active=False, children=[
        rect("Icon", [0, 260], [320, 320], components=[image("#ffffff", f"Sprites/Icons/Icon_Build_{building}")]),
        rect("Message", [0, 30], [860, 140], components=[wrapped(message, 48, keyword=keyword)]),
        price("text_BuildPrice", [0, -110], "Sprites/Icons/Icon_Oil"),
        button("btn_Build", [0, -330], [560, 180], "BUILD", sprite="Sprites/UI/Button_Green", font=72, keyword="bld_build"),
    ])


# ---------------------------------------------------------------------------------------
# Factory
# ---------------------------------------------------------------------------------------
def factory_row():
    icons = [rect(f"Icon_{t}", [-370, 0], [120, 120], active=False,
                  components=[image("#ffffff", f"Sprites/Icons/Icon_Ability_{sprite}")]) for t, sprite in ROW_ICONS]

    def buy(name, sprite, color, active):
        return rect(name, [372, 0], [168, 130], active=active, components=[
            image("#ffffff", sprite, sliced=True, raycast=True), {"type": "Button"}], children=[
            rect("Gold", [-48, 0], [52, 52], components=[image("#ffffff", "Sprites/Icons/Icon_Gold")]),
            rect("text_UpgradePrice" + ("_Dis" if name.endswith("_Dis") else ""), [22, 0], [100, 60],
                 components=[text("0", 42, color=color)])])
    return {
        "_comment": "One factory upgrade row, written by tools/gen_upgrade_screens.py.",
        "name": "UIListItem_Factory",
        "components": [
            {"type": "RectTransform", "sizeDelta": [920, 170]},
            image(ROW, "Sprites/UI/Panel", sliced=True),
            {"type": "UIListItem_Factory", "image_Icons": [f"Icon_{t}" for t, _ in ROW_ICONS],
             "text_Level": "Level/text_Level", "text_Desc": "text_Desc", "text_CurrentAbility": "text_CurrentAbility",
             "text_NextAddAbility": "text_NextAddAbility", "text_UpgradePrice": "btn_Upgrade/text_UpgradePrice",
             "text_UpgradePrice_Dis": "btn_Upgrade_Dis/text_UpgradePrice_Dis", "btn_Upgrade": "btn_Upgrade",
             "btn_Upgrade_Dis": "btn_Upgrade_Dis", "image_Next": "image_Next"},
        ],
        "children": icons + [
            rect("text_Desc", [-160, 34], [260, 60], components=[left("Hp", 44)]),
            rect("Level", [-160, -36], [260, 56], children=[
                rect("Caption", [-100, 0], [60, 50], components=[left("LV", 34, CAPTION)]),
                rect("text_Level", [20, 0], [160, 56], components=[left("0", 42)])]),
            rect("text_CurrentAbility", [40, 0], [150, 70], components=[text("0", 50)]),
            rect("image_Next", [140, 0], [48, 48], components=[image(ADD_TEXT, "Sprites/Icons/Icon_Arrow")]),
            rect("text_NextAddAbility", [225, 0], [110, 60], components=[text("+0", 40, color=ADD_TEXT)]),
            buy("btn_Upgrade", "Sprites/UI/Button_Green", "#ffffff", True),
            buy("btn_Upgrade_Dis", "Sprites/UI/Button_Grey", CANT_PAY, False),
        ],
    }


def factory_popup():
    panel, close = window([1000, 1480], [0, -20], "FACTORY", keyword="bld_factory")
    exp_path = "factory/TankView/Exp"
    tank_view = rect("TankView", [0, 430], [920, 340], components=[image(INSET, "Sprites/UI/Panel", sliced=True)],
                     children=[
                         rect("tr_Tank", [-220, -20], [360, 280]),
                         rect("Caption", [220, 110], [380, 60], components=[text("TANK LEVEL", 40, color=CAPTION, keyword="factory_tank_level")]),
                         rect("text_Level", [220, 30], [380, 100], components=[text("1", 96, color=GOLD_TEXT, outline=6)]),
                         rect("Exp", [220, -60], [380, 44], components=[
                             image("#ffffff", "Sprites/UI/Bar_Bg", sliced=True),
                             {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1,
                              "fillRect": exp_path + "/FillArea/Fill"},
                             {"type": "RollingSlider", "m_Slider": exp_path, "m_During": 0.6}], children=[
                             rect("FillArea", [0, 0], [-6, -6], anchor=STRETCH, children=[
                                 rect("Fill", [0, 0], [0, 0], anchor=STRETCH, components=[
                                     image("#ffffff", "Sprites/UI/Bar_Fill", sliced=True)])])]),
                         rect("LevelUpEffect", [220, -125], [380, 70], active=False,
                              components=[text("LEVEL UP!", 52, color=ADD_TEXT, outline=6, keyword="factory_level_up")]),
                     ])
    grid = rect("Grid", [0, -250], [920, 920], components=[
        {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter"}])
    factory = rect("factory", [0, -20], [1000, 1480], active=False, children=[tank_view, grid])
    # tr_Tank sits in the upgrade page, shifted by the page's offset.
    # The model stands in front of the interface (the UI camera looks along +z), seen from
    # the front and a little above; bigger levels stand a little smaller so all fit.
    infos = [{"Level": lv, "pos": [0, -60, 400], "scale": [100 - 6 * lv] * 3, "rot": [-25, -35, 0]} for lv in range(1, 6)]
    return {
        "_comment": "The factory screen, written by tools/gen_upgrade_screens.py: build page until the factory "
                    "stands, then the tank with its level and experience and the five upgrade rows.",
        "name": "UIPopup_Factory",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Factory", "tr_Tank": "factory/TankView/tr_Tank", "tankUIInfos": infos,
             "slider_Exp": exp_path, "text_Level": "factory/TankView/text_Level",
             "levelUpEffect": "factory/TankView/LevelUpEffect", "build": "build", "factory": "factory",
             "listItem_Factory": "Prefab/UI/Popup/UIListItem_Factory", "grid": "factory/Grid",
             "text_BuildPrice": "build/text_BuildPriceRow/text_BuildPrice", "btn_Build": "build/btn_Build",
             "btn_Close": "btn_Close", "rollingSlider": exp_path},
        ],
        "children": [panel, build_page("Factory", [0, -40], "Build the factory to upgrade your tank with gold.",
                                         keyword="bld_factory_desc"),
                     factory, close],
    }


# ---------------------------------------------------------------------------------------
# Radar
# ---------------------------------------------------------------------------------------
def radar_popup():
    panel, close = window([1000, 1140], [0, 0], "RADAR", keyword="bld_radar")
    upgrade = rect("btn_Upgrade", [0, -380], [600, 190], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Orange", sliced=True, raycast=True), {"type": "Button"}], children=[
        rect("Label", [0, 38], [560, 80], components=[text("UPGRADE", 60, keyword="radar_upgrade")]),
        price("text_UpgradePrice", [0, -42], "Sprites/Icons/Icon_Oil", font=50)])
    upgrade_dis = rect("btn_Upgrade_Dis", [0, -380], [600, 190], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Grey", sliced=True, raycast=True), {"type": "Button"}], children=[
        rect("Lock", [-200, 0], [80, 80], components=[image("#ffffff", "Sprites/Icons/Icon_Lock")]),
        rect("Label", [40, 0], [400, 90], components=[text("MAX LEVEL", 56, keyword="radar_max_level")])])
    radar = rect("radar", [0, 0], [900, 1000], active=False, children=[
        rect("Icon", [0, 250], [260, 260], components=[image("#ffffff", "Sprites/Icons/Icon_Build_Radar")]),
        rect("Caption", [0, 70], [600, 60], components=[text("RADAR LEVEL", 44, color=CAPTION, keyword="radar_level")]),
        rect("text_Level", [0, -10], [400, 110], components=[text("1", 100, color=GOLD_TEXT, outline=6)]),
        rect("Message", [0, -140], [860, 120], components=[wrapped("Each level reveals the next area of the stage.",
                                                                  44)]),
    ])
    # The upgrade buttons sit directly under the radar page, where the autopilot finds them.
    radar["children"] += [upgrade, upgrade_dis]
    return {
        "_comment": "The radar screen, written by tools/gen_upgrade_screens.py: build page until the radar stands, "
                    "then its level and the oil price of the next one.",
        "name": "UIPopup_Radar",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Radar", "build": "build", "radar": "radar",
             "text_UpgradePrice": "radar/btn_Upgrade/text_UpgradePriceRow/text_UpgradePrice",
             "btn_Upgrade": "radar/btn_Upgrade", "btn_Upgrade_Dis": "radar/btn_Upgrade_Dis",
             "text_BuildPrice": "build/text_BuildPriceRow/text_BuildPrice", "text_Level": "radar/text_Level",
             "btn_Build": "build/btn_Build", "btn_Close": "btn_Close"},
        ],
        "children": [panel, build_page("Radar", [0, -20], "Build the radar to see further and open new areas.",
                                         keyword="bld_radar_desc"),
                     radar, close],
    }


# ---------------------------------------------------------------------------------------
# Reveal framings
# ---------------------------------------------------------------------------------------
REVEAL_PITCH = 62       # degrees below the horizon
FOV = 60.0              # the game camera's vertical field of view
TANK_AT = 0.2           # where the tank sits on screen (0 bottom, 1 top)
EDGE_AT = 0.85          # where the fog's edge straight ahead sits


def reveal_framing(level, reach):
    """A camera above and behind the tank that puts the tank low on screen and the ground
    `reach` units ahead of it near the top, looking down at REVEAL_PITCH."""
    half = math.tan(math.radians(FOV / 2))
    near = REVEAL_PITCH - math.degrees(math.atan((TANK_AT - 0.5) * 2 * half))  # angle down to the tank
    far = REVEAL_PITCH - math.degrees(math.atan((EDGE_AT - 0.5) * 2 * half))   # angle down to the edge
    # Height h and set-back b solve h / b = tan(near) and h / (b + reach) = tan(far).
    t_near, t_far = math.tan(math.radians(near)), math.tan(math.radians(far))
    height = reach / (1 / t_far - 1 / t_near)
    back = height / t_near
    return {"level": level, "cameraType": "UpgradeRadar", "lerpTime": 0.05, "lerpRotTime": 0.06,
            "distance": [0, round(height, 1), round(-back, 1)], "rotation": [REVEAL_PITCH, 0, 0]}


def radar_reach():
    """The widest range each radar level reaches in any stage, so one framing serves all."""
    reach = {}
    with RADAR_TABLE.open(encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            level = int(row["Level"])
            reach[level] = max(reach.get(level, 0.0), float(row["Range"]))
    return reach


def write_ui_camera():
    """The UI camera draws the UI layer's models (the factory's tank) over the interface, in
    the screen's pixels, centred on the root canvas it sits under."""
    doc = json.loads(GAME_SCENE.read_text())
    root = next(c for c in doc["children"] if c["name"] == "UIRoot")
    ui_camera = next(c for c in root["children"] if c["name"] == "UICamera")
    camera = next(c for c in ui_camera["components"] if c["type"] == "Camera")
    camera.update({"screenPixels": True, "drawOverUi": True, "near": 1, "far": 2000})
    write_template(GAME_SCENE, doc)


def write_reveal_framings():
    doc = json.loads(GAME_SCENE.read_text())
    camera = next(c for c in doc["children"] if c["name"] == "Main Camera")
    controller = next(c for c in camera["components"] if c["type"] == "CameraController")
    controller["cameraInfos_RadarUpgrade"] = [reveal_framing(lv, r) for lv, r in sorted(radar_reach().items())]
    write_template(GAME_SCENE, doc)


def main():
    write_template(POPUP / "UIListItem_Factory.json", factory_row())
    write_template(POPUP / "UIPopup_Factory.json", factory_popup())
    write_template(POPUP / "UIPopup_Radar.json", radar_popup())
    write_reveal_framings()
    write_ui_camera()


if __name__ == "__main__":
    sys.exit(main())
