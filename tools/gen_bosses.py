#!/usr/bin/env python3
"""Writes the boss templates (assets/Resources/Prefab/Enemy/Boss_*.json), their shots and
skill areas (assets/Resources/Prefab/Bullet/Boss_*_Bullet.json, Boss_*_Skill.json) and the
boss sounds (assets/Resources/Sounds/boss_*.sound).

Three monsters built from chunky primitives, each two to four times a tank's size (the
player's tank is about 2.2 x 1.2 x 3) with its own animal silhouette:
  Shark  grey-blue with a white belly, a tall dorsal fin and a toothy jaw; it rises out of
         the ground as if breaking the surface of water
  Bear   bulky and brown, round ears, heavy paws; climbs out of the ground and rears up
  Trex   a green long-tailed biped with small arms and a big jaw; stomps out and roars
Every boss has the clips its code plays: Appear (the rise, a CameraShake event at the
landing and the Appear event at its end), Idle (a breathing loop), Attack (a lunge or snap
with the muzzle flash and the fire event), SkillReady (a wind-up and roar with the skill
event) and Death (a topple with the Death event).

Ordinary shots are large glowing balls in the boss's own colour with a deep "gulp" sound;
skill shots are ground areas that glow and grow while they arm, then burst with a column, a
blast of particles and a heavy boom. Run it again after changing a model below.
"""
import json
import sys
from pathlib import Path

from content_gen import empty, part, write_template

ASSETS = Path(__file__).resolve().parent.parent / "assets" / "Resources"
ENEMY = ASSETS / "Prefab" / "Enemy"
BULLET = ASSETS / "Prefab" / "Bullet"
SOUNDS = ASSETS / "Sounds"

# Bosses stay on the default layer so every bullet mask and the player's range sensor find them.
BOSS_LAYER = 0
# Shots leave at this height, level: low enough to meet the player's tank (1.2 tall) at any
# distance. The attack clips bring the jaw down to it at the moment of the shot.
MUZZLE_Y = 1.0
# A skill area arms for about this long (the spawn point's skillDelayTime): its marker grows
# over the same time so the player sees when it bursts.
SKILL_ARM = 1.2


# ---------------------------------------------------------------------------------------
# Clip helpers
# ---------------------------------------------------------------------------------------
def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def rest(keys, value):
    """Keys for a curve, or the rest value held when the clip does not move it: every clip
    sets every animated property, so a pose left by one clip never leaks into the next."""
    return keys if keys else [[0] + list(value)]


def clip(name, length, wrap, moves, events=()):
    """moves: {(path, property): keys}."""
    curves = [curve(p, prop, keys) for (p, prop), keys in moves.items()]
    c = {"name": name, "wrapMode": wrap, "length": length, "curves": curves}
    if events:
        c["events"] = [{"time": t, "function": f, "arg": a} for t, f, a in events]
    return c


class Rig:
    """The animated parts of a boss and their rest poses."""

    def __init__(self, boss_type, parts):
        self.type = boss_type
        self.parts = parts  # (path, property) -> rest value

    def moves(self, **given):
        """Curves for every animated part: the given keys, the rest pose for the others.
        Keyword names are path/property pairs written as Body_position, Head_rotation..."""
        out = {}
        for (path, prop), value in self.parts.items():
            key = f"{path.split('/')[-1]}_{prop}"
            out[(path, prop)] = rest(given.pop(key, None), value)
        if given:
            raise ValueError(f"{self.type}: no animated part for {sorted(given)}")
        return out

    def name(self, suffix):
        return f"Boss_{self.type}_{suffix}"


def flash_keys(t):
    return [[0, 0], [t, 1], [t + 0.12, 0]]


def on_between(a, b):
    return [[0, 0], [a, 1], [b, 0]]


# ---------------------------------------------------------------------------------------
# Shared parts of every boss
# ---------------------------------------------------------------------------------------
def root_components(boss_type, size, muzzle, launch):
    sx, sy, sz = size
    return [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        # A trigger a little larger than the body: the player's range sensor and bullets find
        # the boss through it, and it stays while the boss is down.
        {"type": "BoxCollider", "isTrigger": True, "size": [sx + 0.6, sy + 0.2, sz + 0.6], "center": [0, sy / 2, 0]},
        {"type": "TankHealth", "m_ExplosionPrefab": "Prefab/Enemy/Boss_Explosion"},
        {"type": "HitFlash", "color": "#fff4e0", "strength": 0.6, "duration": 0.12},
        {"type": "EnemyBoss", "boss": "Body"},
        {"type": "BossWeapon", "bullet": f"Prefab/Bullet/Boss_{boss_type}_Bullet",
         "bulletSkill": f"Prefab/Bullet/Boss_{boss_type}_Skill", "m_FireTransformA": muzzle,
         "m_CurrentLaunchForce": launch},
    ]


def solid(size):
    sx, sy, sz = size
    return [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "size": [sx, sy, sz], "center": [0, sy / 2, 0]}]


def muzzle_parts(z, color):
    return [
        empty("Muzzle", [0, MUZZLE_Y, z]),
        part("Flash", "sphere", [0, MUZZLE_Y, z + 0.2], [1.1, 1.1, 1.3], color, emissive=1.0, active=False, shadows=False),
    ]


