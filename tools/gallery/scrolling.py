"""Scrolling and lists: a vertical and a horizontal scroll bar moving a large picture
inside a clipping container, their values in data-pool entries shown beside them;
a scroll view with content twice its size (both bars AUTO) and one whose content
fits with both bars ALWAYS_ON; a touch scroll view of twelve buttons that snaps the
button nearest to the line 60 pixels below its top, kinetic on the vertical axis,
its scroll position shown below it; below them the list boxes and combo boxes
(lists.py).

The scroll bars' look is the framework's own images -52 to -59, which this page
draws: the knobs and tracks of both orientations and the four arrow buttons. A
scroll view's record does not carry the side of its bars, so every view here has
them at the right and at the bottom."""
from common import (BLUE, DARK, GREEN, LIGHT, LIGHTGRAY, NAVY, ORANGE, RED, SKY, SMALL, TEAL, WHITE, YELLOW,
                    add_entry, add_framework_image, add_image, canvas, dialog, image, image_button, label, page,
                    slider)
from resource_kit import button_body, children_block, composite, no_text, obj_block, tag

import lists

ROOT = 2600
PICTURE = ROOT + 10
V_SLIDER = ROOT + 12
H_SLIDER = ROOT + 16
TOUCH_SLIDER = ROOT + 40
FIRST_TOUCH_BUTTON = ROOT + 50

# The picture's window and the bars beside it.
WINDOW = (20, 64, 200, 120)
PICTURE_SIZE = (480, 320)
BAR = 20

AUTO, ALWAYS_ON, ALWAYS_OFF = 0, 1, 2

# Framework image IDs of the scroll bar.
KNOB_V, TRACK_V, KNOB_H, TRACK_H, DOWN, UP, RIGHT, LEFT = -52, -53, -54, -55, -56, -57, -58, -59


# ---------------------------------------------------------------- artwork
def arrow(direction):
    """A 20 x 20 button face with a white arrow."""
    img, d = canvas(BAR, BAR)
    d.rounded_rectangle((0, 0, BAR - 1, BAR - 1), radius=4, fill=BLUE, outline=NAVY, width=1)
    points = {"up": [(10, 5), (15, 13), (5, 13)], "down": [(10, 15), (15, 7), (5, 7)],
              "left": [(5, 10), (13, 5), (13, 15)], "right": [(15, 10), (7, 5), (7, 15)]}[direction]
    d.polygon(points, fill=WHITE)
    return img


def track(vertical):
    img, d = canvas(BAR, 40) if vertical else canvas(40, BAR)
    d.rectangle((0, 0, img.width - 1, img.height - 1), fill=LIGHTGRAY, outline=(180, 182, 188))
    return img


def knob(vertical):
    """Flat along the axis, so that it stretches to any length; the track shows at
    its sides."""
    img, d = canvas(BAR, BAR)
    if vertical:
        d.rectangle((3, 0, 16, 19), fill=NAVY)
    else:
        d.rectangle((0, 3, 19, 16), fill=NAVY)
    return img


def framework_images():
    for image_id, name, img in ((KNOB_V, "scroll_knob_v.png", knob(True)),
                                (TRACK_V, "scroll_track_v.png", track(True)),
                                (KNOB_H, "scroll_knob_h.png", knob(False)),
                                (TRACK_H, "scroll_track_h.png", track(False)),
                                (DOWN, "scroll_down.png", arrow("down")), (UP, "scroll_up.png", arrow("up")),
                                (RIGHT, "scroll_right.png", arrow("right")),
                                (LEFT, "scroll_left.png", arrow("left"))):
        add_framework_image(image_id, name, img)


