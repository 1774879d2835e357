"""Edit fields and keyboards: a stand-alone edit and an input field that takes at
most four digits, each bound to a data-pool entry whose first value it shows; a
base input field (the plain two-colour frame), a grayed-out input field and a
password field. The lower half holds the keyboards: on the left a keyboard of
buttons, built from a layout file (version 1, four groups), that types into the
stand-alone edit."""
from common import (GRAY, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEXT, WHITE, add_entry, add_general, add_image, dialog,
                    label, page, write)
from resource_kit import b, children_block, nine_patch, no_command, obj_block, rounded, tag, text

ROOT = 2200
EDIT = ROOT + 10
DIGITS = ROOT + 20
BASE = ROOT + 30
GRAYED = ROOT + 40
PASSWORD = ROOT + 50
BUTTON_KEYBOARD = ROOT + 60

ACCEPT_ALL, ACCEPT_DIGITS = 0, 2
VALUE_STRING = 2
BORDER = 8


def editable_text(literal, password=False):
    """A single-line editable text (type -1, version 5): left-aligned, centred vertically. Its box
    is empty, so that the edit gives it its own place and size."""
    base = text(0, 0, -1, literal, 1, TEXT, 0, 1, single=True)
    base = base.replace(tag("TextTypeID", -2), tag("TextTypeID", -1) + tag("ClassVersion", 5))
    own = ("<GUIEditableText>\n" + tag("CursorWidth", "2.0") + tag("SelectionColor", "0xFF96BEE6") +
           tag("PasswordMode", b(password)) + tag("PasswordCharacter", "*") + "</GUIEditableText>\n")
    return base.replace("</GUIText>\n", own + "</GUIText>\n")


def edit(x, y, w, h, oid, literal, accepted=ACCEPT_ALL, length=0x7FFFFFFF, focussable=True, password=False):
    return ("<GUIEdit>\n" + tag("ControlClassID", -28) + tag("ClassVersion", 5) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, focussable=focussable) + editable_text(literal, password) +
            "<GUIEdit>\n" + tag("AcceptedCharSet", accepted) + tag("MaxLength", length) +
            tag("ResetCursorWhenFocusLost", "true") + "</GUIEdit>\n</GUIEdit>\n")


def field_body(x, y, w, h, oid, literal, accepted, length, grayed, password, border):
    """The base input field's record (version 2): the composite with its idle edit, no command."""
    inner = edit(border, border, w - 2 * border, h - 2 * border, oid + 1, literal, accepted, length, False, password)
    return (tag("ClassVersion", 2) + tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, grayed=grayed, focussable=True) + children_block([inner]) + no_command())


def base_field(x, y, w, h, oid, literal):
    return ("<GUIBaseInputField>\n" + tag("ControlClassID", -8) +
            field_body(x, y, w, h, oid, literal, ACCEPT_ALL, 0x7FFFFFFF, False, False, 2) + "</GUIBaseInputField>\n")


def input_field(x, y, w, h, oid, literal, faces, accepted=ACCEPT_ALL, length=0x7FFFFFFF, grayed=False,
                password=False):
    return ("<GUIInputField>\n" + tag("ControlClassID", -40) + tag("ClassVersion", 4) +
            field_body(x, y, w, h, oid, literal, accepted, length, grayed, password, BORDER) + "<GUIInputField>\n" +
            tag("ImageIDNormal", faces[0]) + tag("ImageIDHighlighted", faces[1]) +
            tag("ImageIDGrayedOut", faces[2]) + tag("ImageIDFocussed", faces[3]) +
            nine_patch(BORDER, BORDER, BORDER, BORDER) + "</GUIInputField>\n</GUIInputField>\n")