def voices():
    """Sound holders the clips switch on: a source plays when its holder becomes active."""
    return [
        empty("Roar", [0, 2, 0], active=False, components=[
            {"type": "AudioSource", "clip": "boss_roar", "playOnAwake": True, "volume": 0.9}]),
        empty("Stomp", [0, 0, 0], active=False, components=[
            {"type": "AudioSource", "clip": "boss_stomp", "playOnAwake": True, "volume": 0.9}]),
    ]


def dust_ring(color):
    # A ring of ground thrown up around the boss as it breaks out and lands.
    return part("Dust", "cylinder", [0, 0.05, 0], [1, 0.05, 1], color, active=False, shadows=False, flat=True)


def boss_template(rig, size, body_children, muzzle_z, flash_color, dust_color, launch, clips, comment):
    body = empty("Body", [0, 0, 0], components=solid(size), children=body_children + muzzle_parts(muzzle_z, flash_color))
    name = f"Boss_{rig.type}"
    return {
        "_comment": f"{comment} Written by tools/gen_bosses.py. Faces +Z.",
        "name": name, "tag": "Enemy", "layer": BOSS_LAYER,
        "components": root_components(rig.type, size, "Body/Muzzle", launch) + [
            {"type": "Animation", "clips": clips, "playAutomatically": True, "clip": rig.name("Idle")},
            {"type": "AniEvent"},
        ],
        "children": [body, dust_ring(dust_color)] + voices(),
    }


def standard_clips(rig, appear, idle, attack, skill, death):
    """The five clips from per-boss poses. Each argument is (length, moves, fire_time) or
    similar; the events sit where the code expects them."""
    a_len, a_moves, land = appear
    s_len, s_moves, s_time = skill
    t_len, t_moves, t_fire = attack
    d_len, d_moves, d_time = death
    i_len, i_moves = idle
    return [
        clip(rig.name("Appear"), a_len, "Once", rig.moves(**a_moves),
             [(land, "BossEndEvent", "CameraShake"), (round(a_len - 0.02, 3), "BossEndEvent", "Appear")]),
        clip(rig.name("Idle"), i_len, "Loop", rig.moves(**i_moves)),
        clip(rig.name("Attack"), t_len, "Once", rig.moves(Flash_active=flash_keys(t_fire), **t_moves),
             [(t_fire, "EndEvent", "Fire")]),
        clip(rig.name("SkillReady"), s_len, "Once", rig.moves(**s_moves), [(s_time, "SkillEndEvent", "Skill")]),
        clip(rig.name("Death"), d_len, "Once", rig.moves(**d_moves), [(d_time, "BossEndEvent", "Death")]),
    ]


def common_parts(head_rest=(0, 0, 0)):
    return {
        ("Body", "position"): (0, 0, 0),
        ("Body", "rotation"): (0, 0, 0),
        ("Body", "scale"): (1, 1, 1),
        ("Body/Head", "rotation"): head_rest,
        ("Body/Head/Jaw", "rotation"): (0, 0, 0),
        ("Body/Flash", "active"): (0,),
        ("Dust", "scale"): (1, 0.05, 1),
        ("Dust", "active"): (0,),
        ("Roar", "active"): (0,),
        ("Stomp", "active"): (0,),
    }


def breathe(length, lift, swell):
    h = length / 2
    return (length, {
        "Body_scale": [[0, 1, 1, 1], [h, 1 + swell, 1 + swell * 0.6, 1 + swell * 0.3], [length, 1, 1, 1]],
        "Body_position": [[0, 0, 0, 0], [h, 0, lift, 0], [length, 0, 0, 0]],
    })


def dust_burst(t, spread):
    return {"Dust_active": on_between(t, t + 0.6),
            "Dust_scale": [[0, 1, 0.05, 1], [t, 2, 0.05, 2], [t + 0.6, spread, 0.05, spread]]}


def topple(length, event, side=1):
    return (length, {
        "Body_rotation": [[0, 0, 0, 0], [0.25, -8, 0, 0], [0.9, 0, 0, 80 * side], [length, 0, 0, 88 * side]],
        "Body_position": [[0, 0, 0, 0], [0.9, 0, -0.4, 0], [length, 0, -1.2, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.3, 30, 0, 0], [length, 24, 0, 0]],
        "Roar_active": on_between(0.05, 1.0),
        "Stomp_active": on_between(0.85, 1.3),
    }, event)


# ---------------------------------------------------------------------------------------
# Shark
# ---------------------------------------------------------------------------------------
SHARK = "#5f7f99"
SHARK_DARK = "#45627a"
BELLY = "#eef2f4"
TEETH = "#fbfbf6"
EYE = "#15181c"


