"""Edit fields and keyboards: a stand-alone edit and an input field that takes at
most four digits, each bound to a data-pool entry whose first value it shows; beside
the digits an edit of two lines whose text moves up when a third is typed, bound to
an entry of its own; a base input field (the plain two-colour frame), a grayed-out
input field and a password field; an edit of Arabic holding a Latin run, shown right-to-left under the
bidirectional switch (the gallery runs with it on). The lower half holds the keyboards:
on the left a keyboard of buttons, built from a layout file (version 1, four groups),
that types into the stand-alone edit; on the right the self-drawn one, typing into the
focused edit, from a binary layout of four pages (the symbols' with arrow keys)."""
import struct

from common import (GRAY, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEXT, WHITE, add_entry, add_framework_font,
                    add_framework_image, add_general, add_image, argb, dialog, label, page, write, write_binary)
from resource_kit import b, children_block, nine_patch, no_command, obj_block, rounded, tag, text

ROOT = 2200
EDIT = ROOT + 10
DIGITS = ROOT + 20
BASE = ROOT + 30
GRAYED = ROOT + 40
PASSWORD = ROOT + 50
MULTI_LINE = ROOT + 70
ARABIC = ROOT + 90

DRAWN_KEYBOARD = ROOT + 80
BUTTON_KEYBOARD = ROOT + 60

ACCEPT_ALL, ACCEPT_DIGITS = 0, 2
VALUE_STRING = 2
BORDER = 8


def editable_text(literal, password=False, single=True, font_id=1, valign=1):
    """An editable text (type -1, version 5), single-line unless asked: left-aligned, centred
    vertically unless asked. Its box is empty, so that the edit gives it its own place and size."""
    base = text(0, 0, -1, literal, font_id, TEXT, 0, valign, single=single)
    base = base.replace(tag("TextTypeID", -2), tag("TextTypeID", -1) + tag("ClassVersion", 5))
    own = ("<GUIEditableText>\n" + tag("CursorWidth", "2.0") + tag("SelectionColor", "0xFF96BEE6") +
           tag("PasswordMode", b(password)) + tag("PasswordCharacter", "*") + "</GUIEditableText>\n")
    return base.replace("</GUIText>\n", own + "</GUIText>\n")


def edit(x, y, w, h, oid, literal, accepted=ACCEPT_ALL, length=0x7FFFFFFF, focussable=True, password=False,
         text_record=None):
    text_record = text_record or editable_text(literal, password)
    return ("<GUIEdit>\n" + tag("ControlClassID", -28) + tag("ClassVersion", 5) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, focussable=focussable) + text_record +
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
    ] + multi_line_edit() + [
        label(20, 162, 200, 40, "base input field", font_id=SMALL, halign=0),
        base_field(x, 162, w, h, BASE, "plain frame"),
        label(540, 70, 240, 40, "grayed out", font_id=SMALL, halign=0),
        input_field(540, 116, 240, h, GRAYED, "not now", faces, grayed=True),
        label(540, 162, 240, 40, "password", font_id=SMALL, halign=0),
        input_field(540, 208, 240, h, PASSWORD, "secret", faces, password=True),
    ]
    # The keyboards last: the self-drawn one's sub-key box opens over the rows above it.
    items += arabic_edit() + button_keyboard_rows() + drawn_keyboard_rows()
    add_entry("Latte", EDIT, kind=VALUE_STRING)
    add_entry(2024, DIGITS)
    dialog("Edit", page(ROOT, "Edit fields and keyboards", items))


# The multi-line edit's text: its two lines fill the edit's height, so that what is
# typed at its end goes onto a third line.
MULTI_LINE_TEXT = "Extra foam, no sugar, oat milk, double shot,"


def multi_line_edit():
    """Right of the digits field, an edit whose record makes its text multi-line: in the
    small print two lines fit its height, the text at the top; a line typed beyond
    them moves the text up."""
    x, w, h = 360, 170, 40
    return [label(x, 116, w, h, "", background=0xFFFFFFFF),
            edit(x + 4, 116, w - 8, h, MULTI_LINE, "", text_record=editable_text(
                MULTI_LINE_TEXT, single=False, font_id=SMALL, valign=0))]


def late_entries():
    """The multi-line edit's text, numbered after every page's own entries."""
    add_entry(MULTI_LINE_TEXT, MULTI_LINE, kind=VALUE_STRING)


def arabic_edit():
    """An edit whose text, stored in logical order, is Arabic around the Latin word
    "Latte": the edit measures it from the right, the Latin run mirrored."""
    x, w, h = 230, 300, 40
    return [label(20, 208, 200, 40, "arabic, latin run", font_id=SMALL, halign=0),
            label(x, 208, w, h, "", background=0xFFFFFFFF),
            edit(x + 4, 208, w - 8, h, ARABIC,
                 "\u0642\u0647\u0648\u0629 Latte \u0628\u0627\u0644\u062D\u0644\u064A\u0628")]


# ---------------------------------------------------------------- the self-drawn keyboard
# Key types of a layout file, and its page types.
CHARACTER, SPECIAL, TO_UPPER, TO_LOWER, TO_NUMERIC, TO_SYMBOLS = 1, 2, 4, 5, 6, 7
LOWER, UPPER, NUMERIC, SYMBOLS = 1, 2, 3, 4
BACKSPACE = (SPECIAL, "\u232b", 8, 2)
SPACE = (SPECIAL, "space", 32, 5)
LEFT = (SPECIAL, "\u2190", 0x2190, 1)
RIGHT = (SPECIAL, "\u2192", 0x2192, 1)


