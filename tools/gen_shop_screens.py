#!/usr/bin/env python3
"""Writes the shop's screens and the play screen's video offer
(assets/Resources/Prefab/...):

  UI/Popup/UIPopup_Shop                the shop: three video offers on top, the soldier boxes below
  UI/Popup/UIListItem_ShopSoldierBox   one box row with its buy button (gem or key face) and the
                                       tutorial button
  UI/Popup/UIPopup_ShopItemInfo        a box's detail with its two prices and the tutorial price
  UI/Popup/UIPopup_ShopItemGet         the box result: the box opening, then the soldier drawn
  UI/Popup/UI_DropBoxGet               the video box's offer (watch a video to open it)
  UI/Play/UI_InPlayRv                  the play screen's timed video offer, with its clips

The drone and its bolt are drawn by tools/gen_crew_art.py.

Sizes are in the portrait reference resolution (1080 x 1920). Run it again after changing
a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, empty, image, part, rect, text, write_template
from gen_buildings import close_button, frame, icon
from gen_ui_screens import button

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
PREFAB = ASSETS / "Prefab"
POPUP = PREFAB / "UI" / "Popup"
PLAY = PREFAB / "UI" / "Play"

GOLD_TEXT = "#ffe14d"
SOFT_TEXT = "#b8c4d6"
FULL = [[0, 0], [1, 1]]


def popup_root(name, component, comment):
    return {"_comment": comment, "name": name,
            "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                           component]}


def price_face(name, sprite, label_name, active=False, width=280):
    """A price inside a button: the currency's icon and the amount. Touches go to the button."""
    return rect(name, [0, 0], [width, 120], active=active, children=[
        icon("Icon", [-70, 0], sprite, 80),
        rect(label_name, [40, 0], [160, 90], components=[text("0", 56, align="MiddleLeft")])])


# ---------------------------------------------------------------------------------------
# Shop
# ---------------------------------------------------------------------------------------
def rv_offer(name, x, sprite):
    """A video offer: what it pays, the watch button, and the cooling face with its countdown.
    Its references run from the shop's root, under "Offers"."""
    at = f"Offers/{name}"
    return rect(name, [x, 0], [280, 330], components=[
        image("#14161cb0", "Sprites/UI/Row", sliced=True),
        {"type": "UIListItem_ShopRv", "btn_GetRv": f"{at}/btn_GetRv", "btn_GetRv_Dis": f"{at}/btn_GetRv_Dis",
         "text_RemainRvTime": f"{at}/btn_GetRv_Dis/Time", "text_RewardCount": f"{at}/Count"}], children=[
        icon("Reward", [0, 90], sprite, 120),
        rect("Count", [0, 0], [240, 64], components=[text("0", 52, color=GOLD_TEXT)]),
        rect("btn_GetRv", [0, -100], [240, 110], active=False, components=[
            image("#ffffff", "Sprites/UI/Button_Green", sliced=True, raycast=True), {"type": "Button"}], children=[
            icon("Ad", [-70, 0], "Icon_Ad", 70),
            rect("Label", [30, 0], [140, 80], components=[text("FREE", 44, keyword="common_free")])]),
        rect("btn_GetRv_Dis", [0, -100], [240, 110], active=False, components=[
            image("#ffffff", "Sprites/UI/Button_Grey", sliced=True)], children=[
            icon("Timer", [-82, 0], "Icon_Timer", 56),
            rect("Time", [28, 0], [170, 70], components=[text("00:00:00", 36, color=SOFT_TEXT)])]),
    ])


