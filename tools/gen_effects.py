#!/usr/bin/env python3
"""Writes the pooled effect templates (assets/Resources/Prefab/Effect/Effect_*.json).

Each template is an Effect on an empty root with its particle systems on direct children:
playing the effect plays those children, and once the longest of them is over the copy goes
back to the pool (or only hides, with "hide"). The effect pool in the play scene lists these
templates; run this again after changing a look below.
"""
import sys
from pathlib import Path

from content_gen import write_template

ROOT = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefab" / "Effect"

FADE = [[0, "#ffffff"], [1, "#ffffff00"]]


def particles(name, duration, lifetime, speed, size, colours, count, shape="Sphere", radius=0.3, gravity=0.0,
              size_curve=None, pos=None, rot=None, angle=None, delay=None, fade=None):
    """A child holding one one-shot burst; it only plays when the effect plays it."""
    ps = {"type": "ParticleSystem", "duration": duration, "looping": False, "playOnAwake": False,
          "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colours,
          "rateOverTime": 0, "bursts": [{"time": 0, "count": count[0], "countMax": count[1]}],
          "shape": shape, "radius": radius, "gravityModifier": gravity,
          "sizeOverLifetime": size_curve or [[0, 1], [1, 0.2]], "colorOverLifetime": fade or FADE}
    if angle is not None:
        ps["angle"] = angle
    if delay is not None:
        ps["startDelay"] = delay
    node = {"name": name, "position": pos or [0, 0, 0], "components": [ps]}
    if rot:
        node["rotation"] = rot
    return node


def effect(name, kind, comment, children, hide=False):
    # No sound here: whoever plays the effect plays its sound (a kill, a build, a level).
    comps = [{"type": "Effect", "effectType": kind, "hide": hide}]
    return {"_comment": f"{comment}, written by tools/gen_effects.py", "name": name, "components": comps,
            "children": children}


def tank_destroy():
    # Every kill: a hot fireball, dark smoke rising after it and sparks thrown out.
    return effect("Effect_TankDestroy", "TankDestroy", "An enemy blowing up: fireball, smoke and sparks", [
        particles("Fireball", 1.0, [0.4, 0.8], [3, 8], [0.8, 1.6], ["#fff1a8", "#ff6a22"], (30, 40),
                  radius=0.7, gravity=-0.1, size_curve=[[0, 0.6], [0.3, 1], [1, 0.1]], pos=[0, 0.8, 0]),
        particles("Smoke", 1.4, [0.9, 1.4], [1, 2.5], [1.0, 2.0], ["#4a4642", "#2b2826"], (12, 16), radius=0.9,
                  gravity=-0.15, size_curve=[[0, 0.5], [1, 1.3]], pos=[0, 1.0, 0], delay=0.1,
                  fade=[[0, "#ffffffd0"], [1, "#ffffff00"]]),
        particles("Sparks", 0.8, [0.3, 0.6], [6, 11], [0.15, 0.3], ["#ffe08a", "#ffffff"], (18, 24), radius=0.4,
                  gravity=0.6, pos=[0, 0.8, 0]),
    ])


def tank_buff():
    # A buff taken: green-gold motes rising around the tank.
    return effect("Effect_TankBuff", "TankBuff", "A buff taken: rising green and gold motes", [
        particles("Motes", 1.0, [0.6, 1.0], [1.5, 3], [0.25, 0.45], ["#8dff9a", "#ffe066"], (20, 26),
                  shape="Cone", angle=15, radius=1.2, gravity=-0.2, rot=[-90, 0, 0]),
        particles("Ring", 0.5, [0.3, 0.4], [4, 5], [0.3, 0.4], ["#c8ffd0", "#ffffff"], (24, 24), radius=0.2,
                  pos=[0, 0.3, 0]),
    ])


def build_dust():
    # A building going up: a wide ring of dust clouds rolling off the site, and wood chips.
    return effect("Effect_BuildDust", "BuildDust", "A building going up: a wide ring of dust and wood chips", [
        particles("Dust", 1.6, [0.9, 1.5], [2, 4], [1.6, 3.0], ["#d9c9a8", "#b8a27e"], (26, 34), radius=2.5,
                  gravity=-0.05, size_curve=[[0, 0.5], [1, 1.4]], pos=[0, 0.6, 0],
                  fade=[[0, "#ffffffc0"], [1, "#ffffff00"]]),
        particles("Chips", 1.0, [0.5, 0.9], [4, 7], [0.15, 0.3], ["#8a6a45", "#c49a64"], (14, 18), radius=1.5,
                  gravity=1.0, pos=[0, 1.0, 0]),
    ])


def level_up():
    # The tank levels up: a golden column of stars and a white flash at the base.
    return effect("Effect_LevelUp", "LevelUp", "A tank level gained: a golden column of stars", [
        particles("Stars", 1.2, [0.7, 1.1], [3, 6], [0.3, 0.6], ["#ffe066", "#fff7c2"], (28, 36), shape="Cone",
                  angle=12, radius=1.0, gravity=-0.3, rot=[-90, 0, 0]),
        particles("Flash", 0.4, [0.25, 0.35], [0, 0.5], [3.0, 3.5], ["#fffbe0", "#ffffff"], (2, 2), radius=0.1,
                  size_curve=[[0, 0.4], [1, 1.2]], pos=[0, 0.4, 0]),
    ])


def hit():
    # A shell landing on a target: a short bright flash and a few sparks.
    return effect("Effect_Hit", "Hit", "A shell landing: a short flash and sparks", [
        particles("Flash", 0.3, [0.12, 0.2], [0, 1], [0.9, 1.3], ["#fff4c8", "#ffb347"], (3, 4), radius=0.1),
        particles("Sparks", 0.4, [0.2, 0.35], [4, 8], [0.1, 0.2], ["#ffe08a", "#ffffff"], (8, 12), radius=0.2,
                  gravity=0.5),
    ])


EFFECTS = [tank_destroy, tank_buff, build_dust, level_up, hit]


def main():
    for make in EFFECTS:
        doc = make()
        write_template(ROOT / f"{doc['name']}.json", doc)


if __name__ == "__main__":
    sys.exit(main())
