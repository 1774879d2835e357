"""Geometry: the shapes 0 to 7 (two diagonals, a vertical and a horizontal line, an
ellipse, a rectangle, an arc and a ring) outlined at thicknesses 1, 3 and 5 in the
border colour, and filled in the fill colour with a border in the other slot."""
from common import BLUE, NAVY, ORANGE, RED, SMALL, TEAL, argb, dialog, geometry, label, page

ROOT = 1300
SHAPES = ["line \\", "line /", "upright", "level", "ellipse", "rect", "arc", "ring"]
ROWS = [("1 px", 1, False), ("3 px", 3, False), ("5 px", 5, False), ("filled", 3, True)]


def build():
    items = []
    for n, name in enumerate(SHAPES):
        items.append(label(110 + 85 * n, 62, 80, 22, "%d %s" % (n, name), font_id=SMALL, halign=1))
    for r, (caption, thickness, filled) in enumerate(ROWS):
        y = 90 + 92 * r
        items.append(label(16, y, 90, 80, caption))
        for n in range(len(SHAPES)):
            # Lines draw in the fill slot, outlines in the border slot.
            fill = argb(ORANGE) if filled else argb(TEAL if n < 4 else RED)
            border = argb(NAVY) if filled else argb(BLUE)
            items.append(geometry(115 + 85 * n, y, 70, 80, n, thickness, border, fill, filled, start=30.0,
                                  end=300.0, ring=14.0))
    dialog("Geometry", page(ROOT, "Geometry", items))
