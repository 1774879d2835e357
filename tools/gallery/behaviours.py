"""Behaviours and layouts: five buttons in a grid of 2 x 3 cells; a list flowing
children of three widths into rows, one of them hidden; a stack from the left with
a border of 5 and gaps of 2 that sizes itself (the label after it shows where it
ends); a panel whose children are anchored to no edge, to the right and to the
bottom edges and to all edges (its frame), one centred and one of half its width,
made smaller and larger by two buttons with object-visuals behaviours.

A "+" carries a composite behaviour: an auto-repeat first, then one conditional
behaviour per count, so each click raises a data-pool entry by one as the Buttons
page counts; held, it repeats. The second "+" repeats from the long click on and
gives no click for a short press. Three tab buttons switch the panels below them,
and the last button toggles the grid's visibility."""
from common import (BLUE, DARK, GREEN, LIGHT, LIGHTGRAY, NAVY, ORANGE, RED, SKY, SMALL, TEAL, WHITE, YELLOW,
                    add_entry, argb, base_button, dialog, geometry, label, page, set_pool, when_pool)
from resource_kit import b, composite, tag

ROOT = 1900
GRID = ROOT + 10
PANEL = ROOT + 30
TABS = ROOT + 50
PLUS = ROOT + 60
LONG_PLUS = ROOT + 62
# The counts stop here.
MOST = 9

# The panel's two sizes.
LARGE = (380, 230)
SMALL_PANEL = (300, 180)


# ---------------------------------------------------------------- records
def behaviour(cls, version, body):
    return ("<GUIBehaviour>\n" + tag("BehaviourClassID", cls) + tag("ClassVersion", version) + body +
            "</GUIBehaviour>\n")


def composite_behaviour(children):
    return behaviour(-4, 2, tag("NumberOfBehaviours", len(children)) + "".join(children))


def auto_repeat(long_click, delay=1000, interval=100):
    return behaviour(-7, 2, tag("UseLongClick", b(long_click)) + tag("InitialDelay", delay) +
                     tag("Interval", interval) + tag("RepeatPhases", 0))


def toggle_visible(oid):
    return behaviour(-5, 2, tag("ObjectID", oid) + tag("Toggle", "true") + tag("Focussable", "false") +
                     tag("Invisible", "true") + tag("GrayedOut", "false") + tag("Disabled", "false"))


def resize_to(oid, w, h):
    def group(name, active, first, second, v1, v2):
        return ("<%s>\n" % name + tag("Active", b(active)) + tag(first, "%.1f" % v1) + tag(second, "%.1f" % v2) +
                "</%s>\n" % name)
    return behaviour(-9, 1, tag("TargetObjectID", oid) + group("Position", False, "TargetX", "TargetY", 0, 0) +
                     group("Size", True, "TargetWidth", "TargetHeight", w, h) +
                     "<Alpha>\n" + tag("Active", "false") + tag("TargetAlpha", 255) + "</Alpha>\n")


def tab_switch(container, target):
    return behaviour(-8, 2, tag("Container", container) + tag("TargetObject", target))


def layouter(cls, version, body, name):
    return ("<%s>\n" % name + tag("LayouterClassID", cls) + tag("ClassVersion", version) + body +
            "</%s>\n" % name)


def group_part(take_over=False):
    return tag("ClassVersion", 1) + tag("TakeOverParentLayout", b(take_over))


def grid(rows, columns, same_size=False):
    return layouter(-3, 2, group_part() + tag("Row", rows) + tag("Column", columns) + tag("MakeSameSize", b(same_size)),
                    "GUILayouterGrid")


def row_list():
    return layouter(-4, 2, group_part() + tag("ListBasePoint", 0), "GUILayouterList")


def stack_left(border, gap):
    return layouter(-2, 3, group_part() + tag("BasePoint", 2) + tag("GapBetweenChildren", "%.1f" % gap) +
                    tag("BorderSpace", "%.1f" % border) + tag("ResizeObject", "true"), "GUILayouterReposition")


def anchor(x, y, w, h, top, bottom, left, right, parent=LARGE):
    """An anchor with the distances the child has in the parent."""
    return layouter(-1, 1, tag("AnchorTop", b(top)) + tag("AnchorBottom", b(bottom)) + tag("AnchorLeft", b(left)) +
                    tag("AnchorRight", b(right)) + tag("DistanceBottom", "%.1f" % (parent[1] - y - h)) +
                    tag("DistanceRight", "%.1f" % (parent[0] - x - w)), "GUILayouterAnchor")


def centred():
    return layouter(-5, 1, tag("HorizontalObjectAlignment", 2) + tag("VerticalObjectAlignment", 2),
                    "GUILayouterAlignToParent")


def percentage(x, y, w, h):
    return layouter(-6, 1, tag("XPercentage", x) + tag("YPercentage", y) + tag("WidthPercentage", w) +
                    tag("HeightPercentage", h), "GUILayouterPercentage")


