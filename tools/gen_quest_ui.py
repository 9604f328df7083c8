#!/usr/bin/env python3
"""Writes the quest screens (assets/Resources/Prefab/UI/...):

  UI_QuestInfo              the quest panel on the play screen, top left under the currency
                            bar: the quest's icon, what to do, its progress, the stage's
                            quest count; a green claim button once the quest is done
  Popup/UIPopup_QuestInfo   the quest popup: the start page announcing a new quest and the
                            complete page with the claim button, each opening with a pop
The quest icons are the sprites under Images/UIIcon/ named by the quest table. Sizes are in
the portrait reference resolution (1080 x 1920). Run it again after changing a layout below.
"""
import sys
from pathlib import Path

from content_gen import STRETCH, image, rect, text, write_template

UI = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "UI"
TOP_LEFT = [[0, 1], [0, 1]]
GOLD_TEXT = "#ffe14d"
DONE_GREEN = "#5cff7a"
SAMPLE_ICON = "Images/UIIcon/Quest_Build"
SAMPLE_REWARD = "Images/UIIcon/Icon_Gold"


def wrapped(value, size, color="#ffffff", align="MiddleCenter", keyword=None):
    t = text(value, size, color=color, align=align, keyword=keyword)
    t["wrap"] = True
    return t


def bar(name, pos, size, fill_color, path, anchor=None, pivot=None):
    """A read-only progress bar; `path` is its node's path from the template root."""
    fill = rect("Fill", [0, 0], [0, 0], anchor=STRETCH, components=[image(fill_color, "Sprites/UI/Bar_Fill", sliced=True)])
    return rect(name, pos, size, anchor=anchor, pivot=pivot, components=[
        image("#ffffff", "Sprites/UI/Bar_Bg", sliced=True),
        {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "fillRect": f"{path}/FillArea/Fill"}],
        children=[rect("FillArea", [0, 0], [-6, -6], anchor=STRETCH, children=[fill])])


def tap_area(name, size, color, sprite, children):
    """A group's whole face is its button: a tap anywhere on it presses."""
    return rect(name, [0, 0], size, components=[image(color, sprite, sliced=True, raycast=True), {"type": "Button"}],
                children=children)


# ---------------------------------------------------------------------------------------
# The panel
# ---------------------------------------------------------------------------------------
PANEL_W, PANEL_H = 700, 160


def quest_panel():
    info_btn = tap_area("btn_QuestInfo", [PANEL_W, PANEL_H], "#14161cd8", "Sprites/UI/Panel", [
        rect("IconBg", [-PANEL_W / 2 + 78, 6], [124, 124], components=[image("#2f8cf0", "Sprites/UI/Circle")]),
        rect("Icon", [-PANEL_W / 2 + 78, 6], [104, 104], components=[image("#ffffff", SAMPLE_ICON)]),
        rect("Desc", [80, 30], [510, 84], components=[wrapped("Build the market", 42, align="MiddleLeft")]),
        bar("Goal", [10, -38], [400, 34], "#ffd23a", "Panel/questInfo/btn_QuestInfo/Goal"),
        rect("Count", [272, -38], [130, 60], components=[text("0/1", 40, color=GOLD_TEXT)]),
    ])
    reward_btn = tap_area("btn_GetReward", [PANEL_W, PANEL_H], "#ffffff", "Sprites/UI/Button_Green", [
        rect("Icon", [-PANEL_W / 2 + 78, 0], [110, 110], components=[image("#ffffff", SAMPLE_REWARD)]),
        rect("Label", [50, 24], [540, 70], components=[text("QUEST COMPLETE!", 50, keyword="quest_complete")]),
        rect("Hint", [50, -40], [540, 56], components=[text("Tap to claim your reward", 36, color="#fff4a0", keyword="quest_tap_to_claim")]),
    ])
    # The stage's progress runs under the panel: quests claimed of the stage's quests.
    stage_y = -PANEL_H / 2 - 22
    stage = rect("Stage", [PANEL_W / 2 - 70, stage_y], [140, 40], children=[
        rect("Count", [0, 0], [140, 40], components=[text("0/20", 32, color="#bfe3ff", outline=4)])])
    stage_bar = bar("StageBar", [-70, stage_y], [PANEL_W - 160, 18], "#5cc8ff", "Panel/StageBar")
    panel = rect("Panel", [24, -200], [PANEL_W, PANEL_H], anchor=TOP_LEFT, pivot=[0, 1], children=[
        rect("questInfo", [0, 0], [PANEL_W, PANEL_H], children=[info_btn]),
        rect("rewardInfo", [0, 0], [PANEL_W, PANEL_H], active=False, children=[reward_btn]),
        stage, stage_bar,
    ])
    # The group names are the ones the code and the autopilot look for, so the panel's
    # groups sit at the root of the panel's path.
    return {
        "_comment": "The quest panel on the play screen, written by tools/gen_quest_ui.py: the current quest (icon, "
                    "what to do, progress) or, once it is done, the claim button; the stage's quest count above.",
        "name": "UI_QuestInfo",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "UI_QuestInfo", "slider_Quest": "Panel/StageBar", "text_CompleteQuestCount": "Panel/Stage/Count",
             "questInfo": "Panel/questInfo", "rewardInfo": "Panel/rewardInfo",
             "icon_Quest": "Panel/questInfo/btn_QuestInfo/Icon", "slider_Goal": "Panel/questInfo/btn_QuestInfo/Goal",
             "text_CompleteGoalCount": "Panel/questInfo/btn_QuestInfo/Count",
             "text_QuestDesc": "Panel/questInfo/btn_QuestInfo/Desc", "icon_Reward": "Panel/rewardInfo/btn_GetReward/Icon",
             "btn_QuestInfo": "Panel/questInfo/btn_QuestInfo", "btn_GetReward": "Panel/rewardInfo/btn_GetReward"},
        ],
        "children": [panel],
    }


