#!/usr/bin/env python3
"""Writes the crew's pictures and the drone (assets/Resources/Sprites/{Soldiers,Tanks,Boxes},
Prefab/UI/Box, Prefab/Player, Prefab/Bullet, Scenes/crew_art).

  Sprites/Soldiers/Soldier_{Type}        a bust of each crew member in a medallion of its type
                                          colour (256 units); _Small is the same at 96 units
  Sprites/Soldiers/Frame_{Grade}          the card behind a portrait: grey, green, blue, gold
  Sprites/Soldiers/Slot_Frame/_Locked/_Drone   the tank screen's slot backs (sliced)
  Sprites/Tanks/Tank_Level_{n}            the player's tank from the side, one per tank level
  Sprites/Icons/Icon_Box_{Kind}_Base/_Lid the soldier boxes split at the lid, for the opening
  Prefab/UI/Box/UI_BoxOpen                the box that shakes, pops its lid and bursts ("UI_BoxOpen_01")
  Prefab/Player/Drone_1                   the gun pod that flies with the tank ("Drone_1_Idle",
                                          "Drone_1_Fire" with its "Fire" event)
  Prefab/Bullet/Drone_1_Bullet            its shot
  Scenes/crew_art                         every picture above on one screen (tankyard --scene crew_art)

Each crew type is told apart by its headgear and what it carries, not only by colour:
driver (leather cap and goggles, wheel badge), gunner (steel helmet, shell belt), engineer
(hard hat, hi-vis vest, pencil), medic (white cap and red cross), mechanic (cap, overalls,
wrench on the shoulder), drone crew (headset with a mic and its little drone).
Run it again after changing a picture below; the output is the same bytes for the same code.
"""
import json
import math
import sys
from pathlib import Path

from content_gen import empty, image, part, rect, text, write_template

RES = Path(__file__).resolve().parent.parent / "assets" / "Resources"
GAME = Path(__file__).resolve().parent.parent / "game"

# The player's tank colours (see gen_player_tank.py): bright blue with sunny yellow trim.
TEAM = "#2f8cf0"
TEAM_LIGHT = "#6cb4ff"
TEAM_DARK = "#1d5fae"
TRIM = "#ffd23a"
TRACK = "#2e3440"
STEEL = "#4a5360"
GUN = "#39404a"
INK = "#14161c"        # outlines of the tank picture
SKIN = "#f2c7a0"
SKIN_DARK = "#d9a47c"
SKIN_LINE = "#6a3e22"
HAIR = "#5a3a22"

SOLDIER_TYPES = ["Driver", "Gunner", "Engineer", "Medic", "Mechanic", "SubSoldier"]
# Medallion colours follow the type icons (Sprites/Icons/Icon_Soldier_{Type}).
TYPE_COLOURS = {
    "Driver": ("#5cb0ff", "#1f5fb0", "#0c2a5a"),
    "Gunner": ("#ff6a55", "#b0241a", "#5a0c08"),
    "Engineer": ("#ffc04a", "#d07a10", "#6a3a00"),
    "Medic": ("#5ee08a", "#1f9a4a", "#0c4a20"),
    "Mechanic": ("#a98aff", "#5a34c0", "#2a1466"),
    "SubSoldier": ("#8aa0b4", "#3e5266", "#16222e"),
}
# Grade cards follow the grade icons (Sprites/Icons/Icon_Grade_{Grade}).
GRADE_COLOURS = {
    "Normal": ("#d0d6dc", "#8a949e", "#3e464e"),
    "Elite": ("#8eea8a", "#2f9e48", "#14501e"),
    "Rare": ("#8cc4ff", "#3a60e0", "#142a80"),
    "Legend": ("#ffe07a", "#ff7a1a", "#7a2e00"),
}
TANK_LEVELS = 5  # levels of the tank-level table per stage


# ---------------------------------------------------------------------------------------
# Vector shapes (sprite units: origin top-left, y down)
# ---------------------------------------------------------------------------------------
def r1(v):
    return round(v, 1)


def pt(p):
    return [r1(p[0]), r1(p[1])]


def grad(top, bottom, y0, y1, x=None):
    x = 128 if x is None else x
    return {"from": [x, y0], "to": [x, y1], "colors": [top, bottom]}


def paint(shape, fill=None, outline=None, width=0, gradient=None):
    if gradient:
        shape["gradient"] = gradient
    elif fill:
        shape["fill"] = fill
    if outline:
        shape["outline"] = outline
        shape["outlineWidth"] = width
    return shape


def circle(c, r, fill=None, outline=None, width=0, gradient=None):
    return paint({"type": "circle", "center": pt(c), "radius": r1(r)}, fill, outline, width, gradient)


def ring(c, r, w, color):
    return {"type": "ring", "center": pt(c), "radius": r1(r), "width": r1(w), "color": color}


def box(mn, mx, radius, fill=None, outline=None, width=0, gradient=None):
    return paint({"type": "roundRect", "min": pt(mn), "max": pt(mx), "radius": r1(radius)}, fill, outline, width,
                 gradient)


def poly(points, fill=None, outline=None, width=0, gradient=None):
    return paint({"type": "polygon", "points": [pt(p) for p in points]}, fill, outline, width, gradient)


def line(points, w, color, closed=False):
    shape = {"type": "line", "points": [pt(p) for p in points], "width": r1(w), "color": color}
    if closed:
        shape["closed"] = True
    return shape


