"""Buttons and toggles: two blend buttons (one cross-fading, one fading the new face in
over the old), a primitive button whose states are circles of its own, base check
boxes in layouts 1 to 5 and a grayed one, an image check box, and a group each of
base and image radio buttons. Each check box and group is bound to a data-pool entry
shown in a text field beside it: a check box's selection (true or false), a group's
index."""
from common import (BLUE, BUTTON, DARK, GRAY, GRAYED_TEXT, LABEL, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEAL, TEXT,
                    WHITE, add_entry, add_image, argb, canvas, dialog, geometry, label, page)
from resource_kit import (b, button_body, children_block, nine_patch, no_behaviour, no_command, no_text, obj_block,
                          rounded, tag, text)

ROOT = 1700
# The data-pool kind of the check boxes' entries, which hold their selection.
BOOL = 4
BLEND = (ROOT + 1, ROOT + 2)
PRIMITIVE = ROOT + 10
CHECK_BOXES = ROOT + 21   # six base check boxes, then the image check box
GROUPS = (ROOT + 40, ROOT + 50)


# ---------------------------------------------------------------- records
def blend_button(x, y, w, h, oid, literal, faces, cross_fade):
    caption = text(w, h, -1, literal, BUTTON, argb(WHITE), 1, 1, GRAYED_TEXT)
    return ("<GUIBlendButton>\n" + tag("ControlClassID", -27) + tag("ClassVersion", 2) +
            button_body(x, y, w, h, oid, caption, faces, no_behaviour()) + "<GUIBlendButton>\n" +
            tag("BlendDuration", 250) + tag("CrossFade", b(cross_fade)) + "</GUIBlendButton>\n</GUIBlendButton>\n")


def primitive_button(x, y, w, h, oid, literal, children, states):
    """states: the objects of standard, pressed, highlighted, grayed out and focused."""
    caption = text(w, h, -1, literal, BUTTON, TEXT, 1, 1, GRAYED_TEXT)
    names = ("Standard", "Pressed", "Highlighted", "GrayedOut", "Focused")
    return ("<GUIPrimitiveButton>\n" + tag("ControlClassID", -50) + tag("ClassVersion", 1) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(children) +
            "<GUIPrimitiveButton>\n" + no_command() + caption + "".join(tag(n, s) for n, s in zip(names, states)) +
            "</GUIPrimitiveButton>\n</GUIPrimitiveButton>\n")


def check_box_body(x, y, w, h, oid, literal, selected, layout, icon, grayed, colour):
    caption = text(w, h, -1, literal, LABEL, colour, 0, 1, GRAYED_TEXT) if literal else no_text()
    return (tag("ClassVersion", 4) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, grayed=grayed) + no_command() + caption + "<GUIBaseCheckBox>\n" +
            tag("Selected", b(selected)) + tag("CheckBoxLayout", layout) + tag("ClassVersion", 1) +
            tag("X", "%.1f" % icon[0]) + tag("Y", "%.1f" % icon[1]) + tag("Width", "%.1f" % icon[2]) +
            tag("Height", "%.1f" % icon[3]) + "</GUIBaseCheckBox>\n")


def toggle_images(group, prefix, art):
    """The ten image tags of an image check box (prefix "ImageID") or radio button
    (prefix "ID"); art holds the selected and the not selected faces, each normal,
    highlighted, pressed, grayed out, focused."""
    x = "<%s>\n" % group
    for selection, faces in zip(("Selected", "NotSelected"), art):
        for state, face in zip(("Normal", "Highlighted", "Pressed", "GrayedOut", "Focussed"), faces):
            x += tag(selection + prefix + state, face)
    return x + nine_patch() + "</%s>\n" % group


def check_box(x, y, w, h, oid, literal, selected, layout=1, icon=(0, 0, 0, 0), grayed=False, colour=TEXT,
              art=None):
    """A base check box, or with art an image check box."""
    body = check_box_body(x, y, w, h, oid, literal, selected, layout, icon, grayed, colour)
    if art is None:
        return "<GUIBaseCheckBox>\n" + tag("ControlClassID", -10) + body + "</GUIBaseCheckBox>\n"
    return ("<GUICheckBox>\n" + tag("ControlClassID", -25) + tag("ClassVersion", 3) + body +
            toggle_images("GUICheckBox", "ImageID", art) + "</GUICheckBox>\n")


def radio_button(x, y, w, h, oid, literal, selected, art=None):
    """A base radio button, or with art an image radio button."""
    body = tag("ClassVersion", 1) + check_box_body(x, y, w, h, oid, literal, selected, 1, (0, 0, 0, 0), False, TEXT)
    if art is None:
        return "<GUIBaseRadioButton>\n" + tag("ControlClassID", -15) + body + "</GUIBaseRadioButton>\n"
    return ("<GUIRadioButton>\n" + tag("ControlClassID", -14) + tag("ClassVersion", 3) + body +
            toggle_images("GUIRadioButton", "ID", art) + "</GUIRadioButton>\n")


