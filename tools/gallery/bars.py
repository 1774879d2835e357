"""Bars and sliders: base sliders in the three scroll modes (none, jump to the tap,
page toward it), horizontal and vertical, an image slider of each orientation and a
grayed one; each bound to a data-pool entry that a text field beside it shows; a
button to the second page."""
from common import (BLUE, GRAY, NAVY, ORANGE, SKY, SMALL, WHITE, add_entry, add_image,
                    canvas, click, dialog, image_button, label, page, slider, to_page)

ROOT = 1400
# (caption, initial value, scroll mode, image slider, grayed)
HORIZONTAL = [("mode 0: none", 20, 0, False, False), ("mode 1: jump", 40, 1, False, False),
              ("mode 2: page", 60, 2, False, False), ("image slider", 50, 1, True, False),
              ("grayed", 30, 1, False, True)]
VERTICAL = [("0", 30, 0, False), ("1", 50, 1, False), ("2", 70, 2, False), ("img", 50, 1, True)]


def track(w, h, colour, outline):
    img, d = canvas(w, h)
    if w > h:
        d.rounded_rectangle((0, h // 2 - 6, w - 1, h // 2 + 5), radius=6, fill=colour, outline=outline, width=2)
    else:
        d.rounded_rectangle((w // 2 - 6, 0, w // 2 + 5, h - 1), radius=6, fill=colour, outline=outline, width=2)
    return img


def knob(w, h, fill, outline=WHITE):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=8, fill=fill, outline=outline, width=3)
    return img


def build():
    flat = (add_image("track_h.png", track(300, 40, SKY, NAVY)), add_image("knob_h.png", knob(28, 40, BLUE)),
            add_image("knob_h_pressed.png", knob(28, 40, ORANGE)), add_image("knob_h_grayed.png", knob(28, 40, GRAY)))
    upright = (add_image("track_v.png", track(40, 250, SKY, NAVY)), add_image("knob_v.png", knob(40, 28, BLUE)),
               add_image("knob_v_pressed.png", knob(40, 28, ORANGE)),
               add_image("knob_v_grayed.png", knob(40, 28, GRAY)))
    items = []
    for n, (caption, value, mode, images, grayed) in enumerate(HORIZONTAL):
        y = 76 + 64 * n
        oid = ROOT + 10 + n
        items.append(label(20, y, 170, 40, caption))
        items.append(slider(190, y, 300, 40, oid, value, mode=mode, images=flat if images else None, grayed=grayed,
                            knob=28 if images else 24))
        items.append(label(500, y, 60, 40, str(value), halign=2, oid=oid + 20, background=0xFFFFFFFF))
        add_entry(value, oid, oid + 20)
    for n, (caption, value, mode, images) in enumerate(VERTICAL):
        x = 590 + 52 * n
        oid = ROOT + 50 + n
        items.append(slider(x, 76, 40, 250, oid, value, vertical=True, mode=mode, images=upright if images else None,
                            knob=28 if images else 24))
        items.append(label(x - 4, 334, 48, 30, str(value), halign=1, oid=oid + 20, background=0xFFFFFFFF))
        items.append(label(x - 4, 368, 48, 24, caption, font_id=SMALL, halign=1))
        add_entry(value, oid, oid + 20)
    # The second page of bars and sliders.
    items.append(image_button(660, 424, 120, 44, ROOT + 98, "Page 2", click(to_page("Bars2", ROOT))))
    dialog("Bars", page(ROOT, "Bars and sliders", items))
