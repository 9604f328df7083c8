"""Building blocks shared by the content generators (gen_*.py): scene nodes made of
primitive meshes, UI nodes with their rect, text and image, and writing a template file.

A generator imports what it needs:
    from content_gen import empty, part, write_template
Keys are written in a fixed order and optional ones only when set, so a generator run
again on an unchanged layout writes the same bytes.
"""
import json


# ---------------------------------------------------------------------------------------
# Scene nodes
# ---------------------------------------------------------------------------------------
def part(name, mesh, pos, scale, color, rot=None, emissive=None, active=True, shadows=True, children=None,
         components=None, flat=False):
    """A node drawn as one primitive mesh (see MeshRenderer), with any further components.
    flat: one colour lit as a face turned to the sky (thin things lying on the ground)."""
    mr = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if emissive is not None:
        mr["emissive"] = emissive
    if not shadows:
        mr["castShadows"] = False
    if flat:
        mr["flat"] = True
    node = {"name": name, "position": pos, "scale": scale, "components": [mr] + (components or [])}
    if rot:
        node["rotation"] = rot
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def empty(name, pos, children=None, components=None, rot=None, active=True, tag=None, layer=None):
    """A node without a mesh: a pivot, a mount point, a holder of components."""
    node = {"name": name, "position": pos}
    if rot:
        node["rotation"] = rot
    if tag:
        node["tag"] = tag
    if layer is not None:
        node["layer"] = layer
    if not active:
        node["active"] = False
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


# ---------------------------------------------------------------------------------------
# UI nodes (sizes in the portrait reference resolution, 1080 x 1920)
# ---------------------------------------------------------------------------------------
STRETCH = [[0, 0], [1, 1]]
OUTLINE = "#14161c"  # the dark outline of the play HUD's texts


def rect(name, pos, size, components=None, children=None, active=True, anchor=None, pivot=None):
    """A UI node: its RectTransform first, then the other components (a text given a
    keyword brings its UILocalizeText along)."""
    rt = {"type": "RectTransform", "anchoredPosition": pos, "sizeDelta": size}
    components = localized(components)
    if anchor:
        rt["anchorMin"], rt["anchorMax"] = anchor
    if pivot:
        rt["pivot"] = pivot
    node = {"name": name, "components": [rt] + (components or [])}
    if not active:
        node["active"] = False
    if children:
        node["children"] = children
    return node


def text(value, size, color="#ffffff", align="MiddleCenter", outline=4, outline_color=OUTLINE, keyword=None):
    """Bold, unwrapped, outlined text: readable over the world at any zoom.
    keyword: the row of the translation table (LocalString/Strings) that replaces `value`
    in the player's language; only for texts the game's code never rewrites."""
    t = {"type": "Text", "text": value, "fontSize": size, "bold": True, "color": color, "alignment": align,
         "wrap": False, "outline": True, "outlineColor": outline_color, "outlineWidth": outline}
    if keyword:
        t[KEYWORD] = keyword
    return t


KEYWORD = "__keyword"  # carried by a text until its node is made


def localized(components):
    """The components with a UILocalizeText after each text that names a keyword."""
    if not components:
        return components
    out = []
    for c in components:
        if isinstance(c, dict) and KEYWORD in c:
            c = dict(c)
            keyword = c.pop(KEYWORD)
            out += [c, {"type": "UILocalizeText", "keyword": keyword}]
        else:
            out.append(c)
    return out


def image(color, sprite=None, sliced=False, raycast=False):
    """An image, plain or a sprite (nine-sliced when `sliced`); it takes touches only when `raycast`."""
    img = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if sliced:
        img["imageType"] = "Sliced"
    return img


# ---------------------------------------------------------------------------------------
# Files
# ---------------------------------------------------------------------------------------
def write_template(path, doc):
    """Writes one template file (one space of indent, a newline at the end) and says so."""
    out = json.dumps(doc, indent=1) + "\n"
    if KEYWORD in out:
        raise ValueError(f"{path}: a text with a keyword outside rect(): its UILocalizeText would be lost")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(out)
    print(f"wrote {path}")