def arc(c, rx, ry, a0, a1, n=16):
    """Points of an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((c[0] + rx * math.cos(a), c[1] + ry * math.sin(a)))
    return out


def ellipse(c, rx, ry, n=28):
    return arc(c, rx, ry, 0, 360, n)[:-1]


def rotated(points, c, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(c[0] + (x - c[0]) * ca - (y - c[1]) * sa, c[1] + (x - c[0]) * sa + (y - c[1]) * ca) for x, y in points]


def star_points(c, r_out, r_in, n=5):
    out = []
    for i in range(n * 2):
        a = math.radians(-90 + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return out


def scaled(shapes, s, dx=0.0, dy=0.0, min_width=1.5):
    """The same drawing moved and scaled (for the small portraits); strokes keep a readable width."""
    def p(v):
        return pt((v[0] * s + dx, v[1] * s + dy))

    out = []
    for shape in shapes:
        n = json.loads(json.dumps(shape))
        for key in ("center", "min", "max"):
            if key in n:
                n[key] = p(n[key])
        if "points" in n:
            n["points"] = [p(v) for v in n["points"]]
        if "radius" in n:
            n["radius"] = r1(n["radius"] * s)
        for key in ("width", "outlineWidth"):
            if key in n:
                n[key] = r1(max(min_width, n[key] * s))
        if "gradient" in n:
            n["gradient"]["from"] = p(n["gradient"]["from"])
            n["gradient"]["to"] = p(n["gradient"]["to"])
        out.append(n)
    return out


def write_sprite(path, comment, size, shapes, border=None):
    doc = {"_comment": comment, "size": list(size)}
    if border:
        doc["border"] = list(border)
    doc["shapes"] = shapes
    file = RES / f"{path}.sprite"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(json.dumps(doc, indent=1) + "\n")
    print(f"wrote {file}")


def write_alias(path, target):
    file = RES / f"{path}.sprite"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(json.dumps({"alias": target}) + "\n")
    print(f"wrote {file}")


# ---------------------------------------------------------------------------------------
# Portraits: a bust in a medallion (256 units)
# ---------------------------------------------------------------------------------------
C = (128, 128)    # medallion centre
R = 110           # medallion radius
HEAD = (128, 106)
HEAD_R = 40


def medallion(kind):
    top, bottom, dark = TYPE_COLOURS[kind]
    return [
        circle(C, R, outline=dark, width=8, gradient=grad(top, bottom, C[1] - R, C[1] + R)),
        circle((C[0], C[1] - 14), R - 22, fill="#ffffff18"),
    ]


def bust(uniform, uniform_dark, collar):
    """Shoulders whose lower edge follows the medallion, so the figure never spills out of it."""
    yb = 196
    dx = math.sqrt(R * R - (yb - C[1]) ** 2)
    a_right = math.degrees(math.atan2(yb - C[1], dx))
    shoulders = [(C[0] - dx, yb), (50, 178), (70, 164), (104, 156), (152, 156), (186, 164), (206, 178),
                 (C[0] + dx, yb)]
    bottom = arc(C, R - 3, R - 3, a_right, 180 - a_right, 14)[1:-1]
    body = poly(shoulders + bottom, outline=uniform_dark, width=6, gradient=grad(uniform, uniform_dark, 156, 236))
    neck = box((110, 134), (146, 164), 10, fill=SKIN_DARK, outline=SKIN_LINE, width=4)
    collar_l = poly([(104, 156), (128, 168), (116, 186), (96, 164)], fill=collar, outline=uniform_dark, width=4)
    collar_r = poly([(152, 156), (128, 168), (140, 186), (160, 164)], fill=collar, outline=uniform_dark, width=4)
    return [body, neck, collar_l, collar_r]


def face(smile=True):
    hx, hy = HEAD
    shapes = [
        circle((hx - HEAD_R + 2, hy + 6), 10, fill=SKIN_DARK, outline=SKIN_LINE, width=4),
        circle((hx + HEAD_R - 2, hy + 6), 10, fill=SKIN_DARK, outline=SKIN_LINE, width=4),
        circle(HEAD, HEAD_R, outline=SKIN_LINE, width=5, gradient=grad("#f8d8b8", SKIN, hy - HEAD_R, hy + HEAD_R)),
        circle((hx - 14, hy + 6), 5.5, fill="#1b1b1f"),
        circle((hx + 14, hy + 6), 5.5, fill="#1b1b1f"),
        circle((hx - 12, hy + 4), 1.8, fill="#ffffff"),
        circle((hx + 16, hy + 4), 1.8, fill="#ffffff"),
        circle((hx - 25, hy + 18), 6, fill="#ff7a6a50"),
        circle((hx + 25, hy + 18), 6, fill="#ff7a6a50"),
    ]
    if smile:
        shapes.append(line(arc((hx, hy + 16), 12, 8, 20, 160, 8), 4, "#7a2b22"))
    else:
        shapes.append(line([(hx - 10, hy + 24), (hx + 10, hy + 22)], 4, "#7a2b22"))
    return shapes


def brows(dy=0, tilt=0):
    hx, hy = HEAD
    return [line([(hx - 22, hy - 6 + dy + tilt), (hx - 8, hy - 7 + dy)], 4, HAIR),
            line([(hx + 8, hy - 7 + dy), (hx + 22, hy - 6 + dy + tilt)], 4, HAIR)]


def dome(top_y, brim_y, half_w, colour, dark, gradient_top):
    """A rounded hat crown from brim to top."""
    hx = HEAD[0]
    pts = arc((hx, brim_y), half_w, brim_y - top_y, 180, 360, 20)
    return poly(pts, outline=dark, width=5, gradient=grad(gradient_top, colour, top_y, brim_y))


def wheel_badge(c):
    return [circle(c, 15, fill="#ffd23a", outline="#6a4a00", width=3), ring(c, 9, 3.5, "#6a4a00"),
            line([c, (c[0] - 8, c[1] + 3)], 3, "#6a4a00"), line([c, (c[0] + 8, c[1] + 3)], 3, "#6a4a00"),
            line([c, (c[0], c[1] + 9)], 3, "#6a4a00")]


def portrait_driver():
    hx, hy = HEAD
    shapes = bust("#3c7ad8", "#17376e", "#e8e0c8")
    shapes += face()
    shapes += [
        # leather flying cap with ear flaps
        poly([(hx - 44, hy - 2), (hx - 46, hy + 26), (hx - 34, hy + 30), (hx - 30, hy + 4)], fill="#8a5a30",
             outline="#3e2208", width=4),
        poly([(hx + 44, hy - 2), (hx + 46, hy + 26), (hx + 34, hy + 30), (hx + 30, hy + 4)], fill="#8a5a30",
             outline="#3e2208", width=4),
        dome(hy - 48, hy - 2, 45, "#8a5a30", "#3e2208", "#c08a50"),
        # goggles pushed up on the cap
        line([(hx - 44, hy - 14), (hx + 44, hy - 14)], 7, "#3e2208"),
        circle((hx - 15, hy - 16), 13, outline="#3e4650", width=5, gradient=grad("#bff0ff", "#3aa8e0", hy - 28, hy - 4)),
        circle((hx + 15, hy - 16), 13, outline="#3e4650", width=5, gradient=grad("#bff0ff", "#3aa8e0", hy - 28, hy - 4)),
        circle((hx - 19, hy - 20), 3.5, fill="#ffffffc0"),
        circle((hx + 11, hy - 20), 3.5, fill="#ffffffc0"),
        # scarf knot
        poly([(112, 160), (144, 160), (138, 176), (118, 176)], fill="#ff5a36", outline="#7a1a08", width=4),
    ]
    shapes += wheel_badge((170, 194))
    return shapes


def portrait_gunner():
    hx, hy = HEAD
    shapes = bust("#5e7a3a", "#28361a", "#7c9a52")
    # shell belt across the chest, drawn before the head so the collar sits on it
    belt = [(70, 166), (168, 214)]
    shapes.append(line(belt, 16, "#6a4a20"))
    for i in range(5):
        t = 0.12 + i * 0.17
        x = belt[0][0] + (belt[1][0] - belt[0][0]) * t
        y = belt[0][1] + (belt[1][1] - belt[0][1]) * t
        shapes.append(poly(rotated([(x - 4, y - 12), (x + 4, y - 12), (x + 4, y + 4), (x - 4, y + 4)], (x, y), -62),
                           fill="#ffc04a", outline="#6a3a00", width=2))
    shapes += face(smile=False)
    shapes += brows(dy=2, tilt=-4)
    shapes += [
        # steel helmet with a brim and a red chevron
        poly(arc((hx, hy - 6), 58, 9, 0, 360, 24)[:-1], fill="#4a6030", outline="#1e2a12", width=5),
        dome(hy - 50, hy - 6, 46, "#5e7a3a", "#1e2a12", "#8aa860"),
        poly([(hx - 14, hy - 36), (hx, hy - 26), (hx + 14, hy - 36), (hx + 14, hy - 28), (hx, hy - 18),
              (hx - 14, hy - 28)], fill="#ff5a46", outline="#5a0c08", width=3),
        # strap
        line([(hx - 36, hy), (hx - 30, hy + 30)], 4, "#2a3618"),
        line([(hx + 36, hy), (hx + 30, hy + 30)], 4, "#2a3618"),
    ]
    # cross-hair patch
    c = (80, 198)
    shapes += [circle(c, 13, fill="#b0241a", outline="#5a0c08", width=3), ring(c, 7, 2.5, "#ffffff"),
               line([(c[0], c[1] - 11), (c[0], c[1] + 11)], 2.5, "#ffffff"),
               line([(c[0] - 11, c[1]), (c[0] + 11, c[1])], 2.5, "#ffffff")]
    return shapes


def portrait_engineer():
    hx, hy = HEAD
    shapes = bust("#ff8a1a", "#8a3a00", "#3a4a5a")
    # reflective stripes of the vest
    shapes += [line([(76, 170), (94, 226)], 9, "#e8eef4"), line([(180, 170), (162, 226)], 9, "#e8eef4")]
    shapes += face()
    shapes += brows()
    shapes += [
        # pencil behind the ear
        poly(rotated([(hx + 36, hy - 2), (hx + 44, hy - 2), (hx + 44, hy + 26), (hx + 40, hy + 36), (hx + 36, hy + 26)],
                     (hx + 40, hy + 16), 18), fill="#ffd23a", outline="#6a3a00", width=3),
        poly(rotated([(hx + 37, hy + 26), (hx + 43, hy + 26), (hx + 40, hy + 34)], (hx + 40, hy + 16), 18),
             fill="#f2c7a0"),
        circle(rotated([(hx + 40, hy + 34)], (hx + 40, hy + 16), 18)[0], 2, fill="#3a3a3a"),
        box(*[tuple(v) for v in rotated([(hx + 36, hy - 8), (hx + 44, hy - 2)], (hx + 40, hy + 16), 0)], 2,
            fill="#ff8a9a", outline="#6a3a00", width=3),
        # hard hat: brim, crown, ridge and the front stripe
        poly(arc((hx, hy - 8), 56, 8, 0, 360, 24)[:-1], fill="#e8a010", outline="#6a3a00", width=5),
        dome(hy - 54, hy - 8, 44, "#f0b020", "#6a3a00", "#ffe07a"),
        box((hx - 6, hy - 56), (hx + 6, hy - 10), 5, fill="#ffe890", outline="#6a3a00", width=3),
        box((hx - 34, hy - 24), (hx + 34, hy - 16), 3, fill="#e8eef4"),
    ]
    # ruler in the vest pocket
    shapes += [box((150, 182), (176, 204), 4, fill="#8a3a00"),
               box((156, 168), (166, 192), 2, fill="#e8eef4", outline="#3a4a5a", width=2)]
    return shapes


def red_cross(c, s, outline="#7a0a0a"):
    a, b = s / 2, s / 6
    pts = [(c[0] - b, c[1] - a), (c[0] + b, c[1] - a), (c[0] + b, c[1] - b), (c[0] + a, c[1] - b), (c[0] + a, c[1] + b),
           (c[0] + b, c[1] + b), (c[0] + b, c[1] + a), (c[0] - b, c[1] + a), (c[0] - b, c[1] + b), (c[0] - a, c[1] + b),
           (c[0] - a, c[1] - b), (c[0] - b, c[1] - b)]
    return poly(pts, fill="#e8242a", outline=outline, width=3)


def portrait_medic():
    hx, hy = HEAD
    shapes = bust("#f4f6f8", "#7a8a96", "#c8d4dc")
    shapes += [circle((168, 194), 17, fill="#ffffff", outline="#7a8a96", width=3), red_cross((168, 194), 24)]
    # stethoscope
    shapes += [line(arc((128, 158), 26, 30, 10, 170, 12), 5, "#3a4a5a"), circle((150, 196), 6, fill="#9aa4ae",
                                                                               outline="#3a4a5a", width=3)]
    shapes += face()
    shapes += brows()
    shapes += [
        # hair under the cap
        poly([(hx - 40, hy - 8), (hx - 38, hy + 10), (hx - 28, hy - 2)], fill=HAIR),
        poly([(hx + 40, hy - 8), (hx + 38, hy + 10), (hx + 28, hy - 2)], fill=HAIR),
        # nurse's cap: a white band with a folded top
        poly([(hx - 40, hy - 12), (hx - 30, hy - 50), (hx + 30, hy - 50), (hx + 40, hy - 12)], fill="#ffffff",
             outline="#7a8a96", width=5),
        line([(hx - 38, hy - 20), (hx + 38, hy - 20)], 4, "#c8d4dc"),
    ]
    shapes.append(red_cross((hx, hy - 34), 22))
    return shapes


def wrench(c, length, deg, colour="#c8d0d8", dark="#3a4250"):
    """An open-ended wrench: its jaw (a C open at the top) at `c`, the handle below, turned by `deg`."""
    x, y = c
    w = length * 0.09
    r_out, r_in = length * 0.2, length * 0.1
    handle = [(x - w, y + r_in), (x + w, y + r_in), (x + w, y + length), (x - w, y + length)]
    jaw = arc(c, r_out, r_out, -55, 235, 18) + arc(c, r_in, r_in, 235, -55, 10)
    end = rotated([(x, y + length)], c, deg)[0]
    return [
        poly(rotated(handle, c, deg), fill=colour, outline=dark, width=4),
        poly(rotated(jaw, c, deg), fill=colour, outline=dark, width=4),
        circle(end, length * 0.12, fill=colour, outline=dark, width=4),
        circle(end, length * 0.05, fill=dark),
    ]


def portrait_mechanic():
    hx, hy = HEAD
    shapes = bust("#4a6a8a", "#1c2a3a", "#6a8aaa")
    # overall straps and buttons
    shapes += [line([(92, 162), (99, 228)], 10, "#2a3e52"), line([(164, 162), (157, 228)], 10, "#2a3e52"),
               circle((99, 206), 5, fill="#ffd23a", outline="#5a3a00", width=2),
               circle((157, 206), 5, fill="#ffd23a", outline="#5a3a00", width=2)]
    shapes += wrench((196, 122), 86, 28)
    shapes += face()
    shapes += brows(tilt=-2)
    shapes += [
        circle((hx + 22, hy + 22), 6, fill="#5a4a4050"),  # grease smudge
        # cap with its bill to the side
        poly(rotated([(hx - 10, hy - 24), (hx + 58, hy - 20), (hx + 60, hy - 12), (hx - 8, hy - 12)], (hx, hy - 18), -6),
             fill="#5a34c0", outline="#1e0c4a", width=4),
        dome(hy - 50, hy - 16, 43, "#7a54e0", "#1e0c4a", "#a98aff"),
        circle((hx, hy - 50), 5, fill="#a98aff", outline="#1e0c4a", width=3),
        # gear badge on the cap
        circle((hx - 12, hy - 32), 9, fill="#e8eef4", outline="#1e0c4a", width=3),
        circle((hx - 12, hy - 32), 3.5, fill="#5a34c0"),
    ]
    return shapes


def mini_drone(c, s):
    """The drone crew's own drone seen from the front, `s` units wide."""
    x, y = c
    return [
        line([(x - s * 0.42, y - s * 0.12), (x + s * 0.42, y - s * 0.12)], s * 0.08, "#2a3440"),
        poly(ellipse((x - s * 0.42, y - s * 0.2), s * 0.18, s * 0.05), fill="#bfe8ffa0", outline="#2a3440", width=2),
        poly(ellipse((x + s * 0.42, y - s * 0.2), s * 0.18, s * 0.05), fill="#bfe8ffa0", outline="#2a3440", width=2),
        box((x - s * 0.22, y - s * 0.16), (x + s * 0.22, y + s * 0.12), s * 0.08, outline="#16222e", width=3,
            gradient=grad(TEAM_LIGHT, TEAM_DARK, y - s * 0.16, y + s * 0.12, x)),
        circle((x, y), s * 0.08, fill="#ff5a36", outline="#16222e", width=2),
        box((x - s * 0.05, y + s * 0.1), (x + s * 0.05, y + s * 0.26), 2, fill=GUN),
    ]


