#!/usr/bin/env python3
"""Writes the full-screen ad of the local ad network (assets/Resources/Prefab/UI/Ads/AdOverlay.json):

  a dark cover that takes every touch, the "AD" card with the seconds left, a note on
  rewarded videos that the reward comes at the end, the CLOSE button that appears once the
  ad may be closed, and the rewarded video's SKIP button (closing early, without reward).

It is a canvas of its own, drawn over every other screen. Sizes are in the portrait
reference resolution (1080 x 1920). Run it again after changing the layout below.
"""
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template
from gen_ui_screens import button, wrapped

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
OUT = ASSETS / "Prefab" / "UI" / "Ads" / "AdOverlay.json"

SORTING_ORDER = 100  # above the UI root (0) and anything it nests
GOLD_TEXT = "#ffe14d"
MUTED = "#b8c2d6"
TOP_RIGHT = [[1, 1], [1, 1]]


def card():
    badge = rect("Badge", [0, 260], [360, 220], components=[image("#ffffff", "Sprites/UI/Button_Orange", sliced=True)],
                 children=[rect("Label", [0, 0], [340, 200], components=[text("AD", 150, color="#ffffff", outline=8, keyword="ad_badge")])])
    return rect("Card", [0, 80], [880, 1000], components=[image("#ffffff", "Sprites/UI/Panel", sliced=True)], children=[
        rect("Title", [0, 440], [820, 90], components=[text("AD", 64, color=GOLD_TEXT, keyword="ad_title")]),
        rect("TitleReward", [0, 440], [820, 90], active=False,
             components=[text("REWARD VIDEO", 64, color=GOLD_TEXT, keyword="ad_title_reward")]),
        badge,
        rect("Message", [0, 20], [780, 160], components=[wrapped("A word from our sponsors.\nThe game waits for you.", 46, MUTED,
                                                                         "ad_message")]),
        rect("Countdown", [0, -210], [400, 200], components=[text("5", 170, color="#ffffff", outline=8)]),
        rect("RewardNote", [0, -400], [800, 120], active=False, components=[
            wrapped("Watch to the end to get your reward.", 44, GOLD_TEXT, "ad_reward_note")]),
    ])


def overlay():
    return {
        "_comment": "The local ad network's full-screen ad, written by tools/gen_ad_overlay.py: cover, AD card, "
                    "countdown, reward note, CLOSE once the ad may be closed, SKIP for a rewarded video (no reward).",
        "name": "AdOverlay",
        "components": [
            {"type": "Canvas", "sortingOrder": SORTING_ORDER},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5},
            {"type": "GraphicRaycaster"},
            {"type": "AdOverlay", "text_Countdown": "Card/Countdown", "title": "Card/Title", "titleReward": "Card/TitleReward",
             "btn_AdClose": "btn_AdClose", "btn_AdSkip": "btn_AdSkip", "rewardNote": "Card/RewardNote"},
        ],
        "children": [
            rect("Cover", [0, 0], [0, 0], anchor=STRETCH, components=[image("#05070c", raycast=True)]),
            card(),
            button("btn_AdClose", [0, -620], [560, 170], "CLOSE", "Sprites/UI/Button_Green", 64, active=False, keyword="common_close"),
            button("btn_AdSkip", [-170, -150], [280, 130], "SKIP", "Sprites/UI/Button_Grey", 48, TOP_RIGHT, active=False, keyword="ad_skip"),
        ],
    }


def main():
    write_template(OUT, overlay())


if __name__ == "__main__":
    main()
