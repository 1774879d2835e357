"""Buttons: base, image and icon buttons, each normal, focussable (focused once
tapped) and grayed out; pressed shows while a finger holds one. Under each button a
text field shows its pressed count, a data-pool entry. The count needs no code: the
button and the two composites around it each carry a conditional behaviour that
raises the count by one from its own value, so the click, which goes on from the
button to its ancestors, counts up to three. A grayed button takes no click, so its
count stays."""
from common import (GRAY, LABEL, ORANGE, SMALL, TEXT, add_entry, add_image, base_button, canvas, dialog, icon_button,
                    image_button, label, page, set_pool, when_pool)
from resource_kit import composite

ROOT = 1100
KINDS = ["Base button", "Image button", "Icon button"]
STATES = ["Normal", "Focussable", "Grayed"]
LEVELS = 3


def cell(row, col):
    """The button rectangle of a kind (row) and state (column)."""
    return 220 + 195 * col, 96 + 120 * row, 180, 56


def star(colour):
    img, d = canvas(40, 40)
    d.polygon([(20, 2), (25, 15), (38, 15), (27, 24), (31, 37), (20, 29), (9, 37), (13, 24), (2, 15), (15, 15)],
              fill=colour, outline=(30, 34, 44))
    return img


def build():
    icon = (add_image("star.png", star(ORANGE)), add_image("star_grayed.png", star(GRAY)))
    items = []
    for col, state in enumerate(STATES):
        items.append(label(cell(0, col)[0], 62, 180, 28, state, font_id=LABEL, halign=1))
    for row, kind in enumerate(KINDS):
        items.append(label(20, cell(row, 0)[1], 190, 56, kind, font_id=LABEL))
        for col in range(3):
            x, y, w, h = cell(row, col)
            oid = ROOT + 10 * (row + 1) + col
            count = oid + 5
            entry = add_entry(0, count)
            step = when_pool(entry, 0, set_pool(entry, 1))
            grayed, focussable = col == 2, col == 1
            if row == 0:
                button = base_button(0, 0, w, h, oid, KINDS[row].split()[0], step, grayed, focussable)
            elif row == 1:
                button = image_button(0, 0, w, h, oid, "Image", step, grayed, focussable=focussable)
            else:
                button = icon_button(0, 0, w, h, oid, icon, step, grayed, focussable)
            for level in range(1, LEVELS):
                button = composite(x if level == LEVELS - 1 else 0, y if level == LEVELS - 1 else 0, w, h, 0,
                                   [button], when_pool(entry, level, set_pool(entry, level + 1)))
            items.append(button)
            items.append(label(x, y + 60, w, 26, "0", font_id=SMALL, halign=1, oid=count, colour=TEXT))
    dialog("Buttons", page(ROOT, "Buttons", items))