def portrait_subsoldier():
    hx, hy = HEAD
    shapes = bust("#56687a", "#1e2a36", "#8aa0b4")
    # antenna badge
    c = (84, 196)
    shapes += [circle(c, 13, fill="#2a3440", outline="#8aa0b4", width=3), line([(c[0], c[1] + 7), (c[0], c[1] - 6)], 3,
                                                                             "#bfe8ff"),
               line(arc((c[0], c[1] - 2), 7, 6, 200, 340, 6), 2.5, "#bfe8ff")]
    shapes += face()
    shapes += brows()
    shapes += [
        # short hair
        dome(hy - 44, hy - 8, 41, "#6a4a30", "#2e1c10", "#8a6a48"),
        # visor over the eyes
        box((hx - 30, hy - 4), (hx + 30, hy + 14), 9, fill="#3ae0ff70", outline="#16222e", width=4),
        # headset band, ear cups and the mic boom
        line(arc((hx, hy - 2), 44, 50, 180, 360, 18), 8, "#2a3440"),
        box((hx - 52, hy - 8), (hx - 34, hy + 22), 7, fill="#3e5266", outline="#16222e", width=4),
        box((hx + 34, hy - 8), (hx + 52, hy + 22), 7, fill="#3e5266", outline="#16222e", width=4),
        line([(hx - 44, hy + 18), (hx - 30, hy + 34), (hx - 10, hy + 30)], 4, "#2a3440"),
        circle((hx - 8, hy + 30), 5, fill="#16222e"),
    ]
    shapes += mini_drone((172, 64), 44)
    return shapes


