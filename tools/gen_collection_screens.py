#!/usr/bin/env python3
"""Writes the character and collection screens (assets/Resources/Prefab/UI/Collection/...):

  UIPopup_Inventory       the wardrobe: character and rope tabs, the chosen character's
                          picture, name and price, and a grid of characters, each with its
                          unlocked / locked / selectable / selected faces and grade badge
  UIPopup_StuffInventory  the collection of stage items: the chosen item on top, one row
                          per stage with its items and the buttons to get the row's reward
  UIPopup_StuffNotify     the notice that an item was found (springs in and out)
  UIPopup_GetCharacter    a character joins: its picture, name and NEXT
  UIPopup_NewCharacter    a character on offer: picture, name, grade, gold or video price
  UIPopup_Transition      the cover that closes over the screen and opens again

Nothing in play fills these screens, so each carries a few sample characters and items.
Sizes are in the portrait reference resolution (1080 x 1920). Run it again after changing
a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_ui_screens import GOLD_TEXT, button
from gen_upgrade_screens import CAPTION, INSET, ROW, left, window

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
OUT = ASSETS / "Prefab" / "UI" / "Collection"

UNLOCK_BG = "#2f6fb0ff"
LOCK_BG = "#3a404cff"
SELECTED = "#ff9a2e"
GREEN = "#5cff7a"
ICON = "Sprites/Icons/Icon_Soldier_{}"


def face(name, size, color, sprite="Sprites/UI/Panel", pos=(0, 0), active=True, children=None):
    return rect(name, list(pos), size, active=active, components=[image(color, sprite, sliced=True)],
                children=children)


def icon(name, pos, size, sprite, active=True, color="#ffffff"):
    return rect(name, pos, [size, size], active=active, components=[image(color, sprite)])


def pop_clips(target=""):
    """The spring in and out of a notice or a chosen item."""
    return [
        {"name": "UI_QuestPopup_In_01", "wrapMode": "Once", "length": 0.35, "curves": [
            {"path": target, "property": "scale", "keys": [[0, 0.2], [0.22, 1.08], [0.35, 1.0]]}]},
        {"name": "UI_QuestPopup_Out_01", "wrapMode": "Once", "length": 0.25, "curves": [
            {"path": target, "property": "scale", "keys": [[0, 1.0], [0.08, 1.06], [0.25, 0.0]]}]},
    ]


def screen(name, comment, component, children):
    """A scene screen over the whole canvas."""
    return {
        "_comment": comment + " Written by tools/gen_collection_screens.py.",
        "name": name,
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       component],
        "children": children,
    }


def tappable(name, pos, size, children, active=True):
    """An invisible tap area carrying faces drawn by its children."""
    return rect(name, pos, size, active=active, components=[image("#ffffff00", raycast=True), {"type": "Button"}],
                children=children)


def price_row(name, pos, sprite, amount, font=44, width=220, keyword=None):
    return rect(name + "Row", pos, [width, 70], children=[
        icon("Icon", [-width / 2 + 32, 0], 56, sprite),
        rect(name, [30, 0], [width - 80, 64], components=[text(amount, font, keyword=keyword)])])


def select_info(y, sprite, name, unlocked, locked, buy, price, keywords=(None, None)):
    """The chosen entry over a list: its picture and name, whether it is had, and its price.
    keywords: the translations of `unlocked` and `locked`, where they are not the entry's own."""
    return face("SelectInfo", [920, 250], INSET, pos=(0, y), children=[
        rect("selectItemPos", [-320, 0], [200, 200], components=[image("#ffffff", sprite)]),
        rect("text_selectName", [10, 50], [420, 90], components=[left(name, 62, GOLD_TEXT)]),
        rect("unlock", [10, -40], [420, 70], components=[left(unlocked, 40, GREEN, keywords[0])]),
        rect("locked", [10, -40], [420, 70], active=False, children=[
            icon("Icon", [-180, 0], 56, "Sprites/Icons/Icon_Lock"),
            rect("Label", [40, 0], [340, 64], components=[left(locked, 40, CAPTION, keywords[1])])]),
        button(buy, [320, -40], [220, 110], "", sprite="Sprites/UI/Button_Green", active=False,
               children=[price_row("text_Price", [0, 0], "Sprites/Icons/Icon_Gem", price, width=200)]),
    ])


