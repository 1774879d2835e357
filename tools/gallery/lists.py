"""The list rows of the page "Scrolling and lists": a single-selection list box in
columns with twelve items (two of them with icons), a multiple-selection list that
uses the keyboard (clicks with modifiers, a dragged selection frame), a list that
selects the item under the pointer, and three combo boxes: one for searching low on
the page (it opens upwards), one that adds typed texts high on the page (it opens
downwards), each with its selection in a data-pool entry shown in a text field
beside it, and one whose items are the three values of a data-pool entry."""
from common import (BLUE, GRAY, LABEL, LIGHT, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEXT, WHITE, add_entry,
                    add_image, argb, label)
from edit import input_field
from resource_kit import button_body, canvas, children_block, no_command, no_text, obj_block, rounded, tag, text, \
    text_field

ROOT = 2670
SINGLE_LIST = ROOT
MULTIPLE_LIST = ROOT + 1
HOVER_LIST = ROOT + 2
ADD_COMBO = ROOT + 3
ADD_SHOWN = ROOT + 4
SEARCH_COMBO = ROOT + 5
SEARCH_SHOWN = ROOT + 6
POOL_COMBO = ROOT + 7

VALUE_STRING = 2
ROWS, COLUMNS = 0, 1
ADD, SEARCH = 0, 1
ICON = 16

SELECTED = 0xFF96BEE6
FRAME = 0x603A6CAA

COMBO_WIDTH, HEADER, BUTTON_WIDTH = 150, 30, 30


def icon(fill):
    img, d = canvas(ICON, ICON)
    d.ellipse((1, 1, ICON - 2, ICON - 2), fill=fill, outline=NAVY, width=2)
    return img


def arrow_face():
    img, d = canvas(BUTTON_WIDTH, HEADER)
    d.rounded_rectangle((0, 0, BUTTON_WIDTH - 1, HEADER - 1), radius=6, fill=BLUE, outline=NAVY, width=2)
    d.polygon([(9, 11), (21, 11), (15, 19)], fill=WHITE)
    return img


# ---------------------------------------------------------------- records
def list_item(w, h, literal, icons=(0, 0), selected=False, font_id=SMALL, halign=1):
    """A list item (version 3): a white text field with the text centred (or aligned
    as given), the icons at (4, (h - 16) / 2)."""
    field = text_field(0, 0, w, h, 0, -1, literal, font_id, TEXT, halign, background=argb(WHITE))
    body = field[len("<GUITextField>\n" + tag("ControlClassID", -43)):-len("</GUITextField>\n")]
    body = body.replace(tag("Focussable", "false"), tag("Focussable", "true"), 1)
    return ("<GUIListItem>\n" + tag("ControlClassID", -34) + tag("ClassVersion", 3) + body + "<GUIListItem>\n" +
            tag("Selected", "true" if selected else "false") + tag("SelectedColor", "0x%08X" % SELECTED) +
            tag("RelXPosIcon", "4.0") + tag("RelYPosIcon", "%.1f" % ((h - ICON) / 2)) +
            tag("IconSelected", icons[1]) + tag("IconNormal", icons[0]) + "</GUIListItem>\n</GUIListItem>\n")


def list_box(x, y, w, h, oid, items, mode, multiple=False, keyboard=False, hover=False, invisible=False):
    """A list box (version 5) with its scroll view's parts; both bars AUTO."""
    from scrolling import AUTO, view_part
    return ("<GUIListBox>\n" + tag("ControlClassID", -35) + tag("ClassVersion", 5) +
            view_part(x, y, w, h, oid, items, AUTO, AUTO, 1.0, invisible=invisible) + "<GUIListBox>\n" +
            tag("BackgroundColor", "0x%08X" % argb(LIGHT)) + tag("DraggedFrameColor", "0x%08X" % FRAME) +
            tag("UnifyItemSize", "true") + tag("MultiSelection", "true" if multiple else "false") +
            tag("UseKeyboard", "true" if keyboard else "false") + tag("HoverSelection", "true" if hover else "false") +
            tag("DemonstrationMode", mode) + "</GUIListBox>\n</GUIListBox>\n")


