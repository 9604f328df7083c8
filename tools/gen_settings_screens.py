#!/usr/bin/env python3
"""Writes the settings and rating screens (assets/Resources/Prefab/UI/Popup/...):

  UIPopup_Setting   the settings: a column of switches (sound, vibration, reduce motion),
                    the language, the rating entry, the social links, privacy, the version
                    and three hidden touch areas of the developer unlock
  UIPopup_Rate      the rating: five stars, submit (greyed until a star is chosen) and the
                    thank-you page
and their icons under Sprites/Icons/. Both popups live in the popup layer of the UI root
(tools/gen_ui_screens.py places them). Sizes are in the portrait reference resolution
(1080 x 1920). Run it again after changing a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_buildings import close_button, frame
from gen_ui_screens import button

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
POPUP = ASSETS / "Prefab" / "UI" / "Popup"
ICONS = ASSETS / "Sprites" / "Icons"

GOLD_TEXT = "#ffe14d"
MUTED_TEXT = "#b8c4d6"
INK = "#1e1a16"
PANEL_H = 1500
GRID_TOP = 540
GRID_H = 780  # five rows of 140 with 20 between them; fewer rows grow up to 220


def dim():
    return rect("Dim", [0, 0], [0, 0], anchor=STRETCH, components=[image("#000000a8", "Sprites/UI/Dim", raycast=True)])


def scale_in():
    """The popup's panel grows into place each time the popup is shown."""
    clip = {"name": "UI_Popup_Open", "wrapMode": "Once", "length": 0.16, "curves": [
        {"path": "Panel", "property": "scale", "keys": [[0, 0.86], [0.1, 1.03], [0.16, 1.0]]}]}
    return {"type": "Animation", "clips": [clip], "clip": "UI_Popup_Open", "playAutomatically": True}


def touch_area(name, pos, size):
    """An invisible tap target."""
    return rect(name, pos, size, components=[image("#ffffff00", raycast=True), {"type": "Button", "pressedScale": 1}])


# ---------------------------------------------------------------------------------------
# Settings
# ---------------------------------------------------------------------------------------
def face(name, sprite, icon, lines, keyword, active=True):
    """One face of a grid cell: a button filling the cell with its icon, and its caption to
    the right of the cell (the caption takes taps too, so the whole row is the button).
    keyword: the translation of the caption (of the upper line when there are two)."""
    captions = []
    if len(lines) == 1:
        captions.append(rect("Text", [0, 0], [0, 0], anchor=STRETCH, components=[text(lines[0], 48, align="MiddleLeft", keyword=keyword)]))
    else:
        top, bottom = lines
        captions.append(rect("Caption", [0, 24], [0, 56], anchor=[[0, 0.5], [1, 0.5]],
                             components=[text(top, 36, color=MUTED_TEXT, align="MiddleLeft", keyword=keyword)]))
        captions.append(rect(bottom, [0, -24], [0, 62], anchor=[[0, 0.5], [1, 0.5]],
                             components=[text("English", 48, color=GOLD_TEXT, align="MiddleLeft")]))
    return rect(name, [0, 0], [0, 0], anchor=STRETCH, active=active, components=[
        image("#ffffff", sprite, sliced=True, raycast=True), {"type": "Button"}], children=[
        rect("Icon", [0, 0], [96, 96], components=[image("#ffffff", f"Sprites/Icons/{icon}")]),
        rect("Label", [30, 0], [560, 0], anchor=[[1, 0], [1, 1]], pivot=[0, 0.5],
             components=[image("#ffffff00", raycast=True)], children=captions)])


def cell(name, faces):
    return rect(name, [0, 0], [200, 140], children=faces)