PORTRAITS = {
    "Driver": (portrait_driver, "driver in a leather cap with goggles, wheel badge"),
    "Gunner": (portrait_gunner, "gunner in a steel helmet with a shell belt"),
    "Engineer": (portrait_engineer, "engineer in a hard hat and hi-vis vest, pencil behind the ear"),
    "Medic": (portrait_medic, "medic in a white cap with a red cross, stethoscope"),
    "Mechanic": (portrait_mechanic, "mechanic in a cap and overalls, wrench on the shoulder"),
    "SubSoldier": (portrait_subsoldier, "drone crew with a headset and visor, its little drone beside"),
}


def is_detail(shape):
    """Eye glints, blush and the like: lost at list-item size, so the small portraits leave them out."""
    return shape["type"] == "circle" and (shape["radius"] < 3 or shape.get("fill") == "#ff7a6a50")


def write_portraits():
    for kind in SOLDIER_TYPES:
        fn, what = PORTRAITS[kind]
        shapes = medallion(kind) + fn()
        write_sprite(f"Sprites/Soldiers/Soldier_{kind}", f"Crew portrait: {what}.", (256, 256), shapes)
        write_sprite(f"Sprites/Soldiers/Soldier_{kind}_Small", f"Crew portrait, small: {what}.", (96, 96),
                     scaled([sh for sh in shapes if not is_detail(sh)], 96 / 256))


# ---------------------------------------------------------------------------------------
# Grade cards and slot backs
# ---------------------------------------------------------------------------------------
def write_frames():
    studs = {"Normal": 0, "Elite": 2, "Rare": 4, "Legend": 4}
    for grade, (top, bottom, dark) in GRADE_COLOURS.items():
        shapes = [
            box((6, 6), (250, 250), 38, outline=dark, width=10, gradient=grad(top, bottom, 6, 250)),
            box((16, 14), (240, 70), 28, fill="#ffffff38"),
            box((24, 24), (232, 232), 28, outline=dark, width=4, gradient=grad("#2c3e5c", "#16202e", 24, 232)),
            box((30, 30), (226, 96), 22, fill="#ffffff0c"),
        ]
        for c in [(24, 24), (232, 24), (24, 232), (232, 232)][:studs[grade]]:
            shapes.append(circle(c, 11, fill=top, outline=dark, width=4))
        if grade == "Legend":
            # a small crown at the top edge
            crown = [(100, 30), (104, 8), (116, 18), (128, 4), (140, 18), (152, 8), (156, 30)]
            shapes.append(poly(crown, fill="#fff07a", outline=dark, width=4))
            shapes += [circle((104, 8), 4, fill="#4ae8ff"), circle((128, 4), 4, fill="#ff5a8a"),
                       circle((152, 8), 4, fill="#4ae8ff")]
        write_sprite(f"Sprites/Soldiers/Frame_{grade}",
                     f"Portrait card of the {grade} grade: the frame colour tells the grade.", (256, 256), shapes,
                     border=[44, 44, 44, 44])


def lock_shapes(c, s):
    """The padlock of Icon_Lock, centred on `c`, `s` units tall."""
    k = s / 64
    x0, y0 = c[0] - 64 * k, c[1] - 64 * k - 8 * k
    shackle = arc((x0 + 64 * k, y0 + 56 * k), 26 * k, 26 * k, 180, 360, 16)
    return [
        line(shackle, 11 * k, "#4a525a"),
        line(shackle, 5 * k, "#b8c2cc"),
        line([(x0 + 38 * k, y0 + 56 * k), (x0 + 38 * k, y0 + 66 * k)], 11 * k, "#4a525a"),
        line([(x0 + 90 * k, y0 + 56 * k), (x0 + 90 * k, y0 + 66 * k)], 11 * k, "#4a525a"),
        box((x0 + 22 * k, y0 + 58 * k), (x0 + 106 * k, y0 + 118 * k), 12 * k, outline="#5a3400", width=6 * k,
            gradient=grad("#ffd870", "#e0900c", y0 + 58 * k, y0 + 118 * k, c[0])),
        circle((c[0], y0 + 82 * k), 9 * k, fill="#4a2a00"),
        poly([(c[0] - 5 * k, y0 + 84 * k), (c[0] + 5 * k, y0 + 84 * k), (c[0] + 8 * k, y0 + 104 * k),
              (c[0] - 8 * k, y0 + 104 * k)], fill="#4a2a00"),
    ]


def drone_top(c, s, colour, width):
    """A quad-rotor seen from above, as outlines: the drone slot's mark."""
    x, y = c
    shapes = [line([(x - s, y - s), (x + s, y + s)], width, colour), line([(x - s, y + s), (x + s, y - s)], width, colour)]
    for dx in (-s, s):
        for dy in (-s, s):
            shapes.append(ring((x + dx, y + dy), s * 0.55, width, colour))
    shapes.append(box((x - s * 0.45, y - s * 0.45), (x + s * 0.45, y + s * 0.45), s * 0.15, fill=colour))
    return shapes


