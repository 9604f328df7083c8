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
    "ad_badge": "광고",
    "ad_message": "잠시 광고가 나와요.\n게임은 기다려 줘요.",
    "ad_reward_note": "끝까지 보면 보상을 받아요.",
    "ad_skip": "건너뛰기",
    "ad_title": "광고",
    "ad_title_reward": "보상 영상",
    "bld_build": "건설",
    "bld_factory": "공장",
    "bld_factory_desc": "공장을 지으면 골드로 탱크를 강화할 수 있어요.",
    "bld_market": "시장",
    "bld_market_desc": "시장을 지으면 석유를 골드로 팔 수 있어요.",
    "bld_radar": "레이더",
    "bld_radar_desc": "레이더를 지으면 더 멀리 보고 새 지역을 열 수 있어요.",
    "bld_repair": "수리소",
    "bld_repair_desc": "수리소 안에 서 있으면 탱크가 빨리 수리돼요.",
    "col_added": "수집품에 추가됐어요",
    "col_characters": "캐릭터",
    "col_collection": "수집품",
    "col_done": "완료",
    "col_in_use": "사용 중",
    "col_item_found": "아이템 발견!",
    "col_join_for": "영입 비용",
    "col_later": "나중에",
    "col_loading": "불러오는 중...",
    "col_locked": "잠김",
    "col_new_character": "새 캐릭터",
    "col_new_crew_member": "새 대원 합류!",
    "col_next": "다음",
    "col_not_found": "아직 못 찾았어요",
    "col_owned": "보유",
    "col_ready": "출발 준비 완료",
    "col_ropes": "로프",
    "col_select": "선택",
    "col_wardrobe": "옷장",
    "common_close": "닫기",
    "common_free": "무료",
    "common_ok": "확인",
    "common_open": "열기",
    "crew_badges": "배지",
    "crew_cargo": "화물",
    "crew_crew": "대원",
    "crew_damage": "공격력",
    "crew_drone": "드론",
    "crew_equip": "장착",
    "crew_free_badges": "무료 배지",
    "crew_hp": "체력",
    "crew_level_up": "레벨 업",
    "crew_merge": "합성",
    "crew_merge_hint": "종류와 등급이 같은 3명을 고르세요",
    "crew_promoted": "승급!",
    "crew_remove": "해제",
    "crew_repair": "수리",
    "crew_result": "결과",
    "crew_slot_1": "슬롯 1",
    "crew_slot_2": "슬롯 2",
    "crew_soldier": "대원 정보",
    "crew_speed": "속도",
    "crew_title": "탱크와 대원",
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
    "map_all_cleared": "모든 스테이지 클리어!",
    "map_cleared": "클리어",
    "map_here": "현재 위치",
    "map_loop": "1 스테이지부터 다시 하기",
    "map_start": "시작",
    "map_title": "월드맵",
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
    "noti_not_enough_badges": "배지가 부족해요",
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
    "rate_hint": "별을 눌러 평가해 주세요",
    "rate_pick": "별점을 고르세요",
    "rate_question": "게임이 재미있나요?",
    "rate_submit": "보내기",
    "rate_thanks": "고마워요!",
    "rate_thanks_text": "평가는 게임에 큰 힘이 돼요.",
    "rate_title": "평가하기",
    "revival_give_up": "석유 포기",
    "revival_keep": "석유 지키기",
    "revival_question": "가진 석유를 지킬까요?",
    "revival_title": "탱크 파괴됨",
    "revival_worth": "가치",
    "set_developer_mode": "개발자 모드 켬",
    "set_follow": "팔로우하기",
    "set_language": "언어",
    "set_privacy": "개인정보",
    "set_rate": "게임 평가하기",
    "set_reduce_motion_off": "흔들림 줄이기: 끔",
    "set_reduce_motion_on": "흔들림 줄이기: 켬",
    "set_sound_off": "소리: 끔",
    "set_sound_on": "소리: 켬",
    "set_title": "설정",
    "set_vibration_off": "진동: 끔",
    "set_vibration_on": "진동: 켬",
    "shop_box": "대원 상자",
    "shop_box_empty": "상자에서 아무도 안 나왔어요.",
    "shop_boxes": "대원 상자",
    "shop_get": "받기",
    "shop_new_crew": "새 대원",
    "shop_not_charged": "비용은 나가지 않았어요.",
    "shop_supply_box": "보급 상자",
    "shop_supply_box_desc": "영상을 보고 이 상자를 여세요.",
    "shop_title": "상점",
    "shop_you_have": "보유",
    "stage_boss_1": "상어를 물리쳤어요!",
    "stage_boss_2": "곰을 물리쳤어요!",
    "stage_boss_3": "티라노사우루스를 물리쳤어요!",
    "stage_clear": "스테이지 클리어!",
    "stage_clear_hint": "월드맵으로 가요",
    "stage_name_1": "1. 초원 지대",
    "stage_name_2": "2. 먼지 협곡",
    "stage_name_3": "3. 서리 능선",
    "stage_next": "다음",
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