# ---------------------------------------------------------------------------------------
# Wardrobe
# ---------------------------------------------------------------------------------------
# (number, soldier picture, unlocked, in the inventory, grade face, price)
CHARACTERS = [
    (1, "Driver", True, True, "Rare", 0),
    (2, "Gunner", True, True, "Epic", 0),
    (3, "Engineer", False, True, "Legend", 0),
    (4, "Medic", False, False, "Rare", 300),
    (5, "Mechanic", False, False, "Epic", 500),
    (6, "SubSoldier", False, False, "Legend", 900),
]
GRADE_SPRITE = {"Rare": "Rare", "Epic": "Elite", "Legend": "Legend"}
CELL = [280, 340]
# Both lists' windows: below the currency bar, above the bottom menu's tabs.
WINDOW = [1000, 1400]


def character_item(no, kind, unlocked, inven, grade, price, under):
    """`under`: the path of the item's parent from the popup's root (references are rooted there)."""
    w, h = CELL
    me = f"{under}/UI_ItemInventoryCharacter_{no}"
    bare = inven and not unlocked
    pill = [w - 40, 76]
    pill_y = -h / 2 + 52

    def pill_face(name, sprite, label, active, extra=None, keyword=None):
        return rect(name, [0, pill_y], pill, active=active, components=[image("#ffffff", sprite, sliced=True)],
                    children=extra or [rect("Label", [0, 0], [pill[0] - 20, 64], components=[text(label, 36, keyword=keyword)])])

    focus = {"name": "UI_Inventory_CharacterSkin_Selected_01", "wrapMode": "Loop", "length": 0.8, "curves": [
        {"path": "", "property": "scale", "keys": [[0, 1.0], [0.4, 1.06], [0.8, 1.0]]}]}
    faces = ["BG_Unlock", "BG_Lock", "BG_Selectable", "BG_Selected", "Button_Unlock", "Button_Lock",
             "Button_Selectable", "Button_Selected", "Grade_Rare", "Grade_Epic", "Grade_Legend", "image",
             "image_Lock", "outline_normal", "outline_Selected", "selectFrame"]
    fields = {f: f"{me}/{f}" for f in faces}
    fields.update({"text_Price": f"{me}/Button_Lock/text_PriceRow/text_Price", "characterNo": no,
                   "isUnlock": unlocked, "isInven": inven, "animation": me})
    return rect(f"UI_ItemInventoryCharacter_{no}", [0, 0], CELL, components=[
        image("#ffffff00", raycast=True), {"type": "Button"},
        {"type": "Animation", "clips": [focus], "playAutomatically": False},
        {"type": "UI_ItemInventoryCharacter", **fields}], children=[
        face("selectFrame", [w + 24, h + 24], "#ffffff", sprite="Sprites/UI/Button_Orange", active=False),
        face("outline_normal", [w, h], "#14161cff"),
        face("outline_Selected", [w, h], SELECTED, sprite="Sprites/UI/Panel_Light", active=False),
        face("BG_Unlock", [w - 14, h - 14], UNLOCK_BG, active=unlocked),
        face("BG_Lock", [w - 14, h - 14], LOCK_BG, active=not unlocked and not bare),
        face("BG_Selectable", [w - 14, h - 14], "#2f8f52ff", active=False),
        face("BG_Selected", [w - 14, h - 14], "#b0621eff", active=False),
        icon("image", [0, 40], 180, ICON.format(kind)),
        icon("image_Lock", [w / 2 - 44, h / 2 - 44], 64, "Sprites/Icons/Icon_Lock", active=not unlocked),
    ] + [icon(f"Grade_{g}", [-w / 2 + 44, h / 2 - 44], 64, f"Sprites/Icons/Icon_Grade_{GRADE_SPRITE[g]}",
              active=(g == grade)) for g in ("Rare", "Epic", "Legend")] + [
        pill_face("Button_Unlock", "Sprites/UI/Button_Green", "OWNED", unlocked, keyword="col_owned"),
        pill_face("Button_Lock", "Sprites/UI/Button_Grey", "", not unlocked and not bare,
                  extra=[price_row("text_Price", [0, 0], "Sprites/Icons/Icon_Gem", str(price), width=200)]),
        pill_face("Button_Selectable", "Sprites/UI/Button_Blue", "SELECT", False, keyword="col_select"),
        pill_face("Button_Selected", "Sprites/UI/Button_Orange", "IN USE", False, keyword="col_in_use"),
    ])