def radio_group(x, y, w, h, oid, buttons):
    return ("<GUIRadioButtonGroup>\n" + tag("ControlClassID", -24) + tag("ClassVersion", 1) +
            tag("ClassVersion", 1) + tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(buttons) +
            "</GUIRadioButtonGroup>\n")


# ---------------------------------------------------------------- artwork
def box_face(selected, fill, outline, round_face):
    img, d = canvas(30, 30)
    if round_face:
        d.ellipse((1, 1, 28, 28), fill=fill, outline=outline, width=3)
        if selected:
            d.ellipse((9, 9, 20, 20), fill=NAVY)
    else:
        d.rounded_rectangle((1, 1, 28, 28), radius=5, fill=fill, outline=outline, width=3)
        if selected:
            d.line([(7, 15), (13, 21), (23, 8)], fill=NAVY, width=4)
    return img


def toggle_art(name, round_face):
    """Selected and not selected faces: normal, highlighted, pressed, grayed out, focused."""
    looks = (("normal", WHITE, NAVY), ("highlighted", WHITE, TEAL), ("pressed", SKY, NAVY),
             ("grayed", LIGHTGRAY, GRAY), ("focused", WHITE, ORANGE))
    return tuple(tuple(add_image("%s_%s_%s.png" % (name, "on" if selected else "off", look),
                                 box_face(selected, fill, outline, round_face))
                       for look, fill, outline in looks)
                 for selected in (True, False))


def build():
    faces = (add_image("blend_normal.png", rounded(170, 56, TEAL, NAVY, 12)),
             add_image("blend_pressed.png", rounded(170, 56, ORANGE, DARK, 12, width=4)),
             add_image("blend_grayed.png", rounded(170, 56, LIGHTGRAY, GRAY, 12)))
    box_art = toggle_art("tick", False)
    radio_art = toggle_art("dot", True)
    items = [label(20, 62, 360, 26, "Blend buttons (hold one)"),
             blend_button(20, 92, 170, 56, BLEND[0], "Cross-fade", faces, True),
             blend_button(210, 92, 170, 56, BLEND[1], "Fade in", faces, False),
             label(20, 160, 360, 26, "Primitive button")]

    # The primitive button's states are circles at its left, over a frame of its own;
    # all are click-through, so that a touch is the button's.
    colours = (SKY, ORANGE, TEAL, LIGHTGRAY, BLUE)
    shapes = [geometry(0, 0, 200, 56, 5, 2, argb(NAVY), argb(NAVY), False, through=True)]
    for n, colour in enumerate(colours):
        shapes.append(geometry(8, 8, 40, 40, 4, 2, argb(NAVY), argb(colour), True, oid=PRIMITIVE + 1 + n,
                               through=True))
    items.append(primitive_button(20, 190, 200, 56, PRIMITIVE, "Primitive", shapes,
                                  [PRIMITIVE + 1 + n for n in range(5)]))

    # Base check boxes in layouts 1 to 5 and a grayed one, then the image check box;
    # each with its entry's value beside it.
    items.append(label(420, 62, 360, 26, "Check boxes"))
    # Layout 5 covers the whole box: its caption stands beside it.
    rows = [("Layout 1", True, 1, (0, 0, 0, 0), False, 190),
            ("Layout 2", False, 2, (0, 0, 0, 0), False, 190),
            ("Layout 3", True, 3, (0, 0, 20, 20), False, 190),
            ("Layout 4", False, 4, (0, 0, 20, 20), False, 190),
            ("", True, 5, (0, 0, 0, 0), False, 60),
            ("Grayed", True, 1, (0, 0, 0, 0), True, 190),
            ("Image", False, 1, None, False, 190)]
    for n, (caption, selected, layout, icon, grayed, width) in enumerate(rows):
        y = 92 + 38 * n
        oid = CHECK_BOXES + n
        value = oid + 10
        add_entry(int(selected), oid, value, kind=BOOL)
        items.append(check_box(420, y, width, 30, oid, caption, selected, layout, icon or (0, 0, 0, 0), grayed,
                               art=box_art if icon is None else None))
        if not caption:
            items.append(label(490, y, 120, 30, "Layout 5"))
        items.append(label(630, y, 60, 30, "", font_id=SMALL, halign=1, oid=value))

    # The groups start with their second button selected, as their entries say.
    items.append(label(20, 262, 360, 26, "Radio buttons"))
    for g, (names, art) in enumerate(((("Tea", "Coffee", "Water"), None), (("Small", "Medium", "Large"), radio_art))):
        group = GROUPS[g]
        y = 292 + 44 * g
        add_entry(1, group, group + 9)
        buttons = [radio_button(110 * n, 0, 110, 30, group + 1 + n, name, n == 1, art) for n, name in enumerate(names)]
        items.append(radio_group(20, y, 330, 30, group, buttons))
        items.append(label(350, y, 50, 30, "", font_id=SMALL, halign=1, oid=group + 9))
    dialog("Toggles", page(ROOT, "Buttons and toggles", items))
