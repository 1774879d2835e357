"""Text fields and rich text: in its upper left, text fields whose texts are
editable texts: one in password mode, showing a mask per character of "secret", and
a multi-line one beside a plain text of the same string and width, whose lines must
be the same. The rest of the page is kept for the rich texts."""
from common import GRAYED_TEXT, LABEL, SMALL, TEXT, dialog, label, page
from resource_kit import b, obj_block, tag, text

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


def build():
    items = [label(20, 70, 120, 34, "Password"),
             base_field(150, 70, 200, 34, editable(200, 34, "secret", LABEL, True, password=True, inset=8)),
             label(20, 116, 180, 24, "Editable", font_id=SMALL),
             label(210, 116, 180, 24, "Plain", font_id=SMALL),
             base_field(20, 142, 180, 110, editable(180, 110, WRAPPED, SMALL, False, inset=6)),
             base_field(210, 142, 180, 110, text(180, 110, -1, WRAPPED, SMALL, TEXT, 0, 0, GRAYED_TEXT, inset=6))]
    dialog("RichText", page(ROOT, "Text fields and rich text", items))