def rope_item(no, sprite):
    w, h = CELL
    return rect(f"UI_ItemInventoryRope_{no}", [0, 0], CELL, components=[{"type": "UI_ItemInventoryRope"}], children=[
        face("Frame", [w, h], "#14161cff"), face("BG", [w - 14, h - 14], UNLOCK_BG),
        icon("image", [0, 20], 180, sprite)])


def tab(name, x, label, keyword):
    return tappable(name, [x, 520], [440, 120], [
        face("Selected", [440, 120], "#ffffff", sprite="Sprites/UI/Button_Orange"),
        face("Unselected", [440, 120], "#ffffff", sprite="Sprites/UI/Button_Grey", active=False),
        rect("Label", [0, 0], [400, 100], components=[text(label, 48, keyword=keyword)])])


def inventory_popup():
    panel, close = window(WINDOW, [0, 20], "WARDROBE", keyword="col_wardrobe")
    chosen = CHARACTERS[0]
    select = select_info(330, ICON.format(chosen[1]), chosen[1].upper(), "Ready to ride", "Locked", "button_Buy", "300",
                         keywords=("col_ready", "col_locked"))
    grid = {"type": "GridLayoutGroup", "cellSize": CELL, "spacing": [24, 24], "constraint": "FixedColumnCount",
            "constraintCount": 3, "childAlignment": "UpperCenter"}
    characters = [character_item(*c, under="characterListPart/characterItemBase") for c in CHARACTERS]
    ropes = [rope_item(i + 1, s) for i, s in enumerate(["Sprites/Icons/Icon_Star", "Sprites/Icons/Icon_Badge",
                                                        "Sprites/Icons/Icon_Key"])]
    char_part = rect("characterListPart", [0, -230], [920, 704], children=[
        rect("characterItemBase", [0, 0], [920, 704], components=[grid], children=characters)])
    rope_part = rect("ropeListPart", [0, -230], [920, 704], active=False, children=[
        rect("ropeItemBase", [0, 0], [920, 704], components=[dict(grid)], children=ropes)])
    base = "characterListPart/characterItemBase/"
    component = {
        "type": "UIPopup_Inventory", "characterListPart": "characterListPart", "characterItemBase": base[:-1],
        "characterItem": base + characters[0]["name"], "ropeListPart": "ropeListPart",
        "ropeItemBase": "ropeListPart/ropeItemBase", "ropeItem": "ropeListPart/ropeItemBase/" + ropes[0]["name"],
        "characterTab": ["btn_CharacterTab/Selected", "btn_CharacterTab/Unselected"],
        "ropeTab": ["btn_RopeTab/Selected", "btn_RopeTab/Unselected"],
        "text_selectName": "SelectInfo/text_selectName", "selectItemPos": "SelectInfo/selectItemPos",
        "locked": "SelectInfo/locked", "unlock": "SelectInfo/unlock", "button_Buy": "SelectInfo/button_Buy",
        "text_Price": "SelectInfo/button_Buy/text_PriceRow/text_Price",
        "characterList": [base + c["name"] for c in characters],
        "ropeList": ["ropeListPart/ropeItemBase/" + r["name"] for r in ropes],
        "currentSelectCharacterNo": chosen[0], "btn_CharacterTab": "btn_CharacterTab", "btn_RopeTab": "btn_RopeTab",
        "btn_Close": "btn_Close"}
    rope_tab = tab("btn_RopeTab", 235, "ROPES", "col_ropes")
    rope_tab["children"][0]["active"] = False
    rope_tab["children"][1].pop("active")
    return screen("UIPopup_Inventory", "The character wardrobe with six sample characters and three ropes.",
                  component, [panel, tab("btn_CharacterTab", -235, "CHARACTERS", "col_characters"), rope_tab, select, char_part,
                              rope_part, close])


# ---------------------------------------------------------------------------------------
# Collection of stage items
# ---------------------------------------------------------------------------------------
# (stage, name, item pictures, the row's state in the sample)
STAGES = [
    (1, "GRASSLAND", ["Icon_Gold", "Icon_Oil", "Icon_Gem"], "get"),
    (2, "DESERT", ["Icon_Key", "Icon_Badge", "Icon_Star"], "unlock"),
    (3, "SNOWFIELD", ["Icon_Box_Normal", "Icon_Box_Special", "Icon_Box_Legend"], "lock"),
    (4, "VOLCANO", ["Icon_Timer", "Icon_Arrow", "Icon_Ad"], "clear"),
]
ROW_SIZE = [920, 210]