def keys(text, subs=None):
    """Character keys of weight 1, one for each character, with the sub keys given by character."""
    subs = subs or {}
    return [(CHARACTER, c, ord(c), 1, subs.get(c, "")) for c in text]


def layout_pages():
    lower_subs = {"e": "\u00e8\u00e9\u00ea\u00eb", "a": "\u00e0\u00e1\u00e2\u00e4\u00e6",
                  "o": "\u00f2\u00f3\u00f4\u00f6\u00f8\u0153\u00f5"}
    upper_subs = {k.upper(): v.upper() for k, v in lower_subs.items()}
    return [
        (LOWER, [keys("qwertyuiop", lower_subs), keys("asdfghjkl", lower_subs),
                 [(TO_UPPER, "ABC", 0, 2)] + keys("zxcvbnm") + [BACKSPACE],
                 [(TO_NUMERIC, "123", 0, 2), (CHARACTER, ",", ord(","), 1), SPACE, (CHARACTER, ".", ord("."), 1)]]),
        (UPPER, [keys("QWERTYUIOP", upper_subs), keys("ASDFGHJKL", upper_subs),
                 [(TO_LOWER, "abc", 0, 2)] + keys("ZXCVBNM") + [BACKSPACE],
                 [(TO_NUMERIC, "123", 0, 2), (CHARACTER, ",", ord(","), 1), SPACE, (CHARACTER, ".", ord("."), 1)]]),
        (NUMERIC, [keys("1234567890"), keys("-/:;()&@\""),
                   [(TO_SYMBOLS, "#+=", 0, 2)] + keys(".,?!'") + [BACKSPACE],
                   [(TO_LOWER, "abc", 0, 2), SPACE, (CHARACTER, ".", ord("."), 1)]]),
        (SYMBOLS, [keys("[]{}#%^*+="), keys("_\\|~<>$\u20ac\u00a3"),
                   [(TO_NUMERIC, "123", 0, 2)] + keys(".,?!'") + [BACKSPACE],
                   [(TO_LOWER, "abc", 0, 2), (SPECIAL, "space", 32, 4), (CHARACTER, ".", ord("."), 1), LEFT, RIGHT]]),
    ]


def layout_binary(pages):
    """A keyboard layout file of version 2 in the binary stream form: big-endian
    32-bit integers, one byte for a weight, strings in UTF-8 ending in a zero byte."""
    def word(value):
        return struct.pack(">I", value)

    def string(value):
        return value.encode("utf-8") + b"\0"

    out = word(2) + word(len(pages))
    for page_type, rows in pages:
        out += word(page_type) + word(len(rows))
        for row in rows:
            out += word(len(row))
            for key in row:
                key_type, caption, code, weight = key[:4]
                subs = key[4] if len(key) > 4 else ""
                out += word(key_type) + string(caption) + word(code) + struct.pack(">B", weight) + word(len(subs))
                for sub in subs:
                    # An empty label shows the code's character.
                    out += word(CHARACTER) + string("") + word(ord(sub))
    return out


def drawn_keyboard_rows():
    """The self-drawn keyboard in the lower right quarter: key, pressed-key and preview
    faces, sub keys on a few letters (the top row's "e" among them), the preview on,
    and no target object, so that it types into the focused edit."""
    # The framework's key faces and label font, which every keyboard asks for
    # before its record names its own.
    add_framework_font(-2, "DejaVuSans.ttf", 16)
    add_framework_image(-41, "osk_default_key.png", rounded(16, 16, WHITE, GRAY, 4, 1))
    add_framework_image(-44, "osk_default_pressed.png", rounded(16, 16, LIGHTGRAY, GRAY, 4, 1))
    write_binary("keyboard.bin", layout_binary(layout_pages()))
    layout = add_general("keyboard.bin")
    key = add_image("osk_key.png", rounded(24, 24, WHITE, GRAY, 5, 1))
    pressed = add_image("osk_pressed.png", rounded(24, 24, SKY, NAVY, 5, 2))
    preview = add_image("osk_preview.png", rounded(24, 24, WHITE, ORANGE, 6, 2))
    record = ("<GUIOnscreenKeyboard>\n" + tag("ControlClassID", -70) + tag("ClassVersion", 3) + tag("ClassVersion", 6) +
              obj_block(410, 262, 375, 204, DRAWN_KEYBOARD) + "<GUIOnscreenKeyboard>\n" + tag("Layout", layout) +
              tag("Font", 1) + tag("FontColor", "0x%08X" % TEXT) + tag("FontColorSelected", "0x%08X" % argb(NAVY)) +
              tag("ButtonImage", key) + tag("BackgroundColor", "0x%08X" % argb(LIGHTGRAY)) +
              tag("ButtonImageSelected", pressed) + tag("BackgroundColorSelected", "0x%08X" % argb(SKY)) +
              tag("OverlayImage", preview) + tag("BackgroundColorOverlay", "0x%08X" % argb(WHITE)) +
              tag("UseOverlay", "true") + tag("AllowSubChars", "true") + nine_patch(5, 5, 5, 5) +
              tag("TargetObject", 0) + "</GUIOnscreenKeyboard>\n</GUIOnscreenKeyboard>\n")
    return [record]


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