def write_slots():
    back = grad("#2c3e5c", "#1a2638", 6, 122)
    write_sprite("Sprites/Soldiers/Slot_Frame", "Open crew slot: a dark card with a light rim and a faint plus.",
                 (128, 128), [
                     box((4, 4), (124, 124), 24, outline="#9ab8e0", width=6, gradient=back),
                     box((14, 14), (114, 114), 18, outline="#9ab8e040", width=3),
                     box((58, 40), (70, 88), 4, fill="#9ab8e038"),
                     box((40, 58), (88, 70), 4, fill="#9ab8e038"),
                 ], border=[30, 30, 30, 30])
    write_sprite("Sprites/Soldiers/Slot_Locked", "Locked crew slot: a grey card with the padlock.", (128, 128), [
        box((4, 4), (124, 124), 24, outline="#5a626c", width=6, gradient=grad("#3a4048", "#22262c", 4, 124)),
        box((14, 14), (114, 114), 18, fill="#00000030"),
    ] + lock_shapes((64, 66), 46), border=[30, 30, 30, 30])
    write_sprite("Sprites/Soldiers/Slot_Drone", "Drone slot: a teal-rimmed card with a quad-rotor mark.", (128, 128), [
        box((4, 4), (124, 124), 24, outline="#3ae0c8", width=6, gradient=grad("#1e4a52", "#142a34", 4, 124)),
        box((14, 14), (114, 114), 18, outline="#3ae0c840", width=3),
    ] + drone_top((64, 64), 22, "#3ae0c850", 5), border=[30, 30, 30, 30])


# ---------------------------------------------------------------------------------------
# Tank pictures: the player's tank from the side, facing right, one per tank level
# ---------------------------------------------------------------------------------------
class TankLook:
    def __init__(self, level, hull_len, hull_h, turret_w, turret_h, guns, gun_len, plates, mg=False, pods=False,
                 boxy=False):
        self.level = level
        self.hull_len = hull_len   # along the ground
        self.hull_h = hull_h
        self.turret_w = turret_w
        self.turret_h = turret_h
        self.guns = guns           # barrels seen one above another
        self.gun_len = gun_len
        self.plates = plates       # rows of side armour
        self.mg = mg
        self.pods = pods
        self.boxy = boxy


# Mirrors the tank models of gen_player_tank.py: more barrels, a bigger turret, extra plates.
TANK_LOOKS = [
    TankLook(1, 140, 26, 56, 28, 1, 52, 0),
    TankLook(2, 156, 28, 64, 32, 1, 70, 1),
    TankLook(3, 172, 30, 76, 34, 2, 72, 2, boxy=True),
    TankLook(4, 186, 32, 84, 36, 3, 78, 3, mg=True, boxy=True),
    TankLook(5, 198, 34, 90, 38, 2, 86, 3, mg=True, pods=True, boxy=True),
]


def tank_picture(t):
    w, h = 256, 192
    ground = 168
    cx = 112                      # a little left of centre: the barrels reach to the right
    x0, x1 = cx - t.hull_len / 2, cx + t.hull_len / 2
    track_top = ground - 38
    shapes = [poly(ellipse((cx + 8, ground + 4), t.hull_len * 0.6, 9), fill="#00000040")]
    # tracks with road wheels
    shapes.append(box((x0 - 4, track_top), (x1 + 4, ground), 19, fill=TRACK, outline=INK, width=5))
    wheels = 4 + (t.level >= 3)
    for i in range(wheels):
        wx = x0 + 16 + i * (t.hull_len - 32) / (wheels - 1)
        shapes += [circle((wx, ground - 18), 13, fill=STEEL, outline=INK, width=3),
                   circle((wx, ground - 18), 5, fill=TRIM)]
    # hull: a sloped nose on the right
    hull_top = track_top - t.hull_h
    hull = [(x0 + 2, track_top + 4), (x0 + 8, hull_top), (x1 - 34, hull_top), (x1 + 6, hull_top + t.hull_h * 0.55),
            (x1 + 6, track_top + 4)]
    shapes.append(poly(hull, outline=INK, width=5, gradient=grad(TEAM_LIGHT, TEAM_DARK, hull_top, track_top)))
    shapes.append(line([(x0 + 10, hull_top + 7), (x1 - 36, hull_top + 7)], 5, TRIM))
    shapes.append(box((x0 - 2, hull_top + 6), (x0 + 12, hull_top + 20), 3, fill=GUN, outline=INK, width=3))  # exhaust
    # side armour, one more row per level
    for i in range(t.plates):
        y = track_top - 3 + i * 7
        shapes.append(box((x0 + 6 + i * 6, y), (x1 - 8 - i * 10, y + 9), 3.5, fill=TEAM_DARK, outline=INK, width=3))
        for k in range(3):
            rx = x0 + 24 + i * 6 + k * (t.hull_len - 60 - i * 16) / 2
            shapes.append(circle((rx, y + 4.5), 2, fill="#9ab8e0"))
    if t.level >= 4:
        shapes.append(poly([(x1 - 22, hull_top + 2), (x1 - 6, hull_top + 2), (x1 + 12, hull_top + t.hull_h * 0.5),
                            (x1 + 4, hull_top + t.hull_h * 0.62)], fill=TRIM, outline=INK, width=3))
    # turret
    tcx = cx - 6
    t_bot = hull_top + 2
    t_top = t_bot - t.turret_h
    gun_y0 = t_top + t.turret_h * 0.45
    barrels = []
    for g in range(t.guns):
        gy = gun_y0 + (g - (t.guns - 1) / 2) * (12 if t.guns < 3 else 10)
        gx0 = tcx + t.turret_w * 0.35
        gx1 = gx0 + t.gun_len
        r = 5 + (t.level >= 3)
        barrels.append(box((gx0, gy - r), (gx1, gy + r), 3, fill=GUN if g == 0 else "#2a3038", outline=INK, width=3))
        if t.level >= 2:
            barrels.append(box((gx1 - 12, gy - r - 3), (gx1 + 2, gy + r + 3), 3, fill=STEEL, outline=INK, width=3))
    shapes += barrels[::-1]
    if t.boxy:
        body = [(tcx - t.turret_w / 2, t_bot), (tcx - t.turret_w / 2 + 6, t_top), (tcx + t.turret_w / 2 - 14, t_top),
                (tcx + t.turret_w / 2, t_top + t.turret_h * 0.45), (tcx + t.turret_w / 2 - 4, t_bot)]
    else:
        body = arc((tcx, t_bot), t.turret_w / 2, t.turret_h, 180, 360, 18)
    shapes.append(poly(body, outline=INK, width=5, gradient=grad(TEAM_LIGHT, TEAM, t_top, t_bot)))
    shapes.append(line([(tcx - t.turret_w / 2 + 8, t_top + 8), (tcx + t.turret_w / 2 - 18, t_top + 8)], 3, "#ffffff60"))
    shapes.append(box((tcx - t.turret_w / 2 + 2, t_bot - 7), (tcx + t.turret_w / 2 - 4, t_bot), 2, fill=TRIM,
                      outline=INK, width=2))
    # hatch with the commander's helmet peeking out
    shapes.append(poly(arc((tcx - 8, t_top + 2), 11, 11, 180, 360, 10), fill="#3f7a3a", outline=INK, width=3))
    shapes.append(box((tcx - 24, t_top - 1), (tcx + 8, t_top + 4), 2, fill=TEAM_DARK, outline=INK, width=2))
    if t.mg:
        shapes += [box((tcx + 8, t_top - 10), (tcx + 18, t_top + 1), 2, fill=STEEL, outline=INK, width=2),
                   box((tcx + 14, t_top - 8), (tcx + 44, t_top - 4), 1.5, fill=GUN, outline=INK, width=2)]
    if t.pods:
        # a missile pod on the turret's flank, two noses peeking out at its front
        px, py = tcx - t.turret_w / 2 - 4, t_top + 6
        for k in range(2):
            my = py + 6 + k * 10
            shapes.append(poly([(px + 40, my - 4), (px + 48, my), (px + 40, my + 4)], fill="#ff5a36", outline=INK,
                               width=2))
        shapes.append(box((px, py), (px + 42, py + 24), 4, fill=STEEL, outline=INK, width=4))
        shapes.append(line([(px + 6, py + 12), (px + 36, py + 12)], 2, "#2a3038"))
        shapes.append(line([(tcx - 20, t_top - 2), (tcx - 30, t_top - 38)], 3, INK))  # antenna
        shapes.append(poly([(tcx - 30, t_top - 38), (tcx - 14, t_top - 33), (tcx - 29, t_top - 28)], fill=TRIM,
                           outline=INK, width=2))
    # stars of the level along the bottom so the level reads at a glance
    for i in range(t.level):
        sx = w / 2 + (i - (t.level - 1) / 2) * 22
        shapes.append(poly(star_points((sx, 182), 9, 4), fill="#ffd23a", outline="#7a4400", width=2))
    return shapes, (w, h)