def build():
    faces = tuple(add_image("field_%s.png" % name, rounded(32, 32, fill, outline, 6, width))
                  for name, fill, outline, width in (("normal", WHITE, GRAY, 2), ("highlighted", WHITE, SKY, 2),
                                                     ("grayed", LIGHTGRAY, GRAY, 2), ("focused", WHITE, ORANGE, 3)))
    x, w, h = 230, 300, 40
    items = [
        label(20, 70, 200, 40, "edit", font_id=SMALL, halign=0),
        label(x, 70, w, h, "", background=0xFFFFFFFF),
        edit(x + 4, 70, w - 8, h, EDIT, "Espresso"),
        label(20, 116, 200, 40, "digits, at most 4", font_id=SMALL, halign=0),
        input_field(x, 116, 120, h, DIGITS, "", faces, ACCEPT_DIGITS, 4),
        label(20, 162, 200, 40, "base input field", font_id=SMALL, halign=0),
        base_field(x, 162, w, h, BASE, "plain frame"),
        label(540, 70, 240, 40, "grayed out", font_id=SMALL, halign=0),
        input_field(540, 116, 240, h, GRAYED, "not now", faces, grayed=True),
        label(540, 162, 240, 40, "password", font_id=SMALL, halign=0),
        input_field(540, 208, 240, h, PASSWORD, "secret", faces, password=True),
    ]
    items += button_keyboard_rows()
    add_entry("Latte", EDIT, kind=VALUE_STRING)
    add_entry(2024, DIGITS)
    dialog("Edit", page(ROOT, "Edit fields and keyboards", items))


# ---------------------------------------------------------------- the button keyboard
# The four groups of its layout file (version 1): rows of (width, keys); the
# page keys and SPACE, BACK and ENTER are the format's reserved words.
KEYBOARD_GROUPS = (
    ((1.0, "Q W E R T Y U I O P"), (0.9, "A S D F G H J K L"), (0.8, "Z X C V B N M BACK"),
     (1.0, "123 abc SPACE SYM ENTER")),
    ((1.0, "q w e r t y u i o p"), (0.9, "a s d f g h j k l"), (0.8, "z x c v b n m BACK"),
     (1.0, "123 ABC SPACE SYM ENTER")),
    ((1.0, "1 2 3 4 5 6 7 8 9 0"), (0.8, "- / : ; ( ) @ $"), (0.6, ". , ? ! % BACK"),
     (1.0, "ABC abc SPACE SYM ENTER")),
    ((1.0, "[ ] { } # % ^ * + ="), (0.8, "_ | ~ = + - / :"), (0.6, ". , ? ! * BACK"),
     (1.0, "ABC abc SPACE 123 ENTER")),
)


def keyboard_layout_v1(groups):
    rows = []
    for group in groups:
        rows.append("<Group>\n" + tag("RowCount", len(group)))
        for width, keys in group:
            chars = keys.split(" ")
            rows.append("<Row>\n" + tag("RowWidth", "%.2f" % width) + tag("CharCount", len(chars)) +
                        "".join(tag("Char", c) for c in chars) + "</Row>\n")
        rows.append("</Group>\n")
    return "<KeyboardLayout>\n" + tag("Version", 1) + "".join(rows) + "</KeyboardLayout>\n"


def button_keyboard(x, y, w, h, oid, layout, target, faces):
    """A button keyboard (-5, version 3) without children: it builds its buttons from the layout."""
    colours = "".join(tag(name, "0x%08X" % colour) for name, colour in (
        ("TextColorStandard", TEXT), ("TextColorHighlighted", TEXT), ("TextColorGrayedOut", 0xFF969696),
        ("TextColorPressed", 0xFFFFFFFF)))
    return ("<GUIKeyboard>\n" + tag("ControlClassID", -5) + tag("ClassVersion", 3) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block([]) + "<GUIKeyboard>\n" +
            tag("Layout", layout) + tag("TargetObject", target) + colours + tag("Font", SMALL) +
            tag("ImageIDNormal", faces[0]) + tag("ImageIDHighlighted", faces[0]) + tag("ImageIDPressed", faces[1]) +
            tag("ImageIDGrayedOut", faces[2]) + tag("ImageIDFocused", faces[0]) + "</GUIKeyboard>\n</GUIKeyboard>\n")


def button_keyboard_rows():
    """The lower left quarter: the button keyboard typing into the stand-alone edit."""
    faces = tuple(add_image("key_%s.png" % name, rounded(16, 16, fill, outline, 4, 1))
                  for name, fill, outline in (("normal", WHITE, GRAY), ("pressed", NAVY, NAVY),
                                              ("grayed", LIGHTGRAY, GRAY)))
    write("keyboard.xml", keyboard_layout_v1(KEYBOARD_GROUPS))
    layout = add_general("keyboard.xml")
    return [button_keyboard(10, 256, 385, 216, BUTTON_KEYBOARD, layout, EDIT, faces)]