def setting_grid():
    cells = [
        cell("Sound", [face("btn_SoundOn", "Sprites/UI/Button_Green", "Icon_Sound_On", ["SOUND: ON"], "set_sound_on"),
                       face("btn_SoundOff", "Sprites/UI/Button_Grey", "Icon_Sound_Off", ["SOUND: OFF"], "set_sound_off", active=False)]),
        cell("Haptic", [face("btn_HapticOn", "Sprites/UI/Button_Green", "Icon_Haptic_On", ["VIBRATION: ON"], "set_vibration_on"),
                        face("btn_HapticOff", "Sprites/UI/Button_Grey", "Icon_Haptic_Off", ["VIBRATION: OFF"], "set_vibration_off",
                             active=False)]),
        cell("btn_ReduceMotion", [
            face("On", "Sprites/UI/Button_Orange", "Icon_Motion_Reduced", ["REDUCE MOTION: ON"], "set_reduce_motion_on", active=False),
            face("Off", "Sprites/UI/Button_Blue", "Icon_Motion_Full", ["REDUCE MOTION: OFF"], "set_reduce_motion_off")]),
        cell("Language", [face("btn_Language", "Sprites/UI/Button_Blue", "Icon_Language", ["LANGUAGE", "text_Language"], "set_language")]),
        cell("Rate", [face("btn_RateUs", "Sprites/UI/Button_Orange", "Icon_Star", ["RATE THE GAME"], "set_rate")]),
    ]
    return rect("Grid", [-295, GRID_TOP], [200, GRID_H], pivot=[0.5, 1], components=[
        {"type": "GridLayoutGroup", "cellSize": [200, 140], "spacing": [0, 20], "constraint": "FixedColumnCount",
         "constraintCount": 1}], children=cells)


def social_button(name, x, icon):
    return rect(name, [x, -440], [150, 150], components=[
        image("#ffffff", f"Sprites/Icons/{icon}", raycast=True), {"type": "Button"}])


def setting_popup():
    grid_path = "Panel/Grid"
    links = {
        "url_Twitter": "https://example.com/tankyard/twitter",
        "url_Instagram": "https://example.com/tankyard/instagram",
        "url_Youtube": "https://example.com/tankyard/youtube",
        "url_Community": "https://example.com/tankyard/community",
    }
    panel = frame("SETTINGS", PANEL_H, keyword="set_title")
    panel["children"] += [
        setting_grid(),
        rect("Follow", [0, -320], [800, 60], components=[text("FOLLOW US", 40, color=MUTED_TEXT, keyword="set_follow")]),
        social_button("btn_Twitter", -270, "Icon_Social_Twitter"),
        social_button("btn_Instagram", -90, "Icon_Social_Instagram"),
        social_button("btn_Youtube", 90, "Icon_Social_Youtube"),
        social_button("btn_Community", 270, "Icon_Social_Community"),
        button("btn_Privacy", [0, -590], [400, 110], "PRIVACY", sprite="Sprites/UI/Button_Grey", font=42,
               keyword="set_privacy"),
        rect("Version", [0, -680], [400, 60], components=[text("0.0.0", 36, color=MUTED_TEXT)]),
        touch_area("DebugTouch_1", [-330, PANEL_H / 2 - 90], [200, 130]),
        touch_area("DebugTouch_2", [-380, -680], [160, 120]),
        touch_area("DebugTouch_3", [380, -680], [160, 120]),
        close_button(PANEL_H / 2 - 90),
    ]
    cheat = rect("TextCheat", [0, PANEL_H / 2 + 80], [700, 110], components=[
        image("#14161ce8", "Sprites/UI/Panel", sliced=True)], children=[
        rect("Label", [0, 0], [660, 90], components=[text("DEVELOPER MODE ON", 52, color=GOLD_TEXT, keyword="set_developer_mode")])])
    g = f"{grid_path}/"
    return {
        "_comment": "The settings popup, written by tools/gen_settings_screens.py: a column of switches whose rows "
                    "grow when fewer are shown, the social links, privacy and the version, and three hidden touch "
                    "areas (left of the title, bottom corners) of the developer unlock.",
        "name": "UIPopup_Setting",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            dict({"type": "UIPopup_Setting", "grid": grid_path,
                  "button_Sound": [g + "Sound/btn_SoundOn", g + "Sound/btn_SoundOff"],
                  "button_Haptic": [g + "Haptic/btn_HapticOn", g + "Haptic/btn_HapticOff"],
                  "button_ReduceMotion": [g + "btn_ReduceMotion/On", g + "btn_ReduceMotion/Off"],
                  "button_Language": g + "Language/btn_Language",
                  "text_Language": g + "Language/btn_Language/Label/text_Language",
                  "button_Rate": g + "Rate", "btn_RateUs": g + "Rate/btn_RateUs", "button_Privacy": "Panel/btn_Privacy", "button_Close": "Panel/btn_Close",
                  "textCheat": "TextCheat", "versionInfo": "Panel/Version", "debugTouch": "Panel/DebugTouch_1",
                  "debugTouch2": "Panel/DebugTouch_2", "debugTouch3": "Panel/DebugTouch_3",
                  "btn_Twitter": "Panel/btn_Twitter", "btn_Instagram": "Panel/btn_Instagram",
                  "btn_Youtube": "Panel/btn_Youtube", "btn_Community": "Panel/btn_Community"}, **links),
            scale_in(),
        ],
        "children": [dim(), panel, cheat],
    }