def write_tanks():
    for t in TANK_LOOKS:
        shapes, size = tank_picture(t)
        write_sprite(f"Sprites/Tanks/Tank_Level_{t.level}",
                     f"The player's tank at level {t.level}, from the side (tank screen).", size, shapes)


# ---------------------------------------------------------------------------------------
# Boxes split at the lid, and the opening
# ---------------------------------------------------------------------------------------
BOX_KINDS = ["Normal", "Special", "Legend"]
LID_LINE = 58  # where the lid meets the chest in the box icons


def split_box(kind):
    """Cuts Icon_Box_{kind} at the lid line: the crown, the clasp and the bands' upper ends go with the lid."""
    src = json.loads((RES / f"Sprites/Icons/Icon_Box_{kind}.sprite").read_text())
    base, lid = [], []
    for s in src["shapes"]:
        if s["type"] == "circle":
            lo, hi = s["center"][1] - s["radius"], s["center"][1] + s["radius"]
        else:
            ys = [p[1] for p in s.get("points", [])] or [s[k][1] for k in ("min", "max") if k in s]
            lo, hi = min(ys), max(ys)
        if s["type"] == "roundRect" and lo < LID_LINE < hi and hi - lo > 60:
            # a band: its top goes on the lid, its bottom on the chest
            top = json.loads(json.dumps(s))
            top["max"] = [s["max"][0], LID_LINE]
            bot = json.loads(json.dumps(s))
            bot["min"] = [s["min"][0], LID_LINE]
            lid.append(top)
            base.append(bot)
        elif s["type"] != "line" and (hi <= LID_LINE + 1 or (lo < LID_LINE and hi - lo < 40)):
            # the crown, and the clasp over the seam: the clasp springs open with the lid
            lid.append(s)
        else:
            base.append(s)
    # the lid is drawn after the chest: its bands sit over the crown, so order them after it
    lid.sort(key=lambda s: 0 if s["type"] == "polygon" else 1)
    return src.get("_comment", kind), base, lid


def write_box_parts():
    for kind in BOX_KINDS:
        comment, base, lid = split_box(kind)
        write_sprite(f"Sprites/Icons/Icon_Box_{kind}_Base", f"{comment} Chest without its lid (box opening).",
                     (128, 128), base)
        write_sprite(f"Sprites/Icons/Icon_Box_{kind}_Lid", f"{comment} Its lid alone (box opening).", (128, 128), lid)
        write_alias(f"Images/UIIcon/Box_{kind}_Base", f"Sprites/Icons/Icon_Box_{kind}_Base")
        write_alias(f"Images/UIIcon/Box_{kind}_Lid", f"Sprites/Icons/Icon_Box_{kind}_Lid")
    rays = []
    for i in range(12):
        a0, a1 = i * 30 - 6, i * 30 + 6
        rays.append(poly([(128, 128)] + arc((128, 128), 124, 124, a0, a1, 3), fill="#fff3a060"))
    write_sprite("Sprites/Boxes/Box_Rays", "Sun rays behind an opened box.", (256, 256), rays)
    write_sprite("Sprites/Boxes/Box_Glow", "Soft glow of an opened box: rings fading outwards.", (256, 256),
                 [circle((128, 128), 124 - i * 20, fill=f"#fff6c0{0x18 + i * 0x10:02x}") for i in range(6)])
    write_sprite("Sprites/Boxes/Box_Spark", "A four-pointed spark flying out of an opened box.", (64, 64),
                 [poly(star_points((32, 32), 30, 7, 4), fill="#fffbe0", outline="#ffb020", width=3)])


BOX_SIZE = 300
LID_Y = 0  # the lid sprite covers the whole box square, like the chest: both sit at the centre


def box_open_clip():
    """Shake, squash, the lid pops off, a flash, sparks and rays: 1.3 s, held at the end."""
    shake = [[0, 0, 0, 0]]
    t = 0.05
    for i, a in enumerate([-5, 5, -7, 7, -9, 9, -11, 11]):
        shake.append([round(t, 3), 0, 0, a])
        t += 0.075 - i * 0.004
    shake.append([0.62, 0, 0, 0])
    pop = 0.7
    curves = [
        {"path": "Box", "property": "rotation", "keys": shake},
        {"path": "Box", "property": "scale", "keys": [[0, 1, 1, 1], [0.58, 1, 1, 1], [0.66, 1.12, 0.82, 1],
                                                       [0.78, 0.94, 1.1, 1], [0.9, 1, 1, 1]]},
        {"path": "Box/Lid", "property": "position", "keys": [[0, 0, LID_Y, 0], [pop, 0, LID_Y, 0],
                                                              [pop + 0.3, 70, LID_Y + 260, 0]]},
        {"path": "Box/Lid", "property": "rotation", "keys": [[0, 0, 0, 0], [pop, 0, 0, 0], [pop + 0.3, 0, 0, -50]]},
        {"path": "Box/Lid", "property": "active", "keys": [[0, 1], [pop + 0.3, 0]]},
        {"path": "Flash", "property": "active", "keys": [[0, 0], [pop, 1], [pop + 0.16, 0]]},
        {"path": "Flash", "property": "scale", "keys": [[0, 0.3], [pop, 0.3], [pop + 0.16, 1.5]]},
        {"path": "Rays", "property": "active", "keys": [[0, 0], [pop, 1]]},
        {"path": "Rays", "property": "scale", "keys": [[0, 0.1], [pop, 0.1], [pop + 0.25, 1.25], [pop + 0.4, 1.1]]},
        {"path": "Rays", "property": "rotation", "keys": [[0, 0, 0, 0], [pop, 0, 0, 0], [1.3, 0, 0, 40]]},
        {"path": "Glow", "property": "active", "keys": [[0, 0], [pop, 1]]},
        {"path": "Glow", "property": "scale", "keys": [[0, 0.2], [pop, 0.2], [pop + 0.3, 1.0]]},
    ]
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        far = 200 + 40 * (i % 2)
        path = f"Sparks/Spark_{i}"
        curves += [
            {"path": path, "property": "position", "keys": [[0, 0, 30, 0], [pop, 0, 30, 0],
                                                            [pop + 0.35, round(far * math.cos(a), 1),
                                                             round(30 + far * math.sin(a), 1), 0]]},
            {"path": path, "property": "scale", "keys": [[0, 0.4], [pop, 0.4], [pop + 0.15, 1.2], [pop + 0.4, 0.5]]},
            {"path": path, "property": "active", "keys": [[0, 0], [pop, 1], [pop + 0.42, 0]]},
        ]
    return {"name": "UI_BoxOpen_01", "wrapMode": "ClampForever", "length": 1.3, "curves": curves}


