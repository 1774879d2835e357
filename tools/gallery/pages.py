"""Pages, tabs and splits: a horizontal page container of three pages with its
indicators at the bottom, a tab container with its bar at the top (one tab labelled
by a text ID, one grayed) and one with a bar at the left and automatic sizes; the
button at the top right leads on to the second page (pages2.py)."""
from common import (BLUE, GRAY, GREEN, LIGHT, LIGHTGRAY, NAVY, ORANGE, SMALL, TEAL, TEXT, WHITE, add_entry,
                    add_framework_image, add_image, add_text, argb, b, children_block, click,
                    dialog, image, image_button, label, nine_patch, obj_block, page, tag, to_page)
from resource_kit import canvas, composite, rounded

ROOT = 4000
MORE = ROOT + 98
PAGES = ROOT + 10
TABS = ROOT + 30
TABS_BAR = ROOT + 31
SIDE_TABS = ROOT + 50
SIDE_BAR = ROOT + 51


def dot(colour, size=14):
    img, d = canvas(size, size)
    d.ellipse((1, 1, size - 2, size - 2), fill=colour, outline=NAVY)
    return img


def framework_images():
    """The tab buttons' faces: -41 not selected, -44 selected (nine-patches of border 5)."""
    add_framework_image(-41, "framework41.png", rounded(40, 30, LIGHTGRAY, GRAY, 5, width=2))
    add_framework_image(-44, "framework44.png", rounded(40, 30, WHITE, BLUE, 5, width=3))


def page_container(x, y, w, h, oid, pages, active, inactive):
    easing = ""
    for name in ("NormalEasing", "BounceEasing"):
        easing += "<%s>\n" % name + tag("EasingType", 19) + tag("EasingDuration", 600) + "</%s>\n" % name
    return ("<GUIPageContainer>\n" + tag("ControlClassID", -63) + tag("ClassVersion", 2) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(pages) + "<GUIPageContainer>\n" +
            tag("Orientation", 0) + tag("DragActive", "true") + tag("DragDistance", "0.0") +
            tag("SwipeDistance", "50.0") + tag("Overshoot", "100.0") + tag("CurrentIndex", 0) +
            tag("BackgroundImageID", 0) + nine_patch() + "<Indicators>\n" + tag("Alignment", 1) +
            tag("IndicatorActive", active) + tag("IndicatorInactive", inactive) + tag("IndicatorWidth", "14.0") +
            tag("IndicatorHeight", "14.0") + tag("IndicatorNavigation", "true") + "</Indicators>\n" + easing +
            "</GUIPageContainer>\n</GUIPageContainer>\n")


def tab_item(w, h, children, literal="", text_id=0, grayed=False):
    return ("<GUITabItem>\n" + tag("ControlClassID", -53) + tag("ClassVersion", 1) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(0, 0, w, h, 0, grayed=grayed) + children_block(children) +
            "<GUITabItem>\n" + tag("Text", literal) + tag("TextID", text_id) + "</GUITabItem>\n</GUITabItem>\n")


