"""Writes the translation table assets/Resources/LocalString/Strings.txt from the keywords
the screen generators placed: every UILocalizeText in the templates, its English from the
text beside it, its Korean from the list below. Tab-separated, CR LF line endings, UTF-8.

Run it after the screen generators (gen_ui_screens.py, gen_play_hud.py, ...); it stops
with the keywords that have no Korean yet, or whose English differs between two screens.
"""
import json
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
RESOURCES = ASSETS / "Resources"
OUT = RESOURCES / "LocalString" / "Strings.txt"
LANGUAGES = ["English", "Korean"]

KOREAN = {
    "bld_build": "건설",
    "bld_factory": "공장",
    "bld_factory_desc": "공장을 지으면 골드로 탱크를 강화할 수 있어요.",
    "bld_market": "시장",
    "bld_market_desc": "시장을 지으면 석유를 골드로 팔 수 있어요.",
    "bld_radar": "레이더",
    "bld_radar_desc": "레이더를 지으면 더 멀리 보고 새 지역을 열 수 있어요.",
    "bld_repair": "수리소",
    "bld_repair_desc": "수리소 안에 서 있으면 탱크가 빨리 수리돼요.",
    "common_close": "닫기",
    "factory_level_up": "레벨 업!",
    "factory_tank_level": "탱크 레벨",
    "global_loading_ad": "광고 불러오는 중...",
    "hud_buffs": "버프",
    "hud_dodge_shells": "움직여서 포탄을 피하세요!",
    "hud_drag_to_move": "드래그해서 이동!",
    "hud_map": "지도",
    "hud_shop": "상점",
    "hud_tank": "탱크",
    "loading": "불러오는 중...",
    "lobby_play": "시작",
    "lobby_stage": "스테이지",
    "lobby_subtitle": "달리고, 쏘고, 모으자.",
    "market_everything": "전부",
    "market_hint": "가진 석유를 골드로 바꿔요",
    "market_sell": "판매",
    "market_sell_all": "모두 판매",
    "menu_map": "지도",
    "menu_option": "설정",
    "menu_shop": "상점",
    "menu_tank": "탱크",
    "noti_ads_fail": "광고를 보여줄 수 없어요.",
    "noti_cargo_full": "화물칸이 가득 찼어요!",
    "noti_cargo_full_long": "화물칸이 가득 찼어요! 시장에서 석유를 파세요.",
    "noti_no_internet": "인터넷 연결이 없어요!",
    "noti_not_enough_gems": "보석이 부족해요!",
    "noti_not_enough_gold": "골드가 부족해요!",
    "noti_not_enough_oil": "석유가 부족해요!",
    "noti_upgrade_radar": "레이더를 강화해서 이 지역을 여세요!",
    "quest_claim": "받기",
    "quest_complete": "퀘스트 완료!",
    "quest_go": "출발!",
    "quest_new": "새 퀘스트",
    "quest_reward": "보상",
    "quest_tap_to_claim": "탭해서 보상을 받으세요",
    "radar_level": "레이더 레벨",
    "radar_max_level": "최대 레벨",
    "radar_upgrade": "강화",
    "revival_give_up": "석유 포기",
    "revival_keep": "석유 지키기",
    "revival_question": "가진 석유를 지킬까요?",
    "revival_title": "탱크 파괴됨",
    "revival_worth": "가치",
}


def keywords(node, found, where):
    comps = node.get("components", [])
    for i, c in enumerate(comps):
        if c.get("type") == "UILocalizeText":
            text = next((t.get("text", "") for t in comps if t.get("type") == "Text"), None)
            found.setdefault(c["keyword"], []).append((text, where))
    for child in node.get("children", []):
        keywords(child, found, where)


def escape(value):
    return value.replace("\n", "\\n")


def main():
    found = {}
    for path in sorted(RESOURCES.rglob("*.json")):
        doc = json.loads(path.read_text())
        if isinstance(doc, dict):
            keywords(doc, found, path.relative_to(RESOURCES))
    problems = []
    rows = []
    for key in sorted(found):
        english = {t for t, _ in found[key]}
        if len(english) != 1 or None in english:
            problems.append(f"{key}: English differs or no text beside it: {found[key]}")
            continue
        if key not in KOREAN:
            problems.append(f"{key}: no Korean (used in {found[key][0][1]})")
            continue
        rows.append([key, escape(english.pop()), escape(KOREAN[key])])
    unused = sorted(set(KOREAN) - set(found))
    if unused:
        problems.append(f"translations no screen uses: {', '.join(unused)}")
    if problems:
        sys.exit("\n".join(problems))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    lines = ["\t".join(["id"] + LANGUAGES)] + ["\t".join(r) for r in rows]
    OUT.write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    print(f"wrote {OUT} ({len(rows)} texts)")


if __name__ == "__main__":
    main()