def box_open(kind="Normal"):
    sparks = [rect(f"Spark_{i}", [0, 30], [64, 64], components=[image("#ffffff", "Sprites/Boxes/Box_Spark")],
                   active=False) for i in range(8)]
    return {
        "_comment": "The soldier box of the box result popup, written by tools/gen_crew_art.py: it shakes, its lid "
                    "pops off and it bursts (clip \"UI_BoxOpen_01\", played on show and held at the end). Box/Base "
                    "and Box/Lid take the box's sprites (Images/UIIcon/{BoxImage}_Base and _Lid).",
        "name": "UI_BoxOpen",
        "components": [
            {"type": "RectTransform", "sizeDelta": [BOX_SIZE, BOX_SIZE]},
            {"type": "Animation", "clips": [box_open_clip()], "clip": "UI_BoxOpen_01", "playAutomatically": True},
        ],
        "children": [
            rect("Glow", [0, 0], [560, 560], components=[image("#ffffff", "Sprites/Boxes/Box_Glow")], active=False),
            rect("Rays", [0, 0], [620, 620], components=[image("#ffffff", "Sprites/Boxes/Box_Rays")], active=False),
            # the flash sits behind the chest, so the lid is seen flying off through it
            rect("Flash", [0, 0], [420, 420], components=[image("#fff6d890", "Sprites/UI/Circle")], active=False),
            rect("Box", [0, 0], [BOX_SIZE, BOX_SIZE], children=[
                rect("Base", [0, 0], [BOX_SIZE, BOX_SIZE],
                     components=[image("#ffffff", f"Images/UIIcon/Box_{kind}_Base")]),
                rect("Lid", [0, LID_Y], [BOX_SIZE, BOX_SIZE],
                     components=[image("#ffffff", f"Images/UIIcon/Box_{kind}_Lid")]),
            ]),
            rect("Sparks", [0, 0], [10, 10], children=sparks),
        ],
    }


# ---------------------------------------------------------------------------------------
# The drone: a small quad-rotor gun pod, and its shot
# ---------------------------------------------------------------------------------------
DRONE_HOVER = 0.0     # the model's rest height over its follow point (the follow point is already raised)
DRONE_FIRE_AT = 0.08  # the shot leaves the barrels this far into the fire clip


def drone_behaviour_registered():
    """The drone's own component is written onto the model once the game knows it, so the model
    loads on a tree without it (the content check refuses unknown component types)."""
    for src in GAME.rglob("*.cpp"):
        if 'Register<PlayerDrone>("PlayerDrone")' in src.read_text(errors="ignore"):
            return True
    return False


def drone_model():
    arms, rotors = [], []
    for i, (x, z) in enumerate([(0.34, 0.34), (-0.34, 0.34), (0.34, -0.34), (-0.34, -0.34)]):
        arms.append(part(f"Arm_{i}", "box", [x / 2, 0.1, z / 2], [0.06, 0.05, 0.5], STEEL,
                         rot=[0, 45 if x * z > 0 else -45, 0]))
        rotors.append(empty(f"Rotor_{i}", [x, 0.18, z], children=[
            part("Hub", "cylinder", [0, 0, 0], [0.1, 0.05, 0.1], GUN),
            part("Blade", "box", [0, 0.05, 0], [0.42, 0.015, 0.06], "#e8eef4", shadows=False),
            part("Disc", "cylinder", [0, 0.05, 0], [0.42, 0.005, 0.42], "#bfe8ff50", shadows=False),
        ]))
    muzzles, flashes, barrels, recoil_curves, flash_curves = [], [], [], [], []
    for side, x in (("A", -0.13), ("B", 0.13)):
        rest = [x, -0.12, 0.32]
        barrels.append(part(f"Barrel{side}", "cylinder", rest, [0.08, 0.16, 0.08], GUN, rot=[90, 0, 0]))
        muzzles.append(empty(f"Muzzle{side}", [x, -0.12, 0.52]))
        flashes.append(part(f"Flash{side}", "sphere", [x, -0.12, 0.58], [0.2, 0.2, 0.28], "#fff0a0", emissive=1.0,
                            active=False, shadows=False))
        recoil_curves.append({"path": f"Body/Barrel{side}", "property": "position",
                              "keys": [[0, *rest], [DRONE_FIRE_AT, rest[0], rest[1], rest[2] - 0.1],
                                       [0.3, *rest]]})
        flash_curves.append({"path": f"Body/Flash{side}", "property": "active",
                             "keys": [[0, 0], [DRONE_FIRE_AT, 1], [DRONE_FIRE_AT + 0.07, 0]]})
    body = empty("Body", [0, DRONE_HOVER, 0], children=[
        part("Pod", "sphere", [0, 0, 0], [0.48, 0.32, 0.58], TEAM),
        part("Belly", "box", [0, -0.1, 0.05], [0.3, 0.12, 0.36], TEAM_DARK),
        part("Stripe", "box", [0, 0.12, 0], [0.1, 0.05, 0.4], TRIM, shadows=False),
        part("Eye", "sphere", [0, 0.02, 0.28], [0.16, 0.12, 0.1], "#ff5a36", emissive=0.8, shadows=False),
        part("Skid", "box", [0, -0.22, 0], [0.4, 0.03, 0.05], GUN),
    ] + arms + rotors + barrels + muzzles + flashes)
    spin = [{"path": f"Body/Rotor_{i}", "property": "rotation",
             "keys": [[0, 0, 0, 0], [0.5, 0, 720 if i % 2 == 0 else -720, 0]]} for i in range(4)]
    idle = {"name": "Drone_1_Idle", "wrapMode": "Loop", "length": 1.0, "curves": [
        {"path": "Body", "property": "position",
         "keys": [[0, 0, DRONE_HOVER, 0], [0.5, 0, DRONE_HOVER + 0.12, 0], [1.0, 0, DRONE_HOVER, 0]]},
        {"path": "Body", "property": "rotation", "keys": [[0, 0, 0, 0], [0.25, 0, 0, 3], [0.75, 0, 0, -3],
                                                          [1.0, 0, 0, 0]]},
    ] + [{"path": c["path"], "property": "rotation", "keys": [[0, 0, 0, 0], [1.0, 0, c["keys"][1][2] * 2, 0]]}
         for c in spin]}
    fire = {"name": "Drone_1_Fire", "wrapMode": "Once", "length": 0.4, "curves": [
        # the pod kicks back and tips its nose up at the shot, then settles
        {"path": "Body", "property": "position",
         "keys": [[0, 0, DRONE_HOVER, 0], [DRONE_FIRE_AT, 0, DRONE_HOVER + 0.03, -0.14], [0.4, 0, DRONE_HOVER, 0]]},
        {"path": "Body", "property": "rotation",
         "keys": [[0, 0, 0, 0], [DRONE_FIRE_AT, -10, 0, 0], [0.4, 0, 0, 0]]},
    ] + recoil_curves + flash_curves + [
        {"path": c["path"], "property": "rotation", "keys": [[0, 0, 0, 0], [0.4, 0, c["keys"][1][2] * 0.8, 0]]}
        for c in spin],
        "events": [{"time": DRONE_FIRE_AT, "function": "EndEvent", "arg": "Fire"}]}
    components = [
        {"type": "Animation", "clips": [idle, fire], "clip": "Drone_1_Idle", "playAutomatically": True},
        {"type": "AniEvent"},
    ]
    if drone_behaviour_registered():
        components.append({"type": "PlayerDrone", "bullet": "Prefab/Bullet/Drone_1_Bullet", "fireSpeed": 1.2,
                           "lerpMoveTime": 0.08, "tr_FireList": ["Body/MuzzleA"], "tr_FireListB": ["Body/MuzzleB"],
                           "currentFireForce": 22})
    return {
        "_comment": "The player's drone, written by tools/gen_crew_art.py: a blue gun pod on four rotors that bobs "
                    "while it hovers (\"Drone_1_Idle\") and kicks back when its twin barrels fire (\"Drone_1_Fire\", "
                    "whose \"Fire\" event sends the shots from Body/MuzzleA and Body/MuzzleB). Faces +Z.",
        # no "Drone" tag: that tag marks the follow point on the tank, which the player looks up by it
        "name": "Drone_1",
        "components": components,
        "children": [body],
    }