def tab_container(x, y, w, h, oid, bar_id, items, alignment=0, auto=False, button=(100, 30)):
    bar = ("<GUIRadioButtonGroup>\n" + tag("ControlClassID", -24) + tag("ClassVersion", 1) + tag("ClassVersion", 1) +
           tag("ClassVersion", 6) + obj_block(0, 0, w, button[1], bar_id) + children_block([]) +
           "</GUIRadioButtonGroup>\n")
    area = ("<GUITabClientArea>\n" + tag("ControlClassID", -67) + tag("ClassVersion", 1) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(0, 0, w, h, 0) + children_block(items) + "</GUITabClientArea>\n")
    images = "".join(tag(state, -41) for state in ("NotSelectedStandard", "NotSelectedHighlighted",
                                                     "NotSelectedPressed", "NotSelectedFocussed",
                                                     "NotSelectedGrayedOut"))
    images += "".join(tag(state, -44) for state in ("SelectedStandard", "SelectedHighlighted", "SelectedPressed",
                                                      "SelectedFocussed", "SelectedGrayedOut"))
    colours = "".join(tag(name, "0x%08X" % colour) for name, colour in (
        ("TextColorStandard", TEXT), ("TextColorHighlighted", TEXT), ("TextColorPressed", TEXT),
        ("TextColorGrayedOut", argb(GRAY))))
    return ("<GUITabContainer>\n" + tag("ControlClassID", -51) + tag("ClassVersion", 2) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block([bar, area]) +
            "<GUITabContainer>\n" + tag("Alignment", alignment) + tag("ActiveTabIndex", 0) + "<ButtonBox>\n" +
            tag("ButtonWidth", "%.1f" % button[0]) + tag("ButtonHeight", "%.1f" % button[1]) +
            tag("MaxButtonWidth", "200.0") + tag("MaxButtonHeight", "44.0") + tag("AutoSizeButtons", b(auto)) +
            tag("CenterButtons", "false") + "</ButtonBox>\n<Images>\n" + images + nine_patch(5, 5, 5, 5) +
            "</Images>\n" + tag("FontID", SMALL) + colours + "</GUITabContainer>\n</GUITabContainer>\n")


def panel(w, h, colour, caption):
    return [image(0, 0, w, h, 0, add_image("panel_%s.png" % caption.replace(" ", "_").lower(),
                                           rounded(w, h, colour, NAVY, 8, width=2)), blit=1),
            label(10, 10, w - 20, 30, caption, halign=1, colour=argb(WHITE))]


def build():
    framework_images()
    active = add_image("indicator_active.png", dot(ORANGE))
    inactive = add_image("indicator_inactive.png", dot(LIGHT))
    pages = [composite(0, 0, 360, 200, 0, panel(360, 200, colour, "Page %d" % (n + 1)))
             for n, colour in enumerate((BLUE, TEAL, GREEN))]
    tab_w, tab_h = 380, 170
    named = add_text("Named", "Benannt")
    tabs = [tab_item(tab_w, tab_h - 30, panel(tab_w, tab_h - 30, BLUE, "First tab"), "First"),
            tab_item(tab_w, tab_h - 30, panel(tab_w, tab_h - 30, TEAL, "Named tab"), text_id=named),
            tab_item(tab_w, tab_h - 30, panel(tab_w, tab_h - 30, GRAY, "Grayed tab"), "Grayed", grayed=True)]
    side = [tab_item(280, 150, panel(280, 150, colour, caption), caption)
            for colour, caption in ((ORANGE, "One"), (GREEN, "Two"), (NAVY, "Three"))]
    items = [image_button(672, 6, 120, 44, MORE, "More", click(to_page("Pages2", ROOT))),
             page_container(20, 70, 360, 200, PAGES, pages, active, inactive),
             label(20, 276, 150, 26, "page", font_id=SMALL),
             label(320, 276, 60, 26, "0", halign=2, oid=PAGES + 1, background=0xFFFFFFFF),
             tab_container(400, 70, tab_w, tab_h, TABS, TABS_BAR, tabs),
             label(400, 244, 150, 26, "tab", font_id=SMALL),
             label(720, 244, 60, 26, "0", halign=2, oid=TABS + 1, background=0xFFFFFFFF),
             tab_container(400, 280, 380, 150, SIDE_TABS, SIDE_BAR, side, alignment=2, auto=True),
             label(400, 436, 150, 26, "left bar", font_id=SMALL),
             label(720, 436, 60, 26, "0", halign=2, oid=SIDE_TABS + 1, background=0xFFFFFFFF)]
    add_entry(0, PAGES, PAGES + 1)
    add_entry(0, TABS_BAR, TABS + 1)
    add_entry(0, SIDE_BAR, SIDE_TABS + 1)
    dialog("Pages", page(ROOT, "Pages, tabs and splits", items))
