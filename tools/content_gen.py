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
    """A UI node: its RectTransform first, then the other components."""
    rt = {"type": "RectTransform", "anchoredPosition": pos, "sizeDelta": size}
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


def text(value, size, color="#ffffff", align="MiddleCenter", outline=4, outline_color=OUTLINE):
    """Bold, unwrapped, outlined text: readable over the world at any zoom."""
    return {"type": "Text", "text": value, "fontSize": size, "bold": True, "color": color, "alignment": align,
            "wrap": False, "outline": True, "outlineColor": outline_color, "outlineWidth": outline}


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
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")
    print(f"wrote {path}")
