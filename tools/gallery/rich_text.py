"""Text fields and rich text: in its upper left, text fields whose texts are
editable texts: one in password mode, showing a mask per character of "secret", and
a multi-line one beside a plain text of the same string and width, whose lines must
be the same. Below them a row of scrolling text fields: always moving, moving only
when cut (a text that fits, one that does not), moving while focused, and one moving
upwards. On the right and at the bottom, rich texts: bold, italic (no italic face is
packed: the normal one stands in), both, underlined, an eight-digit colour, ordered
and unordered lists with a wrapped item, a run kept whole and one cut with the
ellipsis. Along the bottom, right-to-left texts as the bidirectional switch shows them
(the gallery runs with it on): letters in their joining forms, a lam-alef ligature,
Arabic with digits, parentheses mirrored in a right-to-left run, and a Hebrew word."""
from common import BUTTON, GRAYED_TEXT, LABEL, SMALL, TEXT, dialog, label, page
from resource_kit import b, obj_block, rich_text, scrolling_text, tag, text, text_field

ROOT = 2100
FIELD = 0xFFFFFFFF
WRAPPED = "An editable text breaks its lines where a plain text of the same width does."


def editable(w, h, literal, font_id, single, password=False, inset=0):
    """An editable text's record: the plain text's record, then its own fields."""
    plain = text(w, h, -1, literal, font_id, TEXT, 0, 1 if single else 0, GRAYED_TEXT, single=single, inset=inset)
    base = plain[len("<GUIText>\n" + tag("TextTypeID", -2)):-len("</GUIText>\n")]
    return ("<GUIText>\n" + tag("TextTypeID", -1) + tag("ClassVersion", 5) + base + "<GUIEditableText>\n" +
            tag("CursorWidth", "1.0") + tag("SelectionColor", "0xFF96BEE6") + tag("PasswordMode", b(password)) +
            tag("PasswordCharacter", "*") + "</GUIEditableText>\n</GUIText>\n")


def base_field(x, y, w, h, record, background=FIELD):
    """A plain text field (class -13) showing the text record on its background."""
    return ("<GUIBaseTextField>\n" + tag("ControlClassID", -13) + tag("ClassVersion", 5) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, 0) + record + "<GUIBaseTextField>\n" + tag("BackgroundColor", "0x%08X" % background) +
            "</GUIBaseTextField>\n</GUIBaseTextField>\n")


def ticker(x, y, w, h, literal, condition, vertical=False, focussable=False):
    """A scrolling text field (class -47) moving its text by one pixel every 30 ms."""
    record = scrolling_text(text(w, h, -1, literal, SMALL, TEXT, 0, 1, GRAYED_TEXT, single=not vertical, inset=4),
                            condition, vertical)
    field = text_field(x, y, w, h, 0, label=record, background=FIELD, cls=-47)
    if focussable:
        field = field.replace(tag("Focussable", "false"), tag("Focussable", "true"), 1)
    return field


def rich(x, y, w, h, markup, font_id=LABEL, single=False):
    """A text field (class -43) showing a rich text; bold runs take the bold face."""
    escaped = markup.replace("<", "&lt;").replace(">", "&gt;")
    record = rich_text(text(w, h, -1, escaped, font_id, TEXT, 0, 0, GRAYED_TEXT, single=single, inset=6),
                       bold=BUTTON, bold_italic=BUTTON)
    return text_field(x, y, w, h, 0, label=record, background=FIELD)


def build():
    # Behind everything, a focussable background: a tap on it takes the focus from
    # the ticker that moves only while focused.
    ground = label(0, 56, 800, 424).replace(tag("Focussable", "false"), tag("Focussable", "true"), 1)
    items = [ground,
             label(20, 70, 120, 34, "Password"),
             base_field(150, 70, 200, 34, editable(200, 34, "secret", LABEL, True, password=True, inset=8)),
             label(20, 116, 180, 24, "Editable", font_id=SMALL),
             label(210, 116, 180, 24, "Plain", font_id=SMALL),
             base_field(20, 142, 180, 110, editable(180, 110, WRAPPED, SMALL, False, inset=6)),
             base_field(210, 142, 180, 110, text(180, 110, -1, WRAPPED, SMALL, TEXT, 0, 0, GRAYED_TEXT, inset=6)),
             label(20, 262, 200, 24, "Scrolling text fields", font_id=SMALL),
             ticker(20, 290, 140, 30, "Always on the move", 0),
             ticker(170, 290, 140, 30, "Fits: still", 2),
             ticker(320, 290, 140, 30, "Cut off, so this one moves along", 2),
             ticker(470, 290, 140, 30, "Tap me and I start to move", 1, focussable=True),
             ticker(620, 262, 160, 58, "Upwards, line by line, through its box", 0, vertical=True),
             rich(410, 70, 370, 34, "<b>Bold</b>, <i>italic</i>, <b><i>both</i></b>, <u>underlined</u>"),
             rich(410, 110, 370, 34, "<color0xFFC43C34>Red</color0xFFC43C34> from <b>eight digits</b>"),
             rich(410, 150, 370, 100, "<ol><li>First item</li><li>A second item long enough to wrap under "
                  "its own text</li></ol><ul><li>Unordered</li></ul>", SMALL),
             rich(20, 340, 200, 56, "Words kept <nobr><u>together on one line</u></nobr> move whole", SMALL),
             rich(410, 340, 370, 40, "A text far too long for its box ends in an ellipsis on its second "
                  "and last line of room, and the rest of it is dropped", SMALL)]
    items += right_to_left_row()
    dialog("RichText", page(ROOT, "Text fields and rich text", items))


def right_to_left_row():
    """Plain text fields of right-to-left texts, stored in logical order: the switch
    shapes and reorders the Arabic ones. Hebrew is read as left-to-right and never
    reordered, so its sample is stored in display order (the letters of "shalom"
    reversed)."""
    samples = ["\u0645\u0631\u062D\u0628\u0627",                    # joining forms
               "\u0627\u0644\u0633\u0644\u0627\u0645",              # with a lam-alef
               "\u0631\u0642\u0645 123",                          # Arabic, then digits
               "(\u0646\u0639\u0645) \u0644\u0627",                  # parentheses
               "\u05DD\u05D5\u05DC\u05E9"]                         # Hebrew, display order
    items = [label(20, 402, 300, 24, "Right to left", font_id=SMALL)]
    for n, sample in enumerate(samples):
        items.append(base_field(20 + 154 * n, 428, 146, 40, text(146, 40, -1, sample, LABEL, TEXT, 1, 1, GRAYED_TEXT,
                                                                 single=True, inset=6)))
    return items