def shop_popup():
    offers = rect("Offers", [0, 420], [900, 330], children=[
        rv_offer("item_ShopRv_Gold", -300, "Icon_Gold"), rv_offer("item_ShopRv_Gem", 0, "Icon_Gem"),
        rv_offer("item_ShopRv_Key", 300, "Icon_Key")])
    caption = rect("BoxCaption", [0, 190], [860, 70], components=[text("CREW BOXES", 48, color=SOFT_TEXT, keyword="shop_boxes")])
    # The rows are laid top-down from just under the caption; three fit the panel.
    content = rect("Content", [0, 150], [860, 0], pivot=[0.5, 1], components=[
        {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    doc = popup_root("UIPopup_Shop", {
        "type": "UIPopup_Shop", "content": "Content", "listItem_ShopSoldierBox": "Prefab/UI/Popup/UIListItem_ShopSoldierBox",
        "item_ShopRv_Gold": "Offers/item_ShopRv_Gold", "item_ShopRv_Gem": "Offers/item_ShopRv_Gem",
        "item_ShopRv_Key": "Offers/item_ShopRv_Key", "btn_Close": "btn_Close"},
        "The shop, written by tools/gen_shop_screens.py: video offers that cool down after use, and the soldier "
        "boxes for gems or keys.")
    doc["children"] = [frame("SHOP", 1560, keyword="shop_title"), offers, caption, content, close_button(690)]
    return doc


def shop_box_row():
    buy = rect("btn_Buy", [250, -20], [300, 140], components=[
        image("#ffffff", "Sprites/UI/Button_Blue", sliced=True, raycast=True), {"type": "Button"}], children=[
        price_face("priceA", "Icon_Gem", "text_PriceA"), price_face("priceB", "Icon_Key", "text_PriceB")])
    tutorial = rect("btn_Tutorial", [250, -20], [300, 140], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Orange", sliced=True, raycast=True), {"type": "Button"}], children=[
        price_face("Price", "Icon_Key", "text_PriceTutorial", active=True)])
    return {
        "_comment": "One soldier box of the shop, written by tools/gen_shop_screens.py: the price shows in keys when "
                    "enough are owned, else in gems.",
        "name": "UIListItem_ShopSoldierBox",
        "components": [
            {"type": "RectTransform", "sizeDelta": [860, 230]},
            image("#ffffff", "Sprites/UI/Row", sliced=True),
            {"type": "UIListItem_ShopSoldierBox", "text_Name": "Name", "icon_BoxBg": "BoxBg", "icon_Box": "BoxBg/Box",
             "text_PriceA": "btn_Buy/priceA/text_PriceA", "text_PriceB": "btn_Buy/priceB/text_PriceB",
             "text_PriceTutorial": "btn_Tutorial/Price/text_PriceTutorial", "priceA": "btn_Buy/priceA",
             "priceB": "btn_Buy/priceB", "btn_Buy": "btn_Buy", "btn_Tutorial": "btn_Tutorial"},
        ],
        "children": [
            rect("BoxBg", [-320, 0], [190, 190], components=[image("#2f3a4e", "Sprites/UI/Circle")], children=[
                rect("Box", [0, 0], [160, 160], components=[image("#ffffff")])]),
            rect("Name", [-20, 55], [380, 70], components=[text("", 50, align="MiddleLeft")]),
            buy, tutorial,
        ],
    }


# ---------------------------------------------------------------------------------------
# Box detail
# ---------------------------------------------------------------------------------------
def item_info_popup():
    price_a = rect("btn_PriceA", [0, -330], [440, 160], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Blue", sliced=True, raycast=True), {"type": "Button"}], children=[
        price_face("Face", "Icon_Gem", "text_PriceA", active=True)])
    price_b = rect("btn_PriceB", [0, -330], [440, 160], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Green", sliced=True, raycast=True), {"type": "Button"}], children=[
        price_face("Face", "Icon_Key", "text_PriceB", active=True)])
    tutorial = rect("btn_Tutorial", [0, -330], [440, 160], active=False, components=[
        image("#ffffff", "Sprites/UI/Button_Orange", sliced=True, raycast=True), {"type": "Button"}], children=[
        price_face("Face", "Icon_Key", "text_PriceTutorial", active=True)])
    keys = rect("KeyInfo", [0, -150], [420, 90], components=[image("#14161cb0", "Sprites/UI/Panel", sliced=True)],
                children=[rect("Caption", [-80, 0], [200, 70], components=[text("YOU HAVE", 36, color=SOFT_TEXT, keyword="shop_you_have")]),
                          icon("Key", [60, 0], "Icon_Key", 64),
                          rect("Count", [150, 0], [110, 70], components=[text("0", 48, align="MiddleLeft")])])
    doc = popup_root("UIPopup_ShopItemInfo", {
        "type": "UIPopup_ShopItemInfo", "text_Name": "Name", "icon_Box": "BoxBg/Box", "text_KeyCount": "KeyInfo/Count",
        "text_PriceA": "btn_PriceA/Face/text_PriceA", "text_PriceB": "btn_PriceB/Face/text_PriceB",
        "text_PriceTutorial": "btn_Tutorial/Face/text_PriceTutorial", "priceA": "btn_PriceA", "priceB": "btn_PriceB",
        "btn_Tutorial": "btn_Tutorial", "btn_Close": "btn_Close", "keyInfo": "KeyInfo"},
        "A soldier box's detail, written by tools/gen_shop_screens.py: pay in gems, or in keys when enough are owned.")
    doc["children"] = [
        frame("CREW BOX", 1100, keyword="shop_box"),
        rect("Name", [0, 330], [820, 90], components=[text("", 64)]),
        rect("BoxBg", [0, 90], [340, 340], components=[image("#2f3a4e", "Sprites/UI/Circle")], children=[
            rect("Box", [0, 0], [290, 290], components=[image("#ffffff")])]),
        keys, price_a, price_b, tutorial, close_button(460)]
    return doc


