"""Transitions: one button per dialog transition that draws without bitmap planes
(push, enter and leave, dissolve), each to a second page whose button runs the
opposite transition back."""
from common import (DISSOLVE, ENTER_FROM_BOTTOM, ENTER_FROM_LEFT, ENTER_FROM_RIGHT, ENTER_FROM_TOP,
                    LEAVE_TO_BOTTOM, LEAVE_TO_LEFT, LEAVE_TO_RIGHT, LEAVE_TO_TOP, PUSH_DOWN, PUSH_LEFT,
                    PUSH_RIGHT, PUSH_UP, click, dialog, go, image_button, page, second_page)

ROOT = 1600
SECOND = 1650
TIME = 400
# (caption, type, the type that comes back)
TYPES = [("push right", PUSH_RIGHT, PUSH_LEFT), ("push left", PUSH_LEFT, PUSH_RIGHT),
         ("push down", PUSH_DOWN, PUSH_UP), ("push up", PUSH_UP, PUSH_DOWN),
         ("enter from left", ENTER_FROM_LEFT, LEAVE_TO_LEFT), ("enter from right", ENTER_FROM_RIGHT, LEAVE_TO_RIGHT),
         ("enter from top", ENTER_FROM_TOP, LEAVE_TO_TOP), ("enter from bottom", ENTER_FROM_BOTTOM, LEAVE_TO_BOTTOM),
         ("leave to left", LEAVE_TO_LEFT, ENTER_FROM_LEFT), ("leave to right", LEAVE_TO_RIGHT, ENTER_FROM_RIGHT),
         ("leave to top", LEAVE_TO_TOP, ENTER_FROM_TOP), ("leave to bottom", LEAVE_TO_BOTTOM, ENTER_FROM_BOTTOM),
         ("dissolve", DISSOLVE, DISSOLVE)]


def slot(n):
    return 20 + 195 * (n % 4), 76 + 80 * (n // 4), 180, 56


def build():
    items = []
    for n, (caption, ttype, back) in enumerate(TYPES):
        x, y, w, h = slot(n)
        items.append(image_button(x, y, w, h, ROOT + 1 + n, caption,
                                  click(go("Second%d" % ttype, ROOT, ttype, time=TIME))))
        second_page("Second%d" % ttype, SECOND, caption, go("Transitions", SECOND, back, time=TIME))
    dialog("Transitions", page(ROOT, "Transitions", items))
