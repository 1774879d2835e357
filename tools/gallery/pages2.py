"""Pages, tabs and splits 2: a vertical split whose splitter catches the finger 6
pixels beyond its sides and a horizontal one with an image splitter; two expanding
sections stacked by a list layouter, the lower one animated; a group container with a
title; two layer containers (an unknown layer with the placeholder, and one whose
layer the configuration does not have, its child drawn into the main layer); a
fragment container showing the small dialog "Fragment" and one without a file; a
centre-focus container over a 5 x 5 grid of buttons inside a clipping frame. Below, a
row of the application's example classes: a control grown by a button's command, a
control moved by the example behaviour, a control centred by the example layouter and
a label of the example text type, streamed blue and drawn red. Reached from the first
page of pages and tabs and from the index."""
from common import (BLUE, DARK, GRAY, GRAYED_TEXT, LABEL, LIGHT, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEAL, WHITE,
                    YELLOW, add_image, argb, base_button, canvas, click, dialog, geometry, image_button, label, page)
from resource_kit import _text_body, b, children_block, command, no_command, obj_block, tag, text, text_field

ROOT = 4200
VERTICAL_SPLIT = ROOT + 1
HORIZONTAL_SPLIT = ROOT + 2
SECTIONS = ROOT + 10
GROUP = ROOT + 20
FRAGMENT_ROOT = ROOT + 30
CENTRE = ROOT + 40
FIRST_CELL = ROOT + 50
GROWN = ROOT + 80
MOVED = ROOT + 82

# The application's example class IDs.
EXAMPLE_BEHAVIOUR = 0x624AF795
EXAMPLE_COMMAND = 0x1DAFBD3C
EXAMPLE_CONTROL = 0x34D73417
EXAMPLE_LAYOUTER = 0x1C15B893
EXAMPLE_TEXT = 0x1337DEAD


