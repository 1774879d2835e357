"""Wheels and carousels: the picker wheels and the wheel containers on the left; the
carousels (wheels_carousels.py) on the right.

A time picker of two cyclic wheels (hours 0 to 23 padded to two digits with "0" and
prefixed "h", minutes in steps of 5), a non-cyclic wheel of words and numbers (the
gallery's own class 6631, tools/gallery/GalleryWheel.cpp, adds them: a record holds
no entries), a vertical cyclic wheel container of five images of their own heights
and a horizontal non-cyclic one with its children centred across; every value is
bound to a data-pool entry shown in a text field below its control."""
from common import (BLUE, BUTTON, DARK, GRAY, GREEN, LABEL, NAVY, ORANGE, RED, SKY, SMALL, TEAL, WHITE, add_entry,
                    add_image, argb, canvas, dialog, label, page)
from resource_kit import b, centred_text, children_block, image, nine_patch, obj_block, rounded, tag

import wheels_carousels

ROOT = 3000
HOURS, MINUTES, WORDS = ROOT + 1, ROOT + 2, ROOT + 3
COLUMN, ROW = ROOT + 20, ROOT + 30
WORD_WHEEL_CLASS = 6631
STRING = 2

WHEEL_Y, WHEEL_H = 92, 200
VALUE_Y = 296


def band(w, h, entry):
    """The wheel's face: a white panel with the centre line's band."""
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=8, fill=WHITE, outline=GRAY, width=2)
    top = (h - entry) // 2
    d.rectangle((2, top, w - 3, top + entry - 1), fill=SKY)
    d.line((2, top, w - 3, top), fill=BLUE, width=1)
    d.line((2, top + entry - 1, w - 3, top + entry - 1), fill=BLUE, width=1)
    return img


def tile(w, h, colour, caption):
    return centred_text(rounded(w, h, colour, DARK, radius=10, width=2), caption, 22, WHITE)


def wheel(cls, x, y, w, h, oid, face, entry_h, cyclic, focus, first=0, last=0, step=0, digits=0, fill="",
          prefix="", use_range=True):
    return ("<GUIWheel>\n" + tag("ControlClassID", cls) + tag("ClassVersion", 7) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid) + "<GUIWheel>\n" + tag("BackgroundImageID", face) + nine_patch() +
            tag("Orientation", 1) + tag("EasingType", 19) + tag("EasingDuration", 600) +
            tag("AnimatedUpdate", "false") + tag("EntriesFontID", LABEL) +
            tag("EntriesFontColor", "0x%08X" % argb(GRAY)) + tag("FocussedEntryFontID", BUTTON) +
            tag("FocussedEntryFontColor", "0x%08X" % argb(NAVY)) + tag("EntryWidth", "%.1f" % w) +
            tag("EntryHeight", "%.1f" % entry_h) + tag("FocussedValue", focus) + tag("Cyclic", b(cyclic)) +
            tag("UseRange", b(use_range)) + tag("MinValue", first) + tag("MaxValue", last) + tag("StepSize", step) +
            tag("MinimalNumberOfDigits", digits) + tag("FillUpString", fill) + tag("PrefixString", prefix) +
            tag("PostfixString", "") + tag("FillUpFromBeginOfText", "true") + "</GUIWheel>\n</GUIWheel>\n")


def wheel_container(x, y, w, h, oid, children, horizontal, cyclic, snap):
    return ("<GUIWheelContainer>\n" + tag("ControlClassID", -62) + tag("ClassVersion", 2) +
            tag("ClassVersion", 1) + tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(children) +
            "<GUIWheelContainer>\n" + tag("Orientation", 0 if horizontal else 1) + tag("Cyclic", b(cyclic)) +
            tag("SnappingPosition", "%.1f" % snap) + tag("MinimumDragDistance", "10.0") +
            tag("SwipeDistance", "20.0") + tag("CurrentIndex", 0) + tag("CenterChildren", "true") +
            tag("BackgroundImageID", 0) + nine_patch() + tag("EasingType", 19) + tag("EasingDuration", 500) +
            "</GUIWheelContainer>\n</GUIWheelContainer>\n")


def build():
    face = add_image("wheel_face.png", band(80, WHEEL_H, 40))
    wide_face = add_image("wheel_face_wide.png", band(120, WHEEL_H, 40))
    colours = [BLUE, TEAL, ORANGE, GREEN, RED]
    heights = [90, 60, 80, 70, 90]
    column = [image(10, 0, 100, h, COLUMN + 1 + n,
                    add_image("wheel_tile_%d.png" % (n + 1), tile(100, h, colours[n], str(n + 1))))
              for n, h in enumerate(heights)]
    sizes = [(100, 80), (140, 60), (80, 90), (120, 50), (100, 70)]
    row = [image(0, 0, w, h, ROW + 1 + n, add_image("wheel_card_%d.png" % (n + 1),
                                                     tile(w, h, colours[(n + 2) % 5], "ABCDE"[n])))
           for n, (w, h) in enumerate(sizes)]
    items = [
        label(20, 62, 165, 26, "time", font_id=SMALL),
        label(200, 62, 120, 26, "words, numbers", font_id=SMALL),
        label(340, 62, 120, 26, "column", font_id=SMALL),
        wheel(-49, 20, WHEEL_Y, 80, WHEEL_H, HOURS, face, 40, True, "h07", 0, 23, 1, 2, "0", "h"),
        wheel(-49, 105, WHEEL_Y, 80, WHEEL_H, MINUTES, face, 40, True, "30", 0, 55, 5, 2, "0"),
        wheel(WORD_WHEEL_CLASS, 200, WHEEL_Y, 120, WHEEL_H, WORDS, wide_face, 40, False, "apple",
              use_range=False),
        wheel_container(340, WHEEL_Y, 120, WHEEL_H, COLUMN, column, False, True, 0.0),
        label(20, VALUE_Y, 80, 26, "", halign=1, oid=ROOT + 11, background=0xFFFFFFFF),
        label(105, VALUE_Y, 80, 26, "", halign=1, oid=ROOT + 12, background=0xFFFFFFFF),
        label(200, VALUE_Y, 120, 26, "", halign=1, oid=ROOT + 13, background=0xFFFFFFFF),
        label(340, VALUE_Y, 120, 26, "", halign=1, oid=ROOT + 26, background=0xFFFFFFFF),
        label(20, 332, 300, 26, "row, not cyclic, centred", font_id=SMALL),
        wheel_container(20, 360, 440, 100, ROW, row, True, False, 20.0),
        label(340, 332, 120, 26, "", halign=1, oid=ROOT + 36, background=0xFFFFFFFF),
    ]
    add_entry("h07", HOURS, ROOT + 11, kind=STRING)
    add_entry("30", MINUTES, ROOT + 12, kind=STRING)
    add_entry("apple", WORDS, ROOT + 13, kind=STRING)
    add_entry(0, COLUMN, ROOT + 26)
    add_entry(0, ROW, ROOT + 36)
    items += wheels_carousels.carousel_rows(ROOT)
    dialog("Wheels", page(ROOT, "Wheels and carousels", items))