def big_picture(w, h):
    """A chequered plan with numbered cells, so that any part of it is recognised."""
    img, d = canvas(w, h, LIGHT + (255,))
    colours = [SKY, YELLOW, GREEN, ORANGE, TEAL, RED, BLUE]
    cell = 80
    for row in range(0, h // cell):
        for col in range(0, w // cell):
            c = colours[(row * 3 + col) % len(colours)]
            d.rectangle((col * cell + 4, row * cell + 4, col * cell + cell - 5, row * cell + cell - 5), fill=c,
                        outline=DARK, width=2)
            d.text((col * cell + 28, row * cell + 30), "%d%d" % (row, col), fill=DARK)
    d.rectangle((0, 0, w - 1, h - 1), outline=NAVY, width=3)
    return img


# ---------------------------------------------------------------- records
def plain_button(x, y, w, h, face):
    return ("<GUIButton>\n" + tag("ControlClassID", -20) +
            button_body(x, y, w, h, 0, no_text(), (face, face, face), None) + "</GUIButton>\n")


def scroll_bar(x, y, length, vertical, scrolled, slider_id, maximum, oid=0):
    """A bar of version 4: slider, up/left and down/right button, the scrolled object
    by its ID."""
    if vertical:
        w, h = BAR, length
        parts = [slider(0, BAR, BAR, length - 2 * BAR, slider_id, 0, True, 1, (TRACK_V, KNOB_V, KNOB_V, 0),
                        maximum=maximum, knob=BAR, stretch=True, borders=(0, 0, 2, 2), extremes=True, speed=1),
                 plain_button(0, 0, BAR, BAR, UP), plain_button(0, length - BAR, BAR, BAR, DOWN)]
    else:
        w, h = length, BAR
        parts = [slider(BAR, 0, length - 2 * BAR, BAR, slider_id, 0, False, 1, (TRACK_H, KNOB_H, KNOB_H, 0),
                        maximum=maximum, knob=BAR, stretch=True, borders=(2, 2, 0, 0), extremes=True, speed=1),
                 plain_button(0, 0, BAR, BAR, LEFT), plain_button(length - BAR, 0, BAR, BAR, RIGHT)]
    return ("<GUIScrollBar>\n" + tag("ControlClassID", -4) + tag("ClassVersion", 4) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(parts) + "<GUIScrollBar>\n" +
            tag("ScrollInterval", 40) + tag("ScrolledObject", scrolled) + "</GUIScrollBar>\n</GUIScrollBar>\n")


def view_part(x, y, w, h, oid, content, vertical, horizontal, inertia, slider_id=0, invisible=False):
    """The scroll view's part of a record: clipper with the container of the content,
    the horizontal and the vertical bar (placed by the view), the policies."""
    container = composite(0, 0, w, h, 0, content)
    clipper = composite(0, 0, w, h, 0, [container])
    bars = [scroll_bar(0, h - BAR, w, False, 0, 0, 0), scroll_bar(w - BAR, 0, h, True, 0, slider_id, 0)]
    return (tag("ClassVersion", 3) + tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, invisible) +
            children_block([clipper] + bars) + "<GUIScrollView>\n" + tag("VerticalScrollbarPolicy", vertical) +
            tag("HorizontalScrollbarPolicy", horizontal) + tag("ScrollingInertia", "%.1f" % inertia) +
            tag("ViewportXBorder", 0) + tag("ViewportYBorder", 0) + "</GUIScrollView>\n")


def scroll_view(x, y, w, h, oid, content, vertical, horizontal):
    return ("<GUIScrollView>\n" + tag("ControlClassID", -29) +
            view_part(x, y, w, h, oid, content, vertical, horizontal, 1.0) + "</GUIScrollView>\n")


def touch_scroll_view(x, y, w, h, oid, content, slider_id):
    return ("<GUITouchScrollView>\n" + tag("ControlClassID", -48) + tag("ClassVersion", 5) +
            view_part(x, y, w, h, oid, content, AUTO, ALWAYS_OFF, 3.0, slider_id) + "<GUITouchScrollView>\n" +
            tag("TargetDirection", 2) + tag("TargetPositionCenter", "60.0") +
            tag("OnlyScrollToDirectChildren", "true") + tag("KineticScrollingVertical", "true") +
            tag("KineticScrollingHorizontal", "false") + tag("BounceBackFactor", "0.0") + tag("EasingType", 1) +
            tag("EasingDuration", 2000) + "</GUITouchScrollView>\n</GUITouchScrollView>\n")


def build():
    framework_images()
    plan = add_image("scroll_plan.png", big_picture(*PICTURE_SIZE))
    wide = add_image("scroll_plan_small.png", big_picture(400, 240))
    x, y, w, h = WINDOW
    v_max = PICTURE_SIZE[1] - h
    h_max = PICTURE_SIZE[0] - w
    items = [
        composite(x, y, w, h, ROOT + 9, [image(0, 0, PICTURE_SIZE[0], PICTURE_SIZE[1], PICTURE, plan)]),
        scroll_bar(x + w, y, h, True, PICTURE, V_SLIDER, v_max, ROOT + 11),
        scroll_bar(x, y + h, w, False, PICTURE, H_SLIDER, h_max, ROOT + 15),
        label(250, 64, 80, 24, "vertical", font_id=SMALL),
        label(250, 88, 70, 28, "0", halign=2, oid=ROOT + 13, background=0xFFFFFFFF),
        label(250, 124, 80, 24, "horizontal", font_id=SMALL),
        label(250, 148, 70, 28, "0", halign=2, oid=ROOT + 17, background=0xFFFFFFFF),
        scroll_view(340, 64, 220, 100, ROOT + 20, [image(0, 0, 400, 240, 0, wide)], AUTO, AUTO),
        label(340, 164, 220, 20, "twice its size, AUTO", font_id=SMALL),
        scroll_view(340, 188, 220, 68, ROOT + 25,
                    [label(10, 6, 80, 30, "fits", background=0xFFFFFFFF)], ALWAYS_ON, ALWAYS_ON),
        label(340, 256, 220, 20, "fits, ALWAYS_ON", font_id=SMALL),
    ]
    items += lists.rows()
    buttons = [image_button(20, 8 + 50 * n, 120, 44, FIRST_TOUCH_BUTTON + n, "Item %d" % (n + 1), focussable=True)
               for n in range(12)]
    items += [touch_scroll_view(580, 76, 160, 320, ROOT + 30, buttons, TOUCH_SLIDER),
              label(580, 404, 100, 30, "position", font_id=SMALL),
              label(680, 404, 60, 30, "0", halign=2, oid=ROOT + 41, background=0xFFFFFFFF)]
    add_entry(0, V_SLIDER, ROOT + 13)
    add_entry(0, H_SLIDER, ROOT + 17)
    add_entry(0, TOUCH_SLIDER, ROOT + 41)
    dialog("Scrolling", page(ROOT, "Scrolling and lists", items))


def late_entries():
    lists.entries()