# ---------------------------------------------------------------------------------------
# The popup
# ---------------------------------------------------------------------------------------
CARD_W, CARD_H = 900, 980


def page_clips():
    grow = {"name": "UI_QuestStartPopup_Open_01", "wrapMode": "Once", "length": 0.3, "curves": [
        {"path": "", "property": "scale", "keys": [[0, 0.5], [0.18, 1.06], [0.3, 1.0]]}]}
    shrink = {"name": "UI_QuestStartPopup_Close_01", "wrapMode": "Once", "length": 0.3, "curves": [
        {"path": "", "property": "scale", "keys": [[0, 1.0], [0.1, 1.05], [0.3, 0.4]]}]}
    return [grow, shrink]


def page(name, title, title_color, button_name, label, sprite, suffix, active, keywords=(None, None)):
    root = name
    # The page is the card: its clips scale it as a whole, button and all.
    children = [
        rect("Title", [0, 400], [820, 100], components=[text(title, 72, color=title_color, outline=6, keyword=keywords[0])]),
        rect("GoalIconBg", [0, 225], [230, 230], components=[image("#2f8cf0", "Sprites/UI/Circle")]),
        rect("GoalIcon", [0, 225], [190, 190], components=[image("#ffffff", SAMPLE_ICON)]),
        rect("Desc", [0, 45], [820, 130], components=[wrapped("Build the market", 56)]),
        bar("Goal", [-60, -65], [560, 48], "#ffd23a", f"{root}/Goal"),
        rect("Count", [300, -65], [170, 70], components=[text("0/1", 48, color=GOLD_TEXT)]),
        rect("RewardLabel", [-150, -190], [300, 80], components=[text("REWARD", 46, color="#bfe3ff", keyword="quest_reward")]),
        rect("RewardIcon", [40, -190], [96, 96], components=[image("#ffffff", SAMPLE_REWARD)]),
        rect("RewardAmount", [170, -190], [160, 80], components=[text("30", 56, color=GOLD_TEXT, align="MiddleLeft")]),
        rect(button_name, [0, -370], [520, 150], components=[image("#ffffff", sprite, sliced=True, raycast=True),
                                                           {"type": "Button"}],
             children=[rect("Label", [0, 0], [490, 130], components=[text(label, 64, keyword=keywords[1])])]),
    ]
    fields = {
        f"text_Desc{suffix}": f"{root}/Desc", f"slider_Goal{suffix}": f"{root}/Goal",
        f"image_IconGoal{suffix}": f"{root}/GoalIcon", f"text_CompleteCount{suffix}": f"{root}/Count",
        f"image_IconReward{suffix}": f"{root}/RewardIcon", f"text_RewardAmount{suffix}": f"{root}/RewardAmount",
    }
    node = rect(name, [0, 60], [CARD_W, CARD_H], active=active, components=[
        image("#1c2230f4", "Sprites/UI/Panel", sliced=True),
        {"type": "Animation", "clips": page_clips(), "playAutomatically": False}], children=children)
    return node, fields, f"{root}/{button_name}"


def quest_popup():
    start, start_fields, start_btn = page("start", "NEW QUEST", GOLD_TEXT, "btn_Start", "GO!", "Sprites/UI/Button_Blue",
                                          "", True, ("quest_new", "quest_go"))
    complete, complete_fields, claim_btn = page("complete", "QUEST COMPLETE!", DONE_GREEN, "btn_RewardGet", "CLAIM",
                                                "Sprites/UI/Button_Green", "_Complete", False, ("quest_complete", "quest_claim"))
    close = rect("btn_Close", [CARD_W / 2 - 40, 60 + CARD_H / 2 - 40], [120, 120], components=[
        image("#ffffff", "Sprites/UI/Button_Grey", sliced=True, raycast=True), {"type": "Button"}],
        children=[rect("Icon", [0, 0], [70, 70], components=[image("#ffffff", "Sprites/Icons/Icon_Close")])])
    comp = {"type": "UIPopup_QuestInfo", "start": "start", "complete": "complete", "bg": "bg",
            "btn_Start": start_btn, "btn_RewardGet": claim_btn, "btn_Close": "btn_Close"}
    comp.update(start_fields)
    comp.update(complete_fields)
    return {
        "_comment": "The quest popup, written by tools/gen_quest_ui.py: the start page names a new quest and its "
                    "reward (GO! closes it and shows the way); the complete page offers the reward (CLAIM).",
        "name": "UIPopup_QuestInfo",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            comp,
        ],
        "children": [
            rect("bg", [0, 0], [0, 0], anchor=STRETCH, components=[image("#000000a8", "Sprites/UI/Dim", raycast=True)]),
            start, complete, close,
        ],
    }


def main():
    write_template(UI / "UI_QuestInfo.json", quest_panel())
    write_template(UI / "Popup" / "UIPopup_QuestInfo.json", quest_popup())


if __name__ == "__main__":
    sys.exit(main())