def stuff_info(stage, i, sprite, state, under):
    name = f"UI_ItemStuffInfo_{i + 1}"
    me = f"{under}/{name}"
    return rect(name, [-250 + i * 175, -18], [150, 150], components=[
        image("#ffffff00", raycast=True), {"type": "Button"},
        {"type": "UI_ItemStuffInfo", **{f: f"{me}/{f}" for f in (
            "image", "BG_Unlock", "BG_Lock", "BG_Get", "BG_Clear", "Icon_Lock", "State_Pass", "State_Clear")},
         "invenNo": stage, "actNo": 1, "itemNo": stage * 10 + i + 1, "stageNo": stage,
         "totalStageNo": stage}], children=[
        face("BG_Unlock", [150, 150], UNLOCK_BG, sprite="Sprites/UI/Circle", active=state == "unlock"),
        face("BG_Lock", [150, 150], LOCK_BG, sprite="Sprites/UI/Circle", active=state == "lock"),
        face("BG_Get", [150, 150], "#2f8f52ff", sprite="Sprites/UI/Circle", active=state == "get"),
        face("BG_Clear", [150, 150], "#b08a1eff", sprite="Sprites/UI/Circle", active=state == "clear"),
        icon("image", [0, 0], 110, f"Sprites/Icons/{sprite}", active=state != "lock"),
        icon("Icon_Lock", [0, 0], 80, "Sprites/Icons/Icon_Lock", active=state == "lock"),
        icon("State_Pass", [50, -50], 48, "Sprites/UI/Circle", color=GREEN, active=False),
        icon("State_Clear", [50, 50], 56, "Sprites/Icons/Icon_Star", active=state == "clear"),
    ])


def stage_row(stage, title, sprites, state, under="List/itemListPart"):
    w, h = ROW_SIZE
    me = f"{under}/UI_ItemStageStuff_{stage}"
    x = w / 2 - 120
    size = [200, 110]

    def row_button(name, sprite, children, active):
        return rect(name, [x, -14], size, active=active, components=[
            image("#ffffff", sprite, sliced=True, raycast=True), {"type": "Button"}], children=children)

    items = [stuff_info(stage, i, s, state, me) for i, s in enumerate(sprites)]
    label = lambda value, keyword: [rect("Label", [0, 0], [180, 90], components=[text(value, 40, keyword=keyword)])]  # noqa: E731
    return rect(f"UI_ItemStageStuff_{stage}", [0, 0], ROW_SIZE, components=[
        {"type": "UI_ItemStageStuff", "items": [f"{me}/{i['name']}" for i in items],
         **{f: f"{me}/{f}" for f in ("text_Name", "BG_Clear", "BG_Unlock", "BG_Get", "BG_Lock", "Button_Clear",
                                     "Button_Unlock", "Button_Get", "Button_GetAds", "Button_Lock")},
         **{f: f"{me}/{b}/{f}Row/{f}" for f, b in (("Text_UnlockRewardAmount", "Button_Unlock"),
                                                   ("Text_GetRewardAmount", "Button_Get"),
                                                   ("Text_GetRewardAmountAds", "Button_GetAds"))},
         "invenNo": stage}], children=[
        face("Frame", ROW_SIZE, ROW),
        face("BG_Clear", [w - 12, h - 12], "#4a3f1cff", active=state == "clear"),
        face("BG_Unlock", [w - 12, h - 12], "#1f3f66ff", active=state == "unlock"),
        face("BG_Get", [w - 12, h - 12], "#1f5236ff", active=state == "get"),
        face("BG_Lock", [w - 12, h - 12], "#2a2e36ff", active=state == "lock"),
        rect("text_Name", [-w / 2 + 230, h / 2 - 34], [420, 56],
             components=[left(f"STAGE {stage}  {title}", 40, CAPTION)]),
        *items,
        row_button("Button_Clear", "Sprites/UI/Button_Grey", label("DONE", "col_done"), state == "clear"),
        row_button("Button_Unlock", "Sprites/UI/Button_Blue", [
            price_row("Text_UnlockRewardAmount", [0, 0], "Sprites/Icons/Icon_Gem", "20", width=180)],
            state == "unlock"),
        row_button("Button_Get", "Sprites/UI/Button_Green", [
            price_row("Text_GetRewardAmount", [0, 0], "Sprites/Icons/Icon_Gem", "50", width=180)], state == "get"),
        row_button("Button_GetAds", "Sprites/UI/Button_Orange", [
            price_row("Text_GetRewardAmountAds", [0, 0], "Sprites/Icons/Icon_Ad", "x2", width=180)], False),
        row_button("Button_Lock", "Sprites/UI/Button_Grey", [icon("Icon", [0, 0], 70, "Sprites/Icons/Icon_Lock")],
                   state == "lock"),
    ])