def shark():
    size = (3.0, 2.6, 7.6)
    rig = Rig("Shark", common_parts() | {("Body/Tail", "rotation"): (0, 0, 0)})
    teeth = [part(f"Tooth_{i}", "cone", [-0.75 + i * 0.3, 0.14, 0.1], [0.18, 0.3, 0.18], TEETH, rot=[180, 0, 0])
             for i in range(6)]
    lower_teeth = [part(f"LowTooth_{i}", "cone", [-0.6 + i * 0.3, 0.25, 0.05], [0.16, 0.26, 0.16], TEETH)
                   for i in range(5)]
    head = empty("Head", [0, 1.3, 2.0], children=[
        part("Snout", "sphere", [0, 0.25, 1.2], [2.2, 1.6, 2.6], SHARK),
        part("Nose", "sphere", [0, 0.3, 2.3], [1.2, 0.9, 0.9], SHARK_DARK),
        part("EyeL", "sphere", [-0.95, 0.55, 1.5], [0.32, 0.32, 0.32], EYE, shadows=False),
        part("EyeR", "sphere", [0.95, 0.55, 1.5], [0.32, 0.32, 0.32], EYE, shadows=False),
        part("GillsL", "box", [-1.05, 0.1, 0.3], [0.06, 0.6, 0.6], SHARK_DARK, shadows=False),
        part("GillsR", "box", [1.05, 0.1, 0.3], [0.06, 0.6, 0.6], SHARK_DARK, shadows=False),
        empty("UpperTeeth", [0, -0.35, 1.9], children=teeth),
        empty("Jaw", [0, -0.45, 0.6], children=[
            part("JawBone", "sphere", [0, -0.05, 0.9], [1.7, 0.6, 2.0], BELLY),
            empty("LowerTeeth", [0, 0, 1.8], children=lower_teeth),
        ]),
    ])
    body = [
        part("Torso", "capsule", [0, 1.3, -0.3], [2.6, 2.4, 2.4], SHARK, rot=[90, 0, 0]),
        part("Belly", "capsule", [0, 0.85, -0.2], [2.1, 2.2, 1.4], BELLY, rot=[90, 0, 0]),
        part("DorsalFin", "cone", [0, 3.0, -0.2], [0.5, 1.8, 1.6], SHARK_DARK, rot=[-18, 0, 0]),
        part("FinL", "box", [-1.6, 0.7, 0.6], [1.4, 0.14, 0.8], SHARK_DARK, rot=[0, -25, -28]),
        part("FinR", "box", [1.6, 0.7, 0.6], [1.4, 0.14, 0.8], SHARK_DARK, rot=[0, 25, 28]),
        empty("Tail", [0, 1.3, -2.8], children=[
            part("Stalk", "capsule", [0, 0, -0.6], [1.2, 1.0, 1.0], SHARK, rot=[90, 0, 0]),
            part("FlukeUp", "box", [0, 0.8, -1.5], [0.2, 1.8, 0.8], SHARK_DARK, rot=[-35, 0, 0]),
            part("FlukeDown", "box", [0, -0.5, -1.4], [0.2, 1.1, 0.7], SHARK_DARK, rot=[35, 0, 0]),
        ]),
        head,
    ]
    appear = (2.2, {
        # Breaks the surface nose first, breaches above it and falls back with a splash.
        "Body_position": [[0, 0, -4.5, 0], [0.9, 0, 0.9, 0], [1.25, 0, 1.1, 0], [1.5, 0, 0, 0], [1.7, 0, -0.15, 0],
                          [2.2, 0, 0, 0]],
        "Body_rotation": [[0, -40, 0, 0], [0.9, -20, 0, 0], [1.3, 8, 0, 0], [1.6, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [1.0, 35, 0, 0], [1.6, 35, 0, 0], [2.0, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.5, 0, 25, 0], [1.0, 0, -25, 0], [1.5, 0, 0, 0]],
        "Roar_active": on_between(1.0, 2.1),
        "Stomp_active": on_between(1.5, 2.1),
    } | dust_burst(1.5, 5.5), 1.5)
    length, moves = breathe(2.4, 0.08, 0.03)
    moves["Tail_rotation"] = [[0, 0, 10, 0], [1.2, 0, -10, 0], [2.4, 0, 10, 0]]
    idle = (length, moves)
    attack = (0.8, {
        # A lunge with the jaw snapping shut as the shot leaves.
        "Body_position": [[0, 0, 0, 0], [0.18, 0, 0, -0.4], [0.32, 0, -0.1, 1.0], [0.8, 0, 0, 0]],
        "Body_rotation": [[0, 0, 0, 0], [0.18, -6, 0, 0], [0.32, 6, 0, 0], [0.8, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.18, 40, 0, 0], [0.32, 0, 0, 0], [0.8, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.2, 0, 20, 0], [0.45, 0, -15, 0], [0.8, 0, 0, 0]],
    }, 0.3)
    skill = (2.0, {
        # Rears its head, roars with the jaw wide, then slams down: the ground bursts under the tank.
        "Body_rotation": [[0, 0, 0, 0], [0.5, -22, 0, 0], [0.7, -22, 0, 0], [0.85, 8, 0, 0], [1.3, 0, 0, 0]],
        "Body_position": [[0, 0, 0, 0], [0.5, 0, 0.8, -0.4], [0.85, 0, -0.2, 0.3], [1.3, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.4, 45, 0, 0], [0.9, 45, 0, 0], [1.3, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.4, 0, 30, 0], [0.8, 0, -30, 0], [1.3, 0, 0, 0]],
        "Roar_active": on_between(0.3, 1.6),
        "Stomp_active": on_between(0.85, 1.4),
    } | dust_burst(0.85, 4.5), 0.85)
    length, moves, event = topple(1.6, 1.3)
    moves["Tail_rotation"] = [[0, 0, 0, 0], [0.5, 0, 30, 0], [1.6, 0, 10, 0]]
    death = (length, moves, event)
    clips = standard_clips(rig, appear, idle, attack, skill, death)
    return boss_template(rig, size, body, 4.6, "#8fe3ff", "#7fb8d8", 16, clips,
                         "Shark boss: grey-blue with a white belly, tall fin and toothy jaw, about 3 x 3 x 8.")


# ---------------------------------------------------------------------------------------
# Bear
# ---------------------------------------------------------------------------------------
BEAR = "#7a4e2d"
BEAR_DARK = "#5a371e"
BEAR_MUZZLE = "#b08a5e"
CLAW = "#efe6d2"


def paw(name, x, z):
    return empty(name, [x, 0, z], children=[
        part("Leg", "cylinder", [0, 0.9, 0], [1.05, 0.9, 1.05], BEAR_DARK),
        part("Paw", "box", [0, 0.25, 0.15], [1.3, 0.5, 1.5], BEAR_DARK),
    ] + [part(f"Claw_{i}", "cone", [-0.4 + i * 0.4, 0.2, 0.95], [0.18, 0.35, 0.18], CLAW, rot=[90, 0, 0])
         for i in range(3)])


def bear():
    size = (4.0, 4.2, 6.0)
    rig = Rig("Bear", common_parts() | {("Body/PawFL", "position"): (-1.2, 0, 1.6),
                                        ("Body/PawFR", "position"): (1.2, 0, 1.6)})
    head = empty("Head", [0, 3.0, 2.3], children=[
        part("Skull", "sphere", [0, 0.2, 0.2], [2.1, 1.9, 2.0], BEAR),
        part("EarL", "sphere", [-0.85, 1.05, 0], [0.7, 0.7, 0.35], BEAR_DARK),
        part("EarR", "sphere", [0.85, 1.05, 0], [0.7, 0.7, 0.35], BEAR_DARK),
        part("EarInL", "sphere", [-0.85, 1.05, 0.12], [0.4, 0.4, 0.2], BEAR_MUZZLE, shadows=False),
        part("EarInR", "sphere", [0.85, 1.05, 0.12], [0.4, 0.4, 0.2], BEAR_MUZZLE, shadows=False),
        part("Snout", "box", [0, -0.05, 1.2], [1.0, 0.7, 0.9], BEAR_MUZZLE),
        part("Nose", "sphere", [0, 0.2, 1.65], [0.45, 0.32, 0.3], EYE, shadows=False),
        part("EyeL", "sphere", [-0.5, 0.5, 1.0], [0.22, 0.22, 0.22], EYE, shadows=False),
        part("EyeR", "sphere", [0.5, 0.5, 1.0], [0.22, 0.22, 0.22], EYE, shadows=False),
        empty("Jaw", [0, -0.4, 0.8], children=[
            part("JawBone", "box", [0, -0.1, 0.35], [0.9, 0.3, 0.8], BEAR_MUZZLE),
            part("Fang_L", "cone", [-0.3, 0.12, 0.65], [0.14, 0.25, 0.14], CLAW),
            part("Fang_R", "cone", [0.3, 0.12, 0.65], [0.14, 0.25, 0.14], CLAW),
        ]),
    ])
    body = [
        part("Torso", "sphere", [0, 2.2, 0], [3.8, 3.2, 5.2], BEAR),
        part("Hump", "sphere", [0, 3.1, 0.6], [2.8, 1.6, 2.4], BEAR_DARK),
        part("Chest", "sphere", [0, 1.9, 1.6], [2.6, 2.4, 1.6], BEAR_MUZZLE),
        part("Rump", "sphere", [0, 2.1, -2.1], [3.0, 2.6, 1.8], BEAR),
        part("Tail", "sphere", [0, 2.6, -2.95], [0.6, 0.6, 0.5], BEAR_DARK),
        paw("PawFL", -1.2, 1.6), paw("PawFR", 1.2, 1.6), paw("PawBL", -1.3, -1.9), paw("PawBR", 1.3, -1.9),
        head,
    ]
    appear = (2.4, {
        # Claws its way up out of the ground, rears onto its hind legs and slams down.
        "Body_position": [[0, 0, -4.8, 0], [1.0, 0, 0, 0], [1.5, 0, 0.6, -0.6], [1.75, 0, 0, 0], [2.4, 0, 0, 0]],
        "Body_rotation": [[0, -10, 0, 0], [1.0, 0, 0, 0], [1.5, -32, 0, 0], [1.75, 4, 0, 0], [2.1, 0, 0, 0]],
        "Head_rotation": [[0, 0, 0, 0], [1.4, -25, 0, 0], [1.9, -25, 0, 0], [2.3, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [1.4, 35, 0, 0], [2.0, 35, 0, 0], [2.3, 0, 0, 0]],
        "PawFL_position": [[0, -1.2, 0, 1.6], [1.5, -1.2, 1.6, 1.9], [1.75, -1.2, 0, 1.6]],
        "PawFR_position": [[0, 1.2, 0, 1.6], [1.5, 1.2, 1.6, 1.9], [1.75, 1.2, 0, 1.6]],
        "Roar_active": on_between(1.3, 2.3),
        "Stomp_active": on_between(1.75, 2.3),
    } | dust_burst(1.75, 6.0), 1.75)
    idle = breathe(2.8, 0.1, 0.04)
    attack = (0.9, {
        # A paw swipe with the head ducking low as the shot leaves the jaw.
        "Body_position": [[0, 0, 0, 0], [0.2, 0, 0, -0.3], [0.38, 0, -0.2, 0.8], [0.9, 0, 0, 0]],
        "Head_rotation": [[0, 0, 0, 0], [0.2, -15, 0, 0], [0.38, 30, 0, 0], [0.9, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.3, 40, 0, 0], [0.45, 0, 0, 0]],
        "PawFR_position": [[0, 1.2, 0, 1.6], [0.2, 1.2, 1.4, 1.4], [0.38, 0.8, 0.2, 2.6], [0.9, 1.2, 0, 1.6]],
    }, 0.36)
    skill = (2.0, {
        # Rears up with a roar and pounds the ground with both paws.
        "Body_rotation": [[0, 0, 0, 0], [0.55, -35, 0, 0], [0.75, -35, 0, 0], [0.9, 5, 0, 0], [1.4, 0, 0, 0]],
        "Body_position": [[0, 0, 0, 0], [0.55, 0, 0.7, -0.8], [0.9, 0, 0, 0]],
        "Head_rotation": [[0, 0, 0, 0], [0.5, -30, 0, 0], [0.9, 10, 0, 0], [1.4, 0, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.4, 40, 0, 0], [0.85, 40, 0, 0], [1.2, 0, 0, 0]],
        "PawFL_position": [[0, -1.2, 0, 1.6], [0.55, -1.2, 2.0, 2.0], [0.9, -1.2, 0, 1.8], [1.4, -1.2, 0, 1.6]],
        "PawFR_position": [[0, 1.2, 0, 1.6], [0.55, 1.2, 2.0, 2.0], [0.9, 1.2, 0, 1.8], [1.4, 1.2, 0, 1.6]],
        "Roar_active": on_between(0.3, 1.5),
        "Stomp_active": on_between(0.9, 1.5),
    } | dust_burst(0.9, 5.0), 0.9)
    death = topple(1.7, 1.4, side=-1)
    clips = standard_clips(rig, appear, idle, attack, skill, death)
    return boss_template(rig, size, body, 3.6, "#ffc46b", "#a07a52", 15, clips,
                         "Bear boss: bulky brown bear with round ears and heavy paws, about 4 x 4 x 6.")


# ---------------------------------------------------------------------------------------
# Trex
# ---------------------------------------------------------------------------------------
REX = "#4f8f3a"
REX_DARK = "#3a6e2b"
REX_BELLY = "#b9c98a"


def trex():
    size = (3.4, 5.6, 8.4)
    rig = Rig("Trex", common_parts(head_rest=(10, 0, 0)) | {("Body/Tail", "rotation"): (0, 0, 0),
                                                            ("Body/LegL", "rotation"): (0, 0, 0),
                                                            ("Body/LegR", "rotation"): (0, 0, 0)})
    teeth = [part(f"Tooth_{i}", "cone", [-0.5 + i * 0.25, -0.15, 0], [0.14, 0.26, 0.14], TEETH, rot=[180, 0, 0])
             for i in range(5)]
    head = empty("Head", [0, 4.7, 1.9], rot=[10, 0, 0], children=[
        part("Skull", "box", [0, 0.2, 0.9], [1.5, 1.2, 2.3], REX),
        part("Brow", "box", [0, 0.85, 0.55], [1.3, 0.25, 1.0], REX_DARK),
        part("EyeL", "sphere", [-0.72, 0.55, 0.8], [0.26, 0.26, 0.26], "#f2d23a", shadows=False),
        part("EyeR", "sphere", [0.72, 0.55, 0.8], [0.26, 0.26, 0.26], "#f2d23a", shadows=False),
        part("Nostrils", "box", [0, 0.55, 2.0], [0.6, 0.12, 0.12], REX_DARK, shadows=False),
        empty("UpperTeeth", [0, -0.4, 1.6], children=teeth),
        empty("Jaw", [0, -0.45, 0.1], children=[
            part("JawBone", "box", [0, -0.2, 0.95], [1.3, 0.4, 2.1], REX_BELLY),
        ]),
    ])
    leg = lambda name, x: empty(name, [x, 2.6, -0.6], children=[  # noqa: E731
        part("Thigh", "capsule", [0, -0.4, 0.1], [1.3, 1.0, 1.6], REX_DARK),
        part("Shin", "cylinder", [0, -1.5, -0.2], [0.7, 0.8, 0.7], REX),
        part("Foot", "box", [0, -2.45, 0.3], [0.9, 0.3, 1.5], REX_DARK),
    ])
    body = [
        part("Torso", "capsule", [0, 3.2, 0], [2.6, 2.0, 2.6], REX, rot=[75, 0, 0]),
        part("Belly", "capsule", [0, 2.9, 0.4], [1.8, 1.6, 1.6], REX_BELLY, rot=[75, 0, 0]),
        part("Neck", "capsule", [0, 4.2, 1.4], [1.4, 0.8, 1.4], REX, rot=[-30, 0, 0]),
        part("ArmL", "capsule", [-0.9, 3.1, 1.6], [0.3, 0.45, 0.3], REX_DARK, rot=[60, 0, 0]),
        part("ArmR", "capsule", [0.9, 3.1, 1.6], [0.3, 0.45, 0.3], REX_DARK, rot=[60, 0, 0]),
        empty("Tail", [0, 3.1, -1.6], children=[
            part("TailBase", "capsule", [0, 0, -1.0], [1.6, 1.2, 1.6], REX, rot=[100, 0, 0]),
            part("TailTip", "cone", [0, -0.5, -3.2], [0.9, 2.4, 0.9], REX_DARK, rot=[-80, 0, 0]),
        ]),
        part("Spikes", "box", [0, 4.3, -0.4], [0.18, 0.5, 2.6], REX_DARK, shadows=False),
        leg("LegL", -1.0), leg("LegR", 1.0),
        head,
    ]
    appear = (2.5, {
        # Pushes up out of the ground, takes a heavy step and roars with the head thrown back.
        "Body_position": [[0, 0, -6.0, 0], [1.0, 0, 0, 0], [1.3, 0, 0.4, 0.4], [1.5, 0, 0, 0.4], [2.5, 0, 0, 0]],
        "LegL_rotation": [[0, 0, 0, 0], [1.2, -30, 0, 0], [1.5, 0, 0, 0]],
        "Head_rotation": [[0, 10, 0, 0], [1.5, 10, 0, 0], [1.8, -35, 0, 0], [2.3, -35, 0, 0], [2.5, 10, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [1.7, 45, 0, 0], [2.3, 45, 0, 0], [2.5, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.8, 0, 20, 0], [1.6, 0, -20, 0], [2.5, 0, 0, 0]],
        "Roar_active": on_between(1.6, 2.45),
        "Stomp_active": on_between(1.5, 2.2),
    } | dust_burst(1.5, 6.0), 1.5)
    length, moves = breathe(2.6, 0.1, 0.025)
    moves["Tail_rotation"] = [[0, 0, 8, 0], [1.3, 0, -8, 0], [2.6, 0, 8, 0]]
    idle = (length, moves)
    attack = (0.9, {
        # The big head snaps down and forward; the shot leaves the jaw at the bottom of the bite.
        "Body_rotation": [[0, 0, 0, 0], [0.2, -8, 0, 0], [0.38, 18, 0, 0], [0.9, 0, 0, 0]],
        "Head_rotation": [[0, 10, 0, 0], [0.2, -15, 0, 0], [0.38, 40, 0, 0], [0.9, 10, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.22, 45, 0, 0], [0.38, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.38, 12, 0, 0], [0.9, 0, 0, 0]],
    }, 0.36)
    skill = (2.0, {
        # Rears back with a long roar, then stamps so hard the ground erupts under the tank.
        "Body_rotation": [[0, 0, 0, 0], [0.55, -18, 0, 0], [0.8, -18, 0, 0], [0.95, 6, 0, 0], [1.4, 0, 0, 0]],
        "Head_rotation": [[0, 10, 0, 0], [0.5, -40, 0, 0], [0.9, -40, 0, 0], [1.3, 10, 0, 0]],
        "Jaw_rotation": [[0, 0, 0, 0], [0.4, 50, 0, 0], [0.95, 50, 0, 0], [1.3, 0, 0, 0]],
        "LegR_rotation": [[0, 0, 0, 0], [0.7, -35, 0, 0], [0.95, 0, 0, 0]],
        "Tail_rotation": [[0, 0, 0, 0], [0.55, -15, 0, 0], [0.95, 10, 0, 0], [1.4, 0, 0, 0]],
        "Roar_active": on_between(0.3, 1.5),
        "Stomp_active": on_between(0.95, 1.5),
    } | dust_burst(0.95, 5.0), 0.95)
    length, moves, event = topple(1.8, 1.5)
    moves["Tail_rotation"] = [[0, 0, 0, 0], [0.9, 0, -25, 0], [1.8, 0, -20, 0]]
    death = (length, moves, event)
    clips = standard_clips(rig, appear, idle, attack, skill, death)
    return boss_template(rig, size, body, 4.4, "#d8ff5a", "#8a9a62", 17, clips,
                         "Tyrannosaur boss: green long-tailed biped with small arms and a big jaw, about 3.4 x 5.6 x 8.4.")


# ---------------------------------------------------------------------------------------
# Shots and skill areas
# ---------------------------------------------------------------------------------------
LOOKS = {
    # type: (core colour, glow colour, burst colours, skill colours)
    "Shark": ("#2fa8e8", "#bff0ff", ["#e6fbff", "#39b6f0"], ("#1e6fa8", "#6fd6ff", "#e8fbff")),
    "Bear": ("#a8622a", "#ffcf7a", ["#ffe2a6", "#8a5226"], ("#6b4224", "#d99a4a", "#ffe7b0")),
    "Trex": ("#7fd62a", "#f4ff8a", ["#f9ffc0", "#5fb81e"], ("#b8321e", "#ff8a2a", "#ffe680")),
}


def boss_bullet(boss_type):
    core, glow, burst, _ = LOOKS[boss_type]
    return {
        "_comment": f"{boss_type} boss shot, written by tools/gen_bosses.py. A large glowing ball in the boss's "
                    "colour with a ringed halo, heard as a deep gulp; bursts on the player's tank.",
        "name": f"Boss_{boss_type}_Bullet",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 0.2},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.55},
            {"type": "Bullet", "m_MaxLifeTime": 2.5, "m_ExplosionRadius": 2.0, "m_ExplosionParticles": "Burst"},
            {"type": "AudioSource", "clip": "boss_shot", "playOnAwake": True, "volume": 0.45},
        ],
        "children": [
            part("Core", "sphere", [0, 0, 0], [0.8, 0.8, 0.8], core, emissive=0.85, shadows=False),
            part("Halo", "cylinder", [0, 0, 0], [1.25, 0.04, 1.25], glow, emissive=1.0, shadows=False, rot=[90, 0, 0]),
            part("Trail", "sphere", [0, 0, -0.55], [0.5, 0.5, 0.9], glow, emissive=1.0, shadows=False),
            {"name": "Burst", "active": False, "components": [
                {"type": "ParticleSystem", "duration": 0.6, "looping": False, "playOnAwake": False,
                 "startLifetime": [0.3, 0.55], "startSpeed": [2.5, 6], "startSize": [0.4, 0.8],
                 "startColor": burst, "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 18}], "shape": "Sphere", "radius": 0.3,
                 "sizeOverLifetime": [[0, 1], [1, 0.2]], "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]},
                {"type": "AudioSource", "clip": "explosion", "playOnAwake": False, "volume": 0.4}]},
        ],
    }


def boss_skill(boss_type):
    _, _, burst, (dark, ring, light) = LOOKS[boss_type]
    radius = 3.0
    grow = clip(f"Boss_{boss_type}_Skill_Arm", 2.0, "Once", {
        ("Marker/Ring", "scale"): [[0, 0.4, 0.03, 0.4], [SKILL_ARM, 2 * radius, 0.03, 2 * radius]],
        ("Marker/Fill", "scale"): [[0, 0.2, 0.02, 0.2], [SKILL_ARM, 2 * radius - 0.3, 0.02, 2 * radius - 0.3]],
        ("Marker", "active"): [[0, 1], [SKILL_ARM + 0.05, 0]],
        ("Burst/Column", "scale"): [[0, 1.0, 0.2, 1.0], [SKILL_ARM, 1.0, 0.2, 1.0], [SKILL_ARM + 0.15, 2.6, 2.2, 2.6],
                                    [2.0, 0.4, 2.6, 0.4]],
    })
    return {
        "_comment": f"{boss_type} boss skill, written by tools/gen_bosses.py. A glowing ring on the ground grows "
                    "while the area arms, then the ground bursts: a column, a blast of particles and a heavy boom.",
        "name": f"Boss_{boss_type}_Skill",
        "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            # Off until the area arms: only then does a tank inside it take the hit.
            {"type": "SphereCollider", "isTrigger": True, "radius": radius, "center": [0, 0.6, 0], "enabled": False},
            {"type": "BulletSkill", "skill": "Burst", "m_ExplosionRadius": radius + 0.5},
            {"type": "Animation", "clips": [grow], "playAutomatically": True, "clip": grow["name"]},
            {"type": "AudioSource", "clip": "boss_skill_arm", "playOnAwake": True, "volume": 0.5},
        ],
        "children": [
            empty("Marker", [0, 0, 0], children=[
                # The dark fill lies over the bright disc, leaving its rim as a glowing ring.
                part("Ring", "cylinder", [0, 0.03, 0], [0.4, 0.03, 0.4], ring, emissive=0.9, shadows=False, flat=True),
                part("Fill", "cylinder", [0, 0.05, 0], [0.2, 0.02, 0.2], dark, shadows=False, flat=True),
                part("Cross", "box", [0, 0.07, 0], [0.5, 0.02, 0.5], light, emissive=1.0, shadows=False, rot=[0, 45, 0]),
            ]),
            empty("Burst", [0, 0, 0], active=False, components=[
                {"type": "ParticleSystem", "duration": 0.8, "looping": False, "playOnAwake": True,
                 "startLifetime": [0.5, 0.9], "startSpeed": [4, 9], "startSize": [0.6, 1.3],
                 "startColor": burst, "rateOverTime": 0, "gravityModifier": 0.6,
                 "bursts": [{"time": 0, "count": 40}], "shape": "Sphere", "radius": 1.5,
                 "sizeOverLifetime": [[0, 1], [1, 0.3]], "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]]},
                {"type": "AudioSource", "clip": "boss_skill", "playOnAwake": True, "volume": 0.9}], children=[
                part("Column", "cylinder", [0, 1.0, 0], [1.0, 0.2, 1.0], ring, emissive=0.9, shadows=False),
                part("Scorch", "cylinder", [0, 0.02, 0], [2 * radius, 0.02, 2 * radius], dark, shadows=False, flat=True),
            ]),
        ],
    }


def boss_explosion():
    """A boss goes up in a bigger blast than a tank: more fire, more smoke, a longer boom."""
    doc = json.loads((ENEMY / "EnemyExplosion.json").read_text())
    doc["_comment"] = "Boss explosion, written by tools/gen_bosses.py: the enemy blast made twice as large."
    doc["name"] = "Boss_Explosion"
    fire = doc["components"][0]
    fire["startSize"] = [1.4, 3.0]
    fire["startSpeed"] = [5, 12]
    fire["radius"] = 1.8
    fire["bursts"] = [{"time": 0, "count": 60, "countMax": 80}]
    smoke = doc["children"][0]["components"][0]
    smoke["startSize"] = [2.0, 3.6]
    smoke["radius"] = 2.0
    smoke["bursts"] = [{"time": 0, "count": 24}]
    doc["components"][1]["volume"] = 1.0
    return doc


# ---------------------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------------------
SOUND_FILES = {
    "boss_shot": {
        "_comment": "Boss shot: a deep wet gulp, a falling sine under a soft noise puff; nothing like a tank's crack.",
        "volume": 0.55,
        "layers": [
            {"wave": "sine", "duration": 0.35, "freq": 320, "freqEnd": 70, "sweep": "exp",
             "attack": 0.005, "decay": 0.1, "sustain": 0.6, "release": 0.2},
            {"wave": "noise", "duration": 0.2, "freq": 1200, "freqEnd": 300, "sweep": "exp",
             "attack": 0.01, "release": 0.15, "volume": 0.35, "lowpass": 1200},
        ],
    },
    "boss_skill_arm": {
        "_comment": "Skill area arming: a rising square hum that warns the player to move.",
        "volume": 0.4,
        "layers": [
            {"wave": "square", "duration": 1.2, "freq": 110, "freqEnd": 440, "sweep": "exp", "duty": 0.3,
             "attack": 0.05, "decay": 0.2, "sustain": 0.7, "release": 0.2, "lowpass": 2200},
        ],
    },
    "boss_skill": {
        "_comment": "Skill burst: a heavy crack with a long low rumble.",
        "volume": 0.7,
        "layers": [
            {"wave": "noise", "duration": 1.5, "freq": 4000, "freqEnd": 60, "sweep": "exp",
             "attack": 0.002, "decay": 0.3, "sustain": 0.5, "release": 1.0, "lowpass": 1400},
            {"wave": "sine", "duration": 0.9, "freq": 70, "freqEnd": 25, "sweep": "exp",
             "attack": 0.002, "decay": 0.2, "sustain": 0.7, "release": 0.5, "volume": 0.9},
        ],
    },
    "boss_roar": {
        "_comment": "Boss roar: a growling saw wave, wavering low, with breathy noise.",
        "volume": 0.6,
        "layers": [
            {"wave": "saw", "duration": 1.0, "freq": 95, "freqEnd": 70, "sweep": "linear", "vibratoHz": 9, "vibratoDepth": 0.06,
             "attack": 0.08, "decay": 0.2, "sustain": 0.8, "release": 0.4, "lowpass": 900},
            {"wave": "noise", "duration": 1.0, "freq": 900, "freqEnd": 400, "sweep": "linear",
             "attack": 0.1, "decay": 0.2, "sustain": 0.5, "release": 0.4, "volume": 0.4, "lowpass": 700},
        ],
    },
    "boss_stomp": {
        "_comment": "Boss landing: a short thud felt more than heard.",
        "volume": 0.7,
        "layers": [
            {"wave": "sine", "duration": 0.4, "freq": 90, "freqEnd": 30, "sweep": "exp",
             "attack": 0.002, "decay": 0.1, "sustain": 0.5, "release": 0.25},
            {"wave": "noise", "duration": 0.25, "freq": 600, "freqEnd": 100, "sweep": "exp",
             "attack": 0.002, "release": 0.2, "volume": 0.5, "lowpass": 600},
        ],
    },
}


def write_sound(name, doc):
    path = SOUNDS / f"{name}.sound"
    path.write_text(json.dumps(doc, indent=2) + "\n")
    print(f"wrote {path}")


BOSSES = {"Shark": shark, "Bear": bear, "Trex": trex}


def main():
    for boss_type, make in BOSSES.items():
        write_template(ENEMY / f"Boss_{boss_type}.json", make())
        write_template(BULLET / f"Boss_{boss_type}_Bullet.json", boss_bullet(boss_type))
        write_template(BULLET / f"Boss_{boss_type}_Skill.json", boss_skill(boss_type))
    write_template(ENEMY / "Boss_Explosion.json", boss_explosion())
    for name, doc in SOUND_FILES.items():
        write_sound(name, doc)


if __name__ == "__main__":
    sys.exit(main())