def drone_bullet():
    return {
        "_comment": "The drone's shot, written by tools/gen_crew_art.py: a small yellow-orange bolt, lighter than "
                    "the tank's shell so the two read apart.",
        "name": "Drone_1_Bullet",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 0.05},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.25},
            {"type": "Bullet", "m_MaxLifeTime": 1.5, "m_ExplosionRadius": 0.8, "m_ExplosionParticles": "Burst"},
            {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.2},
        ],
        "children": [
            part("Core", "sphere", [0, 0, 0], [0.18, 0.18, 0.34], "#fffbe0", emissive=1.0, shadows=False),
            part("Glow", "sphere", [0, 0, -0.14], [0.28, 0.28, 0.6], "#ffb34790", emissive=1.0, shadows=False),
            {"name": "Burst", "active": False, "components": [
                {"type": "ParticleSystem", "duration": 0.4, "looping": False, "playOnAwake": False,
                 "startLifetime": [0.15, 0.3], "startSpeed": [1.5, 4], "startSize": [0.15, 0.35],
                 "startColor": ["#fff3a0", "#ff9a2a"], "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}],
                 "shape": "Sphere", "radius": 0.1, "sizeOverLifetime": [[0, 1], [1, 0.2]],
                 "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sortingOrder": 1}]},
        ],
    }


# ---------------------------------------------------------------------------------------
# A screen with all of it, to judge the pictures side by side
# ---------------------------------------------------------------------------------------
def cell(name, pos, size, sprite, label=None, under=None):
    kids = []
    if under:
        kids.append(rect("Card", [0, 0], size, components=[image("#ffffff", under)]))
        kids.append(rect("Pic", [0, 4], [size[0] - 44, size[1] - 44], components=[image("#ffffff", sprite)]))
    else:
        kids.append(rect("Pic", [0, 0], size, components=[image("#ffffff", sprite)]))
    if label:
        kids.append(rect("Label", [0, -size[1] / 2 - 20], [size[0] + 40, 36], components=[text(label, 24)]))
    return rect(name, pos, [size[0], size[1]], children=kids)


def crew_art_scene():
    rows = []
    grades = list(GRADE_COLOURS)
    for i, kind in enumerate(SOLDIER_TYPES):
        x = -425 + i * 170
        rows.append(cell(f"Portrait_{kind}", [x, 760], [150, 150], f"Sprites/Soldiers/Soldier_{kind}",
                         label=kind, under=f"Sprites/Soldiers/Frame_{grades[i % 4]}"))
        rows.append(cell(f"Small_{kind}", [x, 600], [96, 96], f"Sprites/Soldiers/Soldier_{kind}_Small"))
    for i, grade in enumerate(grades):
        rows.append(cell(f"Frame_{grade}", [-390 + i * 260, 420], [200, 200], "Sprites/Soldiers/Soldier_Gunner",
                         label=grade, under=f"Sprites/Soldiers/Frame_{grade}"))
    for i, slot in enumerate(["Slot_Frame", "Slot_Locked", "Slot_Drone"]):
        rows.append(cell(slot, [-300 + i * 300, 200], [180, 180], f"Sprites/Soldiers/{slot}", label=slot))
    for n in range(1, TANK_LEVELS + 1):
        x = -360 + ((n - 1) % 3) * 360
        y = -30 - ((n - 1) // 3) * 250
        rows.append(cell(f"Tank_{n}", [x, y], [320, 240], f"Sprites/Tanks/Tank_Level_{n}", label=f"Tank Lv.{n}"))
    # The box opening plays once when the screen starts; it rests opened, lid gone, rays turning.
    rows.append(rect("BoxOpenHolder", [330, -560], [300, 300], children=[
        {"name": "BoxOpen", "template": "Prefab/UI/Box/UI_BoxOpen"}]))
    canvas = {
        "name": "CrewArtCanvas",
        "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
            {"type": "Canvas", "sortingOrder": 0},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0},
        ],
        # no backdrop: the drone flies in the open space at the bottom left
        "children": rows,
    }
    return {
        "_comment": "The crew pictures, the box opening and the drone on one screen (tankyard --scene crew_art), "
                    "written by tools/gen_crew_art.py.",
        "name": "CrewArt",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -10], "rotation": [25, 0, 0],
             "components": [{"type": "Camera", "backgroundColor": "#141d2b"}]},
            {"name": "Sun", "rotation": [52, -38, 0], "components": [
                {"type": "Light", "color": "#fff0d2", "intensity": 1.05, "ambientColor": "#66789c"}]},
            {"name": "Drone", "template": "Prefab/Player/Drone_1", "position": [-1.0, 0.4, -5.2], "rotation": [0, 200, 0]},
            canvas,
        ],
    }


def main():
    write_portraits()
    write_frames()
    write_slots()
    write_tanks()
    write_box_parts()
    write_template(RES / "Prefab/UI/Box/UI_BoxOpen.json", box_open())
    write_template(RES / "Prefab/Player/Drone_1.json", drone_model())
    write_template(RES / "Prefab/Bullet/Drone_1_Bullet.json", drone_bullet())
    write_template(RES / "Scenes/crew_art.json", crew_art_scene())


if __name__ == "__main__":
    sys.exit(main())