def stuff_inventory_popup():
    panel, close = window(WINDOW, [0, 20], "COLLECTION", keyword="col_collection")
    select = select_info(470, "Sprites/Icons/Icon_Gold", "GOLD NUGGET", "Found in stage 1", "Not found yet", "button_Get",
                         "50", keywords=(None, "col_not_found"))
    rows = [stage_row(*s) for s in STAGES]
    # The rows scroll in List; opening brings the list back to its top (itemListPart at 0, 0).
    part = rect("List", [0, -150], [920, 900], children=[
        rect("itemListPart", [0, 0], [0, 0], anchor=STRETCH, components=[
            {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "UpperCenter"}], children=rows)])
    component = {
        "type": "UIPopup_StuffInventory", "itemListPart": "List/itemListPart", "itemBase": "List/itemListPart",
        "stuffItem": "List/itemListPart/" + rows[0]["name"], "text_selectName": "SelectInfo/text_selectName",
        "selectItemPos": "SelectInfo/selectItemPos", "locked": "SelectInfo/locked", "unlock": "SelectInfo/unlock",
        "button_Get": "SelectInfo/button_Get", "text_Price": "SelectInfo/button_Get/text_PriceRow/text_Price",
        "itemList": ["List/itemListPart/" + r["name"] for r in rows], "btn_Close": "btn_Close"}
    return screen("UIPopup_StuffInventory", "The collection of stage items with four sample stages.", component,
                  [panel, select, part, close])


# ---------------------------------------------------------------------------------------
# Notices and offers
# ---------------------------------------------------------------------------------------
def dim(children):
    return rect("Dim", [0, 0], [0, 0], anchor=STRETCH, components=[image("#000000a0", raycast=True)],
                children=children)


def stuff_notify_popup():
    contents = face("contents", [820, 820], "#1a2638ff", children=[
        rect("Title", [0, 310], [760, 100], components=[text("ITEM FOUND!", 76, color=GOLD_TEXT, outline=6, keyword="col_item_found")]),
        face("Glow", [360, 360], "#ffe14d40", sprite="Sprites/UI/Circle", pos=(0, 40)),
        icon("stuffImage", [0, 40], 280, "Sprites/Icons/Icon_Gem"),
        rect("Caption", [0, -190], [760, 70], components=[text("Added to your collection", 44, color=CAPTION, keyword="col_added")]),
        button("btn_Close", [0, -310], [420, 140], "OK", sprite="Sprites/UI/Button_Green", font=64, keyword="common_ok"),
    ])
    contents["components"].append({"type": "Animation", "clips": pop_clips(), "playAutomatically": False})
    return screen("UIPopup_StuffNotify", "The notice of a found stage item.",
                  {"type": "UIPopup_StuffNotify", "contents": "Dim/contents", "stuffImage": "Dim/contents/stuffImage",
                   "btn_Close": "Dim/contents/btn_Close"}, [dim([contents])])


def character_card(title, name, kind, extra, height, keyword):
    return face("Window", [900, height], "#1a2638ff", children=[
        rect("Title", [0, height / 2 - 90], [840, 100], components=[text(title, 72, color=GOLD_TEXT, outline=6, keyword=keyword)]),
        face("Stage", [520, 520], INSET, sprite="Sprites/UI/Circle", pos=(0, height / 2 - 440)),
        rect("characterPos", [0, height / 2 - 440], [380, 380], components=[image("#ffffff", ICON.format(kind))]),
        rect("text_Name", [0, height / 2 - 770], [840, 100], components=[text(name, 68)]),
    ] + extra)