# ---------------------------------------------------------------------------------------
# Rating
# ---------------------------------------------------------------------------------------
def star(i):
    x = -340 + (i - 1) * 170
    return rect(f"Star_{i}", [x, 60], [150, 150], components=[
        image("#4a5262", "Sprites/Icons/Icon_Star", raycast=True), {"type": "Button"}], children=[
        rect("On", [0, 0], [150, 150], active=False, components=[image("#ffffff", "Sprites/Icons/Icon_Star")])])


def rate_popup():
    rate_page = rect("rate", [0, 0], [0, 0], anchor=STRETCH, children=[
        rect("Question", [0, 280], [860, 90], components=[text("Enjoying the game?", 60, keyword="rate_question")]),
        rect("Hint", [0, 190], [860, 60], components=[text("Tap a star to rate it", 40, color=MUTED_TEXT, keyword="rate_hint")]),
    ] + [star(i) for i in range(1, 6)] + [
        button("btn_Rate", [0, -250], [560, 160], "SUBMIT", sprite="Sprites/UI/Button_Green", font=64, active=False,
               keyword="rate_submit"),
        rect("btn_Rate_Dis", [0, -250], [560, 160], components=[
            image("#ffffff", "Sprites/UI/Button_Grey", sliced=True)], children=[
            rect("Label", [0, 0], [520, 120], components=[text("PICK A RATING", 52, color=MUTED_TEXT, keyword="rate_pick")])]),
    ])
    thanks = rect("thanks", [0, 0], [0, 0], anchor=STRETCH, active=False, children=[
        rect("Icon", [0, 170], [220, 220], components=[image("#ffffff", "Sprites/Icons/Icon_Star")]),
        rect("Label", [0, -20], [840, 90], components=[text("Thank you!", 72, color=GOLD_TEXT, keyword="rate_thanks")]),
        rect("Text", [0, -110], [840, 70], components=[text("Your rating helps the game grow.", 42, color=MUTED_TEXT,
                                                                     keyword="rate_thanks_text")]),
        button("btn_Ok", [0, -290], [520, 160], "OK", sprite="Sprites/UI/Button_Green", font=64, keyword="common_ok"),
    ])
    panel = frame("RATE US", 1100, keyword="rate_title")
    panel["children"] += [rate_page, thanks, close_button(460)]
    return {
        "_comment": "The rating popup, written by tools/gen_settings_screens.py: five stars, submit once a star is "
                    "chosen, then the thank-you page; either page's close button ends it for good.",
        "name": "UIPopup_Rate",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UIPopup_Rate", "rates": [f"Panel/rate/Star_{i}/On" for i in range(1, 6)],
             "starButtons": [f"Panel/rate/Star_{i}" for i in range(1, 6)], "btn_Rate": "Panel/rate/btn_Rate",
             "btn_Rate_Dis": "Panel/rate/btn_Rate_Dis", "rate": "Panel/rate", "thanks": "Panel/thanks",
             "closeButtons": ["Panel/btn_Close", "Panel/thanks/btn_Ok"]},
            scale_in(),
        ],
        "children": [dim(), panel],
    }


# ---------------------------------------------------------------------------------------
# Icons (vector sprites, 128 x 128, y down)
# ---------------------------------------------------------------------------------------
def speaker():
    return [{"type": "polygon", "points": [[16, 48], [40, 48], [68, 22], [68, 106], [40, 80], [16, 80]],
             "fill": "#f4f6fa", "outline": INK, "outlineWidth": 6}]


def icon_sound_on():
    waves = [{"type": "line", "points": [[82, 44], [92, 64], [82, 84]], "width": 8, "color": INK},
             {"type": "line", "points": [[96, 30], [112, 64], [96, 98]], "width": 8, "color": INK}]
    return {"_comment": "Sound on: a speaker with two waves.", "size": [128, 128], "shapes": speaker() + waves}


def cross(cx, cy, r, width=10, color="#ff4a3a"):
    return [{"type": "line", "points": [[cx - r, cy - r], [cx + r, cy + r]], "width": width, "color": color},
            {"type": "line", "points": [[cx - r, cy + r], [cx + r, cy - r]], "width": width, "color": color}]


def icon_sound_off():
    return {"_comment": "Sound off: a speaker with a red cross.", "size": [128, 128],
            "shapes": speaker() + cross(98, 64, 16)}