# ---------------------------------------------------------------------------------------
# Box result
# ---------------------------------------------------------------------------------------
def box_open_clip():
    return {"name": "UI_BoxOpen_01", "wrapMode": "Once", "length": 0.8, "curves": [
        {"path": "", "property": "scale", "keys": [[0, 0.6], [0.15, 1.15], [0.3, 0.95], [0.45, 1.1], [0.8, 1.0]]},
        {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [0.2, 0, 0, -8], [0.4, 0, 0, 8], [0.6, 0, 0, 0]]}]}


def item_get_popup():
    soldier = rect("getSoldier", [0, -60], [900, 560], active=False, children=[
        rect("GradeBg", [0, 60], [380, 380], components=[image("#ffffff", "Sprites/UI/Panel_Light", sliced=True)],
             children=[rect("Soldier", [0, 0], [320, 320], components=[image("#ffffff")]),
                       rect("TypeBg", [150, 150], [110, 110], components=[image("#14161c", "Sprites/UI/Circle")],
                            children=[rect("Type", [0, 0], [84, 84], components=[image("#ffffff")])])]),
        rect("Name", [0, -190], [820, 90], components=[text("", 64, color=GOLD_TEXT)]),
        rect("Level", [0, -260], [400, 64], components=[text("Lv. 1", 48)]),
    ])
    empty_notice = rect("EmptyNotice", [0, -60], [820, 200], active=False, components=[
        image("#14161ce0", "Sprites/UI/Panel", sliced=True)], children=[
        rect("Label", [0, 30], [780, 70], components=[text("Nobody came out of this box.", 46, keyword="shop_box_empty")]),
        rect("Hint", [0, -40], [780, 60], components=[text("Nothing was charged.", 40, color=SOFT_TEXT, keyword="shop_not_charged")])])
    doc = popup_root("UIPopup_ShopItemGet", {
        "type": "UIPopup_ShopItemGet", "text_Name": "getSoldier/Name", "text_Level": "getSoldier/Level",
        "icon_Box": "Box", "icon_GradeBg": "getSoldier/GradeBg", "icon_Soldier": "getSoldier/GradeBg/Soldier",
        "icon_TypeBg": "getSoldier/GradeBg/TypeBg", "icon_SoldierType": "getSoldier/GradeBg/TypeBg/Type",
        "getSoldier": "getSoldier", "emptyNotice": "EmptyNotice", "boxObject": "Box", "btn_Get": "btn_Get"},
        "The box result, written by tools/gen_shop_screens.py: the box opens and the soldier drawn joins the crew.")
    doc["children"] = [
        rect("Dim", [0, 0], [0, 0], anchor=STRETCH, components=[image("#000000a0", "Sprites/UI/Dim", raycast=True)]),
        frame("NEW CREW", 1300, keyword="shop_new_crew"),
        rect("Box", [0, 390], [200, 200], components=[
            image("#ffffff"), {"type": "Animation", "clips": [box_open_clip()], "playAutomatically": False}]),
        soldier, empty_notice,
        button("btn_Get", [0, -520], [520, 160], "GET", sprite="Sprites/UI/Button_Green", font=72, keyword="shop_get")]
    return doc