def get_character_popup():
    card = character_card("NEW CREW MEMBER!", "ENGINEER", "Engineer", [
        button("btn_Next", [0, -400], [460, 150], "NEXT", sprite="Sprites/UI/Button_Green", font=68, keyword="col_next")], 1000,
        "col_new_crew_member")
    return screen("UIPopup_GetCharacter", "A character joins the crew.",
                  {"type": "UIPopup_GetCharacter", "text_Name": "Dim/Window/text_Name",
                   "characterPos": "Dim/Window/characterPos", "btn_Next": "Dim/Window/btn_Next"}, [dim([card])])


def new_character_popup():
    grades = [icon(f"Grade_{g}", [0, 0], 90, f"Sprites/Icons/Icon_Grade_{GRADE_SPRITE[g]}", active=g == "Legend")
              for g in ("Rare", "Epic", "Legend")]
    extra = [
        rect("Grade", [-210, 400], [90, 90], children=grades),
        rect("Offer", [0, -230], [840, 70], components=[text("Join the crew for", 44, color=CAPTION, keyword="col_join_for")]),
        button("btn_Gold", [-210, -360], [360, 150], "", sprite="Sprites/UI/Button_Green", children=[
            price_row("text_Price", [0, 0], "Sprites/Icons/Icon_Gold", "500", font=56, width=300)]),
        button("btn_Ads", [210, -360], [360, 150], "", sprite="Sprites/UI/Button_Orange", children=[
            price_row("Free", [0, 0], "Sprites/Icons/Icon_Ad", "FREE", font=56, width=300, keyword="common_free")]),
        button("btn_Next", [0, -530], [360, 110], "LATER", sprite="Sprites/UI/Button_Grey", font=48, keyword="col_later"),
    ]
    card = character_card("NEW CHARACTER", "SUB SOLDIER", "SubSoldier", extra, 1300, "col_new_character")
    return screen("UIPopup_NewCharacter", "A character on offer for gold or a video.",
                  {"type": "UIPopup_NewCharacter", "text_Name": "Dim/Window/text_Name",
                   "characterPos": "Dim/Window/characterPos", "text_Price": "Dim/Window/btn_Gold/text_PriceRow/text_Price",
                   "grade": [f"Dim/Window/Grade/{g['name']}" for g in grades], "characterNo": 6,
                   "btn_Gold": "Dim/Window/btn_Gold", "btn_Ads": "Dim/Window/btn_Ads",
                   "btn_Next": "Dim/Window/btn_Next"}, [dim([card])])


def transition_popup():
    """Two shutters close from the top and bottom edges and meet in the middle, then open."""
    def shutter(name, pivot_y, anchor_y):
        node = rect(name, [0, 0], [0, 0], anchor=[[0, anchor_y[0]], [1, anchor_y[1]]], pivot=[0.5, pivot_y],
                    components=[image("#14161cff", raycast=True)])
        node["scale"] = [1, 0, 1]
        return node
    top = shutter("Top", 1, [0.5, 1])
    bottom = shutter("Bottom", 0, [0, 0.5])
    top["children"] = [rect("Label", [0, 90], [900, 120], anchor=[[0.5, 0], [0.5, 0]],
                            components=[text("LOADING...", 84, color=GOLD_TEXT, outline=6, keyword="col_loading")])]
    close = [[0, 0], [0.45, 1.0]]
    opened = [[0, 1.0], [0.45, 0.0]]

    def clip(name, keys):
        return {"name": name, "wrapMode": "Once", "length": 0.45, "curves": [
            {"path": p, "property": "scale", "keys": [[t, 1, s, 1] for t, s in keys]} for p in ("Top", "Bottom")]}
    return {
        "_comment": "The cover between scenes. Written by tools/gen_collection_screens.py.",
        "name": "UIPopup_Transition",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "Animation", "clips": [clip("UI_Loading_01", close), clip("UI_Loading_02", opened)],
                        "playAutomatically": False},
                       {"type": "UIPopup_Transition"}],
        "children": [top, bottom],
    }


def main():
    for name, make in {"UIPopup_Inventory": inventory_popup, "UIPopup_StuffInventory": stuff_inventory_popup,
                       "UIPopup_StuffNotify": stuff_notify_popup, "UIPopup_GetCharacter": get_character_popup,
                       "UIPopup_NewCharacter": new_character_popup, "UIPopup_Transition": transition_popup}.items():
        write_template(OUT / f"{name}.json", make())


if __name__ == "__main__":
    sys.exit(main())