# ---------------------------------------------------------------- artwork
def grip(w, h, colour):
    img, d = canvas(w, h)
    d.rectangle((0, 0, w - 1, h - 1), fill=colour)
    for x in range(w // 2 - 12, w // 2 + 13, 6):
        d.ellipse((x - 2, h // 2 - 2, x + 2, h // 2 + 2), fill=WHITE)
    return img


def arrow(down):
    img, d = canvas(24, 24)
    d.rounded_rectangle((0, 0, 23, 23), radius=5, fill=NAVY)
    d.polygon([(6, 8), (18, 8), (12, 16)] if down else [(9, 6), (17, 12), (9, 18)], fill=WHITE)
    return img


# ---------------------------------------------------------------- records
def composite_part(x, y, w, h, oid, children, behaviour=None, layouter=None):
    return (tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, behaviour=behaviour, layouter=layouter) + children_block(children))


def split(x, y, w, h, oid, orientation, position, size, enlarge, panes, images=(0, 0), colours=(0, 0)):
    return ("<GUISplitContainer>\n" + tag("ControlClassID", -52) + tag("ClassVersion", 2) +
            composite_part(x, y, w, h, oid, panes) + "<GUISplitContainer>\n" + tag("Orientation", orientation) +
            tag("SplitterPosition", "%.1f" % position) + tag("SplitterSize", "%.1f" % size) +
            tag("SplitterEnlarge", enlarge) + tag("SplitterImage", images[0]) + tag("SplitterImageH", images[1]) +
            tag("SplitterColor", "0x%08X" % colours[0]) + tag("SplitterColorH", "0x%08X" % colours[1]) +
            "</GUISplitContainer>\n</GUISplitContainer>\n")


def pane(literal, colour):
    return label(0, 0, 10, 10, literal, font_id=SMALL, halign=1, colour=argb(WHITE), background=argb(colour))


def headline(w, h):
    """The check box a section takes as its headline; the section gives it its label and images."""
    caption = text(w, h, -1, "", LABEL, argb(DARK), 0, 1, GRAYED_TEXT)
    images = "".join(tag(s + "ImageID" + n, 0) for s in ("Selected", "NotSelected")
                     for n in ("Normal", "Highlighted", "Pressed", "GrayedOut", "Focussed"))
    return ("<GUICheckBox>\n" + tag("ControlClassID", -25) + tag("ClassVersion", 3) + tag("ClassVersion", 4) +
            tag("ClassVersion", 2) + tag("ClassVersion", 6) + obj_block(0, 0, w, h, 0) + no_command() + caption +
            "<GUIBaseCheckBox>\n" + tag("Selected", "true") + tag("CheckBoxLayout", 1) + tag("ClassVersion", 1) +
            tag("X", "2.0") + tag("Y", "0.0") + tag("Width", "24.0") + tag("Height", "24.0") +
            "</GUIBaseCheckBox>\n<GUICheckBox>\n" + images + "<NinePatchBorders>\n" + tag("Top", 0) +
            tag("Bottom", 0) + tag("Left", 0) + tag("Right", 0) + "</NinePatchBorders>\n</GUICheckBox>\n</GUICheckBox>\n")


def content(y, w, children):
    """A reposition container that stacks its children from the top, 4 apart."""
    return ("<GUIRepositionCompositeObject>\n" + tag("ControlClassID", -3) + tag("ClassVersion", 3) +
            composite_part(0, y, w, 10, 0, children) + "<GUIRepositionCompositeObject>\n" + tag("BasePoint", 0) +
            tag("GapBetweenChildren", "4.0") + tag("BorderSpace", "4.0") + "</GUIRepositionCompositeObject>\n" +
            "</GUIRepositionCompositeObject>\n")


def section(w, h, oid, title, animated, lines, arrows):
    rows = [label(4, 0, w - 8, 20, line, font_id=SMALL, background=argb(LIGHT)) for line in lines]
    return ("<GUIExpandingComposite>\n" + tag("ControlClassID", -26) + tag("ClassVersion", 2) +
            composite_part(0, 0, w, h, oid, [headline(w, 24), content(24, w, rows)]) +
            "<GUIExpandingComposite>\n" + tag("Headline", title) + tag("FontID", LABEL) +
            tag("ImageCollapsed", arrows[0]) + tag("ImageExpanded", arrows[1]) + "<Animation>\n" +
            tag("Animated", b(animated)) + tag("DurationCollapse", 400) + tag("DurationExpand", 400) +
            "</Animation>\n</GUIExpandingComposite>\n</GUIExpandingComposite>\n")


def list_layouter():
    return ("<GUILayouterList>\n" + tag("LayouterClassID", -4) + tag("ClassVersion", 2) + tag("ClassVersion", 1) +
            tag("TakeOverParentLayout", "false") + tag("ListBasePoint", 1) + "</GUILayouterList>\n")


def group(x, y, w, h, oid, title, children):
    return ("<GUIGroupContainer>\n" + tag("ControlClassID", -61) + tag("ClassVersion", 1) +
            composite_part(x, y, w, h, oid, children) + "<GUIGroupContainer>\n" + tag("FrameMarginX", "4.0") +
            tag("FrameMarginY", "8.0") + tag("FrameColor", "0x%08X" % argb(NAVY)) + tag("AutoSize", "false") +
            text(60, 16, -1, title, SMALL, argb(NAVY), 1, 1, GRAYED_TEXT).replace(
                tag("TextXPos", "0.0"), tag("TextXPos", "12.0")) +
            "</GUIGroupContainer>\n</GUIGroupContainer>\n")


def layer(x, y, w, h, oid, layer_id, user_content, children):
    return ("<GUILayerContainer>\n" + tag("ControlClassID", -65) + tag("ClassVersion", 3) +
            composite_part(x, y, w, h, oid, children) + "<GUILayerContainer>\n" + tag("LayerID", layer_id) +
            tag("UserContent", b(user_content)) + tag("ApplyClipping", "false") + "</GUILayerContainer>\n" +
            "</GUILayerContainer>\n")


def fragment(x, y, w, h, oid, file_name):
    return ("<GUIFragmentContainer>\n" + tag("ControlClassID", -55) + tag("ClassVersion", 1) +
            composite_part(x, y, w, h, oid, []) + "<GUIFragmentContainer>\n" + tag("FragmentFileName", file_name) +
            tag("AutoSize", "false") + "</GUIFragmentContainer>\n</GUIFragmentContainer>\n")


def centre_focus(x, y, w, h, oid, centre, children):
    return ("<GUICenterFocusContainer>\n" + tag("ControlClassID", -30) + tag("ClassVersion", 3) +
            composite_part(x, y, w, h, oid, children) + "<GUICenterFocusContainer>\n" +
            tag("CenterOnChildrenOnly", "false") + tag("InertiaX", "5.0") + tag("InertiaY", "5.0") +
            tag("CenterX", "%.1f" % centre[0]) + tag("CenterY", "%.1f" % centre[1]) +
            tag("VerticalDragSensitivity", 30) + tag("HorizontalDragSensitivity", 30) +
            "</GUICenterFocusContainer>\n</GUICenterFocusContainer>\n")


def example_control(x, y, w, h, oid, inner, border, width, behaviour=None, layouter=None):
    return ("<ExampleControl>\n" + tag("ControlClassID", EXAMPLE_CONTROL) + tag("ClassVersion", 3) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid, behaviour=behaviour, layouter=layouter) +
            "<ExampleControl>\n" + tag("InnerColor", "0x%08X" % argb(inner)) +
            tag("BorderColor", "0x%08X" % argb(border)) + tag("BorderWidth", "%.1f" % width) +
            "</ExampleControl>\n</ExampleControl>\n")


def example_behaviour(action):
    return ("<GUIBehaviour>\n" + tag("BehaviourClassID", EXAMPLE_BEHAVIOUR) + tag("ClassVersion", 2) +
            tag("DragAction", action) + "</GUIBehaviour>\n")


def example_layouter():
    return ("<GUILayouter>\n" + tag("LayouterClassID", EXAMPLE_LAYOUTER) + tag("ClassVersion", 2) +
            tag("CenterHorizontal", "true") + tag("CenterVertical", "true") + "</GUILayouter>\n")


def example_command(target, step):
    return command(EXAMPLE_COMMAND, tag("ClassVersion", 1) + tag("TargetObjectID", target) +
                   tag("StepSize", "%.1f" % step))


def example_text_label(x, y, w, h, literal):
    """A label whose text record is of the example type, streamed blue."""
    record = "<GUIText>\n" + tag("TextTypeID", EXAMPLE_TEXT) + tag("ClassVersion", 1) + _text_body(
        text(w, h, -1, literal, LABEL, argb(BLUE), 0, 0, GRAYED_TEXT)) + "</GUIText>\n"
    return text_field(x, y, w, h, label=record)


def build():
    grips = (add_image("pages2_grip.png", grip(250, 10, NAVY)), add_image("pages2_grip_h.png", grip(250, 10, ORANGE)))
    arrows = (add_image("pages2_collapsed.png", arrow(False)), add_image("pages2_expanded.png", arrow(True)))

    cells = []
    for row in range(5):
        for column in range(5):
            cells.append(base_button(62 * column, 32 * row, 56, 28, FIRST_CELL + row * 5 + column,
                                     "%c%d" % (ord("A") + row, column + 1), focussable=True))

    items = [
        split(10, 64, 250, 120, VERTICAL_SPLIT, 1, 125, 8, 6, [pane("Left", SKY), pane("Right", TEAL)],
              colours=(argb(NAVY), argb(ORANGE))),
        split(10, 192, 250, 120, HORIZONTAL_SPLIT, 0, 60, 10, 0, [pane("Top", BLUE), pane("Bottom", GRAY)],
              images=grips),
        composite_part_record(270, 64, 200, 200, SECTIONS, [
            section(200, 90, SECTIONS + 1, "Snacks", False, ["Crisps", "Nuts"], arrows),
            section(200, 90, SECTIONS + 2, "Drinks", True, ["Water", "Juice"], arrows)], list_layouter()),
        group(270, 272, 200, 80, GROUP, "Group", [label(12, 24, 176, 44, "Inside the frame", font_id=SMALL,
                                                        halign=1, background=argb(LIGHT))]),
        layer(270, 360, 95, 50, ROOT + 25, 7, True, []),
        layer(375, 360, 95, 50, ROOT + 26, 1, False, [label(0, 0, 95, 50, "Layer 1", font_id=SMALL, halign=1,
                                                             background=argb(YELLOW))]),
        fragment(480, 64, 150, 60, ROOT + 31, "Fragment"),
        fragment(640, 64, 150, 60, ROOT + 32, ""),
        composite_part_record(480, 132, 310, 160, ROOT + 39, [
            geometry(0, 0, 310, 160, 5, 0, 0, argb(LIGHTGRAY), True),
            centre_focus(0, 0, 310, 160, CENTRE, (155, 80), cells)]),
        example_control(490, 310, 60, 40, GROWN, ORANGE, NAVY, 3),
        image_button(560, 308, 120, 44, ROOT + 81, "Grow", click(example_command(GROWN, 4))),
        example_control(700, 310, 40, 40, MOVED, TEAL, DARK, 2, behaviour=example_behaviour(0)),
        composite_part_record(490, 380, 140, 80, ROOT + 83, [
            geometry(0, 0, 140, 80, 5, 0, 0, argb(SKY), True),
            example_control(0, 0, 60, 30, ROOT + 84, YELLOW, BLUE, 2, layouter=example_layouter())]),
        example_text_label(640, 380, 150, 80, "Streamed blue"),
    ]
    dialog("Pages2", page(ROOT, "Pages, tabs and splits 2", items))
    dialog("Fragment", composite_record(0, 0, 150, 60, FRAGMENT_ROOT, [
        label(0, 0, 150, 60, "A fragment", font_id=SMALL, halign=1, colour=argb(WHITE), background=argb(BLUE))]))


def composite_record(x, y, w, h, oid, children, layouter=None):
    return ("<GUICompositeObject>\n" + tag("ControlClassID", -21) + composite_part(x, y, w, h, oid, children,
                                                                                  layouter=layouter) +
            "</GUICompositeObject>\n")


def composite_part_record(x, y, w, h, oid, children, layouter=None):
    return composite_record(x, y, w, h, oid, children, layouter)
