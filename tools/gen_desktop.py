#!/usr/bin/env python3
"""The game's face on the desktop, written by this generator: the menu entry template
(assets/Desktop/tankyard.desktop.in; cmake --install fills in the program's path) and the
icon (assets/Desktop/tankyard.svg), a chunky green toy tank on a rounded sand tile.
Run again after a change: python3 tools/gen_desktop.py
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "assets" / "Desktop"

DESKTOP = """[Desktop Entry]
Type=Application
Name=Tankyard
GenericName=Tank action game
Comment=Drive a small tank, auto-fire at everything in range, grow your yard
Exec=@TANK_EXEC@
Icon=tankyard
Terminal=false
Categories=Game;ActionGame;
Keywords=tank;shooter;action;
"""

OUTLINE = "#1d2420"


def icon():
    """A 256 x 256 icon: tile, tracks, hull, turret and barrel, each with a thick outline so
    it reads at 32 pixels as well."""
    parts = [
        '<rect x="8" y="8" width="240" height="240" rx="48" fill="#f2d49b" stroke="#b98f4e" stroke-width="8"/>',
        # tracks
        f'<rect x="36" y="150" width="184" height="56" rx="28" fill="#4a4f4c" stroke="{OUTLINE}" stroke-width="8"/>',
        *[f'<circle cx="{x}" cy="178" r="12" fill="#8c928e" stroke="{OUTLINE}" stroke-width="5"/>' for x in (66, 102, 138, 174)],
        # hull
        f'<path d="M48 152 L72 118 H184 L208 152 Z" fill="#4fbf5a" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
        # barrel and turret
        f'<rect x="124" y="84" width="104" height="20" rx="8" fill="#3d9947" stroke="{OUTLINE}" stroke-width="7"/>',
        f'<path d="M84 120 Q84 70 128 70 Q172 70 172 120 Z" fill="#5fd46b" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>',
        '<circle cx="112" cy="96" r="8" fill="#ffffff" opacity="0.7"/>',
    ]
    body = "\n  ".join(parts)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  {body}\n</svg>\n')


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in (("tankyard.desktop.in", DESKTOP), ("tankyard.svg", icon())):
        path = OUT / name
        path.write_text(text)
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
