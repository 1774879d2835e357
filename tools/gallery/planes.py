"""Transitions and planes: one button per dialog transition that draws its pages
through bitmap planes (the blends and zooms, the rotations) and per alpha blend,
each to a second page whose button runs the same transition back. Both pages carry
a full background: what a plane does not cover shows in its clear colour."""
from common import SKY, argb, click, dialog, go, image_button, label, page, second_page

ROOT = 1700
SECOND = 1750
TIME = 1000
CROSS_FADE, FADE_OUT_IN, ZOOM_OUT, ZOOM_IN = 0, 1, 2, 3
ROTATE_X_UP, ROTATE_X_DOWN, ROTATE_Y_LEFT, ROTATE_Y_RIGHT = 8, 9, 10, 11
CROSS_FADE_ALPHA, FADE_OUT_IN_ALPHA = 13, 14
TYPES = [("cross-fade", CROSS_FADE), ("fade out, in", FADE_OUT_IN), ("zoom out", ZOOM_OUT), ("zoom in", ZOOM_IN),
         ("rotate x +", ROTATE_X_UP), ("rotate x -", ROTATE_X_DOWN), ("rotate y +", ROTATE_Y_LEFT),
         ("rotate y -", ROTATE_Y_RIGHT), ("alpha blend", CROSS_FADE_ALPHA),
         ("alpha out, in", FADE_OUT_IN_ALPHA)]


def slot(n):
    return 20 + 195 * (n % 4), 76 + 80 * (n // 4), 180, 56


def build():
    items = [label(20, 330, 760, 30, "Each button runs its transition in 1000 ms, linear, to a second page.")]
    for n, (caption, ttype) in enumerate(TYPES):
        x, y, w, h = slot(n)
        items.append(image_button(x, y, w, h, ROOT + 1 + n, caption,
                                  click(go("Planes%d" % ttype, ROOT, ttype, time=TIME))))
        second_page("Planes%d" % ttype, SECOND, caption, go("Planes", SECOND, ttype, time=TIME))
    dialog("Planes", page(ROOT, "Transitions and planes", items, background=argb(SKY)))