# ---------------------------------------------------------------------------------------
# Video box
# ---------------------------------------------------------------------------------------
def drop_box_get():
    doc = popup_root("UI_DropBoxGet", {"type": "UI_DropBoxGet", "btn_AdsGet": "Panel/btn_AdsGet",
                                       "btn_Close": "Panel/btn_Close"},
                     "The video box's offer, written by tools/gen_shop_screens.py: a video opens the box the tank "
                     "stands at.")
    panel = rect("Panel", [0, -330], [900, 560], components=[image("#262b36f4", "Sprites/UI/Panel", sliced=True,
                                                                   raycast=True)], children=[
        rect("Title", [0, 200], [700, 90], components=[text("SUPPLY BOX", 64, color=GOLD_TEXT, outline=6, keyword="shop_supply_box")]),
        rect("Box", [-250, 10], [220, 220], components=[image("#ffffff", "Images/UIIcon/Box_Special")]),
        rect("Desc", [120, 10], [500, 160], components=[dict(text("Watch a video to open this box.", 44, keyword="shop_supply_box_desc"), wrap=True)]),
        button("btn_AdsGet", [0, -180], [520, 150], "OPEN", sprite="Sprites/UI/Button_Green", font=64, keyword="common_open",
               children=[icon("Ad", [-190, 0], "Icon_Ad", 84)]),
        rect("btn_Close", [390, 220], [110, 110], components=[
            image("#ffffff", "Sprites/UI/Button_Grey", sliced=True, raycast=True), {"type": "Button"}], children=[
            icon("Icon", [0, 0], "Icon_Close", 70)]),
    ])
    doc["children"] = [panel]
    return doc


# ---------------------------------------------------------------------------------------
# Play screen offer
# ---------------------------------------------------------------------------------------
def in_play_clips():
    intro = {"name": "UI_Reward_Btn_Intro_01", "wrapMode": "Once", "length": 0.4, "curves": [
        {"path": "Body", "property": "scale", "keys": [[0, 0.0], [0.25, 1.15], [0.4, 1.0]]}]}
    idle = {"name": "UI_Reward_Btn_Idle_01", "wrapMode": "Loop", "length": 1.2, "curves": [
        {"path": "Body", "property": "scale", "keys": [[0, 1.0], [0.6, 1.07], [1.2, 1.0]]}]}
    outro = {"name": "UI_Reward_Btn_Outro_01", "wrapMode": "ClampForever", "length": 0.3, "curves": [
        {"path": "Body", "property": "scale", "keys": [[0, 1.0], [0.1, 1.1], [0.3, 0.0]]}]}
    return [intro, idle, outro]


def in_play_rv():
    # Left edge, under the buff column's usual height: the thumb reaches it and it hides no
    # button of the right-hand column.
    body = rect("Body", [0, 0], [230, 300], children=[
        rect("btn_Reward", [0, 30], [210, 210], components=[
            image("#ffffff", "Sprites/UI/Button_Orange", sliced=True, raycast=True), {"type": "Button"}], children=[
            rect("Reward", [0, 16], [120, 120], components=[image("#ffffff", "Sprites/Icons/Icon_Gold")]),
            rect("Count", [0, -62], [200, 56], components=[text("x0", 44, color=GOLD_TEXT)]),
            rect("Ad", [80, 80], [72, 72], components=[image("#ffffff", "Sprites/Icons/Icon_Ad")])]),
        rect("ShowTime", [0, -105], [200, 26], components=[image("#ffffff", "Sprites/UI/Bar_Bg", sliced=True), {
            "type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1,
            "fillRect": "Body/ShowTime/FillArea/Fill"}], children=[
            rect("FillArea", [0, 0], [-6, -6], anchor=STRETCH, children=[
                rect("Fill", [0, 0], [0, 0], anchor=STRETCH, components=[
                    image("#ffd23a", "Sprites/UI/Bar_Fill", sliced=True)])])]),
    ])
    return {
        "_comment": "The play screen's timed video offer, written by tools/gen_shop_screens.py: it pops in, pulses "
                    "while its time bar runs down, and pops out.",
        "name": "UI_InPlayRv",
        "active": False,
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [150, -120],
             "sizeDelta": [230, 300]},
            {"type": "Animation", "clips": in_play_clips(), "playAutomatically": False},
            {"type": "UI_InPlayRv", "slider_ShowTime": "Body/ShowTime", "text_RewardCount": "Body/btn_Reward/Count",
             "image_RewardIcon": "Body/btn_Reward/Reward", "animation": "", "btn_Reward": "Body/btn_Reward"},
        ],
        "children": [body],
    }


def main():
    write_template(POPUP / "UIPopup_Shop.json", shop_popup())
    write_template(POPUP / "UIListItem_ShopSoldierBox.json", shop_box_row())
    write_template(POPUP / "UIPopup_ShopItemInfo.json", item_info_popup())
    write_template(POPUP / "UIPopup_ShopItemGet.json", item_get_popup())
    write_template(POPUP / "UI_DropBoxGet.json", drop_box_get())
    write_template(PLAY / "UI_InPlayRv.json", in_play_rv())


if __name__ == "__main__":
    sys.exit(main())