def box(x, y, w, h, text, colour, layouter_record=None, oid=0, invisible=False):
    """A coloured label whose background shows its place and size."""
    return label(x, y, w, h, text, font_id=SMALL, halign=1, colour=argb(WHITE), background=argb(colour), oid=oid,
                 invisible=invisible, layouter=layouter_record)


def counter(entry):
    """A click raises the entry by one, up to MOST."""
    return [when_pool(entry, n, set_pool(entry, n + 1)) for n in range(MOST)]


# ---------------------------------------------------------------- the page
def build():
    items = [label(20, 60, 360, 22, "grid 2 x 3, five buttons", font_id=SMALL)]
    buttons = [base_button(0, 0, 104, 40, GRID + 1 + n, str(n + 1)) for n in range(5)]
    items.append(composite(20, 82, 360, 96, GRID, buttons, layouter=grid(2, 3)))

    items.append(label(20, 182, 360, 22, "row list, the third child hidden", font_id=SMALL))
    widths = [(90, BLUE), (130, TEAL), (170, RED), (110, ORANGE), (150, GREEN)]
    flowing = [box(0, 0, w, 30, "%d" % w, colour, invisible=n == 2) for n, (w, colour) in enumerate(widths)]
    items.append(composite(20, 204, 360, 60, ROOT + 20, flowing, layouter=row_list()))

    items.append(label(20, 268, 360, 22, "stack from the left: border 5, gap 2, sized to fit", font_id=SMALL))
    items.append(geometry(20, 290, 360, 36, 5, 1, argb(LIGHTGRAY), argb(LIGHTGRAY), True))
    stacked = [box(0, 5, w, 26, "%d" % w, colour) for w, colour in ((60, NAVY), (90, BLUE), (40, TEAL))]
    stack = composite(0, 0, 360, 36, ROOT + 25, stacked, layouter=stack_left(5, 2))
    end = label(0, 0, 150, 36, "| the stack ends here", font_id=SMALL)
    items.append(composite(20, 290, 360, 36, ROOT + 24, [stack, end], layouter=row_list()))

    plus_entry = add_entry(0, PLUS + 1)
    long_entry = add_entry(0, LONG_PLUS + 1)
    items.append(base_button(20, 340, 70, 44, PLUS, "+",
                             composite_behaviour([auto_repeat(False)] + counter(plus_entry))))
    items.append(label(96, 340, 50, 44, "0", oid=PLUS + 1, halign=1))
    items.append(base_button(160, 340, 70, 44, LONG_PLUS, "+",
                             composite_behaviour([auto_repeat(True)] + counter(long_entry))))
    items.append(label(236, 340, 50, 44, "0", oid=LONG_PLUS + 1, halign=1))
    items.append(label(20, 386, 130, 22, "held: repeats", font_id=SMALL))
    items.append(label(160, 386, 130, 22, "long click first", font_id=SMALL))
    items.append(base_button(290, 340, 90, 44, ROOT + 70, "Grid", toggle_visible(GRID)))

    items.append(label(400, 60, 380, 22, "anchored panel; its frame follows all edges", font_id=SMALL))
    w, h = LARGE
    children = [geometry(0, 0, w, h, 5, 2, argb(NAVY), argb(SKY), True, layouter=anchor(0, 0, w, h, 1, 1, 1, 1)),
                box(20, 10, 96, 24, "none", BLUE, anchor(20, 10, 96, 24, 0, 0, 0, 0)),
                box(272, 10, 96, 24, "right", TEAL, anchor(272, 10, 96, 24, 1, 0, 0, 1)),
                box(95, 69, 190, 24, "half width", ORANGE, percentage(0.25, 0.3, 0.5, -1)),
                box(130, 103, 120, 24, "centred", RED, centred()),
                box(12, 196, 96, 24, "bottom", GREEN, anchor(12, 196, 96, 24, 0, 1, 1, 0))]
    items.append(composite(400, 82, w, h, PANEL, children))
    items.append(base_button(400, 320, 120, 40, ROOT + 40, "Smaller", resize_to(PANEL, *SMALL_PANEL)))
    items.append(base_button(530, 320, 120, 40, ROOT + 41, "Larger", resize_to(PANEL, *LARGE)))

    panels = []
    for n, colour in enumerate((YELLOW, LIGHT, SKY)):
        panels.append(composite(0, 0, 380, 64, TABS + 1 + n,
                                [geometry(0, 0, 380, 64, 5, 2, argb(DARK), argb(colour), True),
                                 label(0, 0, 380, 64, "Panel %d" % (n + 1), halign=1)], invisible=n > 0))
    for n in range(3):
        items.append(base_button(400 + 130 * n, 366, 120, 40, ROOT + 80 + n, "Tab %d" % (n + 1),
                                 tab_switch(TABS, TABS + 1 + n)))
    items.append(composite(400, 412, 380, 64, TABS, panels))
    dialog("Behaviours", page(ROOT, "Behaviours and layouts", items))