def phone():
    return [{"type": "roundRect", "min": [42, 16], "max": [86, 112], "radius": 10, "fill": "#f4f6fa", "outline": INK,
             "outlineWidth": 6},
            {"type": "roundRect", "min": [50, 28], "max": [78, 90], "radius": 4, "fill": "#4aa8ff"},
            {"type": "circle", "center": [64, 100], "radius": 4, "fill": INK}]


def icon_haptic_on():
    buzz = []
    for x in (24, 104):
        buzz.append({"type": "line", "points": [[x, 40], [x + (8 if x < 64 else -8), 52], [x, 64],
                                                [x + (8 if x < 64 else -8), 76], [x, 88]], "width": 6, "color": INK})
    return {"_comment": "Vibration on: a phone with buzz lines at both sides.", "size": [128, 128],
            "shapes": phone() + buzz}


def icon_haptic_off():
    return {"_comment": "Vibration off: a phone struck through.", "size": [128, 128], "shapes": phone() + [
        {"type": "line", "points": [[22, 106], [106, 22]], "width": 12, "color": INK},
        {"type": "line", "points": [[24, 104], [104, 24]], "width": 6, "color": "#ff4a3a"}]}


def icon_motion_full():
    return {"_comment": "Full motion: a jolting zigzag under a camera frame.", "size": [128, 128], "shapes": [
        {"type": "roundRect", "min": [14, 24], "max": [114, 104], "radius": 12, "fill": "#3c4450", "outline": INK,
         "outlineWidth": 6},
        {"type": "line", "points": [[24, 72], [40, 46], [56, 84], [72, 40], [88, 80], [104, 56]], "width": 8,
         "color": "#ffe14d"}]}


def icon_motion_reduced():
    return {"_comment": "Reduced motion: a calm level line under a camera frame.", "size": [128, 128], "shapes": [
        {"type": "roundRect", "min": [14, 24], "max": [114, 104], "radius": 12, "fill": "#3c4450", "outline": INK,
         "outlineWidth": 6},
        {"type": "line", "points": [[24, 64], [104, 64]], "width": 8, "color": "#5cff7a"}]}


def icon_language():
    return {"_comment": "Language: a globe with its meridian and parallels.", "size": [128, 128], "shapes": [
        {"type": "circle", "center": [64, 64], "radius": 50, "fill": "#4aa8ff", "outline": INK, "outlineWidth": 6},
        {"type": "line", "points": [[64, 16], [44, 40], [40, 64], [44, 88], [64, 112]], "width": 5, "color": INK},
        {"type": "line", "points": [[64, 16], [84, 40], [88, 64], [84, 88], [64, 112]], "width": 5, "color": INK},
        {"type": "line", "points": [[16, 64], [112, 64]], "width": 5, "color": INK},
        {"type": "line", "points": [[24, 40], [104, 40]], "width": 4, "color": INK},
        {"type": "line", "points": [[24, 88], [104, 88]], "width": 4, "color": INK}]}


def icon_social(letter, color, note):
    return {"_comment": f"Social link: {note}.", "size": [128, 128], "shapes": [
        {"type": "roundRect", "min": [8, 8], "max": [120, 120], "radius": 30, "fill": color, "outline": INK,
         "outlineWidth": 6},
        {"type": "text", "center": [64, 66], "text": letter, "size": 76, "color": "#ffffff"}]}


def write_sprite(name, doc):
    write_template(ICONS / f"{name}.sprite", doc)


def main():
    write_template(POPUP / "UIPopup_Setting.json", setting_popup())
    write_template(POPUP / "UIPopup_Rate.json", rate_popup())
    write_sprite("Icon_Sound_On", icon_sound_on())
    write_sprite("Icon_Sound_Off", icon_sound_off())
    write_sprite("Icon_Haptic_On", icon_haptic_on())
    write_sprite("Icon_Haptic_Off", icon_haptic_off())
    write_sprite("Icon_Motion_Full", icon_motion_full())
    write_sprite("Icon_Motion_Reduced", icon_motion_reduced())
    write_sprite("Icon_Language", icon_language())
    write_sprite("Icon_Social_Twitter", icon_social("t", "#3aa0f0", "the short-message page"))
    write_sprite("Icon_Social_Instagram", icon_social("i", "#d03c8c", "the photo page"))
    write_sprite("Icon_Social_Youtube", icon_social("y", "#e83a30", "the video channel"))
    write_sprite("Icon_Social_Community", icon_social("c", "#7a5cf0", "the players' community"))


if __name__ == "__main__":
    sys.exit(main())