def combo_box(x, y, oid, mode, literals, faces, arrow, selection=-1):
    """A closed combo box (version 4): its header (input field and button) and its
    hidden list box of items as high as the header, their texts in the header's font
    at their left edge, as the items the combo box makes from texts show them."""
    border = 1
    inner = COMBO_WIDTH - 2 * border
    button = ("<GUIButton>\n" + tag("ControlClassID", -20) +
              button_body(COMBO_WIDTH - BUTTON_WIDTH, 0, BUTTON_WIDTH, HEADER, 0, no_text(), (arrow, arrow, arrow),
                          None, focussable=True) + "</GUIButton>\n")
    header = ("<GUIComboBoxHeader>\n" + tag("ControlClassID", -33) + tag("ClassVersion", 2) +
              tag("ClassVersion", 1) + tag("ClassVersion", 6) + obj_block(0, 0, COMBO_WIDTH, HEADER, 0) +
              children_block([input_field(0, 0, COMBO_WIDTH - BUTTON_WIDTH, HEADER, 0, "", faces), button]) +
              "</GUIComboBoxHeader>\n")
    items = [list_item(inner, HEADER, literal, font_id=LABEL, halign=0) for literal in literals]
    lst = list_box(border, HEADER + border, inner, HEADER * max(1, len(literals)), 0, items, ROWS, keyboard=True,
                   hover=True, invisible=True)
    return ("<GUIComboBox>\n" + tag("ControlClassID", -32) + tag("ClassVersion", 4) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, COMBO_WIDTH, HEADER, oid) + children_block([header, lst]) +
            "<GUIComboBox>\n" + tag("InputActionType", mode) + tag("FrameBackgroundColor", "0x%08X" % argb(NAVY)) +
            tag("FrameBorderWidth", "%.1f" % border) + tag("Selection", selection) + no_command() +
            "</GUIComboBox>\n</GUIComboBox>\n")


def rows():
    """The objects of the list rows, on the page's lower left and middle."""
    cup = add_image("list_icon_normal.png", icon(ORANGE))
    cup_selected = add_image("list_icon_selected.png", icon(WHITE))
    faces = tuple(add_image("combo_field_%s.png" % name, rounded(32, 32, fill, outline, 6, width))
                  for name, fill, outline, width in (("normal", WHITE, GRAY, 2), ("highlighted", WHITE, SKY, 2),
                                                     ("grayed", LIGHTGRAY, GRAY, 2), ("focused", WHITE, ORANGE, 3)))
    arrow = add_image("combo_arrow.png", arrow_face())
    twelve = [list_item(96, 22, "Item %d" % (n + 1), (cup, cup_selected) if n in (0, 6) else (0, 0))
              for n in range(12)]
    multiple = [list_item(150, 20, "Choice %d" % (n + 1)) for n in range(5)]
    hover = [list_item(150, 20, "Hover %d" % (n + 1)) for n in range(5)]
    return [
        label(20, 214, 300, 20, "columns, single selection", font_id=SMALL),
        list_box(20, 236, 300, 110, SINGLE_LIST, twelve, COLUMNS),
        label(20, 350, 150, 20, "multiple, keyboard", font_id=SMALL),
        list_box(20, 372, 150, 100, MULTIPLE_LIST, multiple, COLUMNS, multiple=True, keyboard=True),
        label(180, 350, 150, 20, "hover", font_id=SMALL),
        list_box(180, 372, 150, 100, HOVER_LIST, hover, COLUMNS, hover=True),
        label(340, 284, 220, 20, "add, opens downwards", font_id=SMALL),
        combo_box(340, 306, ADD_COMBO, ADD, ["150 ml", "250 ml", "400 ml"], faces, arrow),
        label(494, 306, 66, 30, "", halign=1, oid=ADD_SHOWN, background=argb(WHITE)),
        label(340, 346, 220, 20, "from three values", font_id=SMALL),
        combo_box(340, 368, POOL_COMBO, SEARCH, [], faces, arrow),
        label(340, 418, 220, 20, "search, opens upwards", font_id=SMALL),
        combo_box(340, 440, SEARCH_COMBO, SEARCH, ["1 sugar", "2 sugar", "3 sugar", "4 sugar", "5 sugar"], faces,
                  arrow),
        label(494, 440, 66, 30, "", halign=1, oid=SEARCH_SHOWN, background=argb(WHITE)),
    ]


def entries():
    """The selections of the two combo boxes and the values of the third, after every
    page's own entries."""
    add_entry("250 ml", ADD_COMBO, ADD_SHOWN, kind=VALUE_STRING)
    add_entry("2 sugar", SEARCH_COMBO, SEARCH_SHOWN, kind=VALUE_STRING)
    add_entry(("Small", "Medium", "Large"), POOL_COMBO, kind=VALUE_STRING)
