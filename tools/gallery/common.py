"""What the gallery's pages share: the output folder, the palette, the registries of
images, texts and data-pool entries (IDs given in the order the pages run, so a page
added at the end moves no ID of the pages before it), the page frame, the records of
the controls the coffee machine does not use, and the list and configuration files.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from resource_kit import (b, button_body, canvas, children_block, click, command,  # noqa: E402
                          configuration, go, image, nine_patch, no_behaviour, no_command, no_text, obj_block,
                          rounded, screen, tag, text, text_field)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "gallery", "resources")

# ---------------------------------------------------------------- palette
NAVY = (38, 56, 94)
BLUE = (58, 108, 170)
SKY = (150, 190, 230)
TEAL = (36, 140, 130)
ORANGE = (232, 150, 50)
RED = (196, 60, 52)
GREEN = (70, 150, 80)
YELLOW = (240, 200, 60)
LIGHT = (236, 240, 245)
WHITE = (255, 255, 255)
GRAY = (150, 150, 150)
LIGHTGRAY = (210, 212, 216)
DARK = (30, 34, 44)


def argb(rgb, alpha=255):
    return (alpha << 24) | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]


TEXT = argb(DARK)
GRAYED_TEXT = argb(GRAY)

# Font IDs: 1 labels, 2 button labels, 3 titles, 4 small print.
FONTS = [("DejaVuSans.ttf", 18), ("DejaVuSans-Bold.ttf", 18), ("DejaVuSans-Bold.ttf", 24), ("DejaVuSans.ttf", 14)]
LABEL, BUTTON, TITLE, SMALL = 1, 2, 3, 4

# Transition types that draw without bitmap planes.
PUSH_RIGHT, PUSH_LEFT, PUSH_DOWN, PUSH_UP = 4, 5, 6, 7
DISSOLVE = 12
ENTER_FROM_LEFT, ENTER_FROM_RIGHT, ENTER_FROM_TOP, ENTER_FROM_BOTTOM = 15, 16, 17, 18
LEAVE_TO_LEFT, LEAVE_TO_RIGHT, LEAVE_TO_TOP, LEAVE_TO_BOTTOM = 19, 20, 21, 22
PAGE_TIME = 400

# Root object IDs: a page's objects take IDs from its root's up.
INDEX_ROOT = 1000

# ---------------------------------------------------------------- registries
IMAGES = {}
# The framework's own images (negative IDs), which controls built by code show.
FRAMEWORK_IMAGES = {}
TEXTS = {}
POOL = []
# The framework's own fonts (negative IDs) that controls built by code ask for:
# (path, size) by ID.
FRAMEWORK_FONTS = {}
# General resources (movies), by path; IDs from 1.
GENERAL = []


def add_image(name, img):
    image_id = len(IMAGES) + 1
    IMAGES[image_id] = name
    img.save(os.path.join(OUT, name), optimize=False)
    return image_id


def add_framework_image(image_id, name, img):
    FRAMEWORK_IMAGES[image_id] = name
    img.save(os.path.join(OUT, name), optimize=False)


def add_framework_font(font_id, path, size):
    FRAMEWORK_FONTS[font_id] = (path, size)


def add_general(path):
    GENERAL.append(path)
    return len(GENERAL)


def write_binary(name, content):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(content)


def add_text(english, german):
    text_id = len(TEXTS) + 1
    TEXTS[text_id] = (english, german)
    return text_id


def add_entry(value, *observers, kind=0):
    """A data-pool entry holding an integer (or a value of another kind) and bound to
    the objects; its ID. A tuple of values makes a row of that many columns, a tuple
    of such rows (all of one length) a matrix."""
    POOL.append((value, observers, kind))
    return len(POOL)


def dialog(name, root):
    with open(os.path.join(OUT, name + ".xml"), "w", encoding="utf-8") as f:
        f.write("<Dialog>\n" + tag("FileVersion", 1) + root + "</Dialog>\n")


def write(name, content):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(content)


# ---------------------------------------------------------------- artwork shared by the pages
def button_set(w, h, radius=12):
    """Normal, pressed, grayed and focused faces of a button."""
    return (rounded(w, h, BLUE, NAVY, radius),
            rounded(w, h, NAVY, DARK, radius, width=4),
            rounded(w, h, LIGHTGRAY, GRAY, radius),
            rounded(w, h, BLUE, ORANGE, radius, width=5))


ART = {}


def shared_artwork():
    header, _ = canvas(800, 56, NAVY + (255,))
    ART["header"] = add_image("header.png", header)
    faces = button_set(180, 56)
    ART["button"] = tuple(add_image("button_%s.png" % n, f) for n, f in zip(("normal", "pressed", "grayed",
                                                                               "focused"), faces))
    small = button_set(120, 44, 10)
    ART["small"] = tuple(add_image("small_%s.png" % n, f) for n, f in zip(("normal", "pressed", "grayed",
                                                                            "focused"), small))


# ---------------------------------------------------------------- records
def label(x, y, w, h, literal="", text_id=-1, font_id=LABEL, halign=0, colour=TEXT, oid=0, background=0,
          invisible=False, layouter=None):
    return text_field(x, y, w, h, oid, text_id, literal, font_id, colour, halign, invisible=invisible,
                      background=background, layouter=layouter)


def image_button(x, y, w, h, oid, literal, behaviour=None, grayed=False, faces=None, focussable=False,
                 text_id=-1):
    faces = faces or (ART["small"] if (w, h) == (120, 44) else ART["button"])
    caption = text(w, h, text_id, literal, BUTTON, argb(WHITE), 1, 1, GRAYED_TEXT)
    return ("<GUIButton>\n" + tag("ControlClassID", -20) +
            button_body(x, y, w, h, oid, caption, faces, behaviour or no_behaviour(), grayed,
                        focussable=focussable, focused=faces[3]) + "</GUIButton>\n")


def value_text(kind, value):
    return tag("PropertyType", kind) + tag("PropertyValue", value)


def set_pool(entry, value):
    return command(-13, tag("ClassVersion", 2) + tag("DataPoolID", entry) + tag("X", 0) + tag("Y", 0) +
                   value_text(0, value))


def when_pool(entry, value, then):
    """A behaviour that on a click runs the command while the entry holds the value."""
    return ("<GUIBehaviour>\n" + tag("BehaviourClassID", -10) + tag("ClassVersion", 2) +
            tag("DataPoolID", entry) + tag("X", 0) + tag("Y", 0) + value_text(0, value) + "<True>\n" + then +
            "</True>\n<False>\n" + no_command() + "</False>\n</GUIBehaviour>\n")


def load_dialog(name, parent):
    return command(-2, tag("ClassVersion", 1) + tag("DialogFileName", name) + tag("ParentObjectID", parent) +
                   tag("DeleteObjectID", 0))


def switch_language(file_name):
    return command(-8, tag("ClassVersion", 1) + tag("ResourceType", 3) + tag("ResourceSetName", file_name))


def to_page(name, source, ttype=PUSH_LEFT):
    return go(name, source, ttype, time=PAGE_TIME)


def page(root, title, children, back=True, background=None):
    """A page: the title bar, a button back to the index and the page's own objects;
    with a background colour, a full-screen rectangle of it behind them."""
    frame = [image(0, 0, 800, 56, 0, ART["header"]), text_field(0, 0, 800, 56, 0, -1, title, TITLE, argb(WHITE))]
    if background is not None:
        frame.insert(0, geometry(0, 0, 800, 480, 5, 0, 0, background, True))
    if back:
        frame.append(image_button(8, 6, 120, 44, root + 99, "Index", click(to_page("Index", root, PUSH_RIGHT))))
    return screen(root, frame + children)


def second_page(name, root, caption, back):
    """The second page of a transition: a full-screen panel of its own colour, the
    caption of the way it was reached and a button that runs the command back."""
    dialog(name, screen(root, [geometry(0, 0, 800, 480, 5, 0, 0, argb(TEAL), True),
                               label(0, 150, 800, 60, "The second page, reached by " + caption,
                                     colour=argb(WHITE), halign=1),
                               image_button(310, 260, 180, 56, root + 1, "Back", click(back))]))


def base_button(x, y, w, h, oid, literal, behaviour=None, grayed=False, focussable=False, layouter=None):
    caption = text(w, h, -1, literal, BUTTON, TEXT, 1, 1, GRAYED_TEXT)
    return ("<GUIBaseButton>\n" + tag("ControlClassID", -19) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, grayed=grayed, behaviour=behaviour, focussable=focussable,
                      layouter=layouter) +
            no_command() + caption + "</GUIBaseButton>\n")


def icon_button(x, y, w, h, oid, icon, behaviour=None, grayed=False, focussable=False, icon_size=(40, 40)):
    faces = ART["button"]
    return ("<GUIIconButton>\n" + tag("ControlClassID", -2) + tag("ClassVersion", 3) +
            button_body(x, y, w, h, oid, no_text(), faces, behaviour or no_behaviour(), grayed,
                        focussable=focussable, focused=faces[3]) + "<GUIIconButton>\n" +
            tag("IconPosX", "%.1f" % ((w - icon_size[0]) / 2)) + tag("IconPosY", "%.1f" % ((h - icon_size[1]) / 2)) +
            tag("IconIDNormal", icon[0]) + tag("IconIDHighlighted", icon[0]) + tag("IconIDPressed", icon[0]) +
            tag("IconIDGrayedOut", icon[1]) + tag("IconIDFocussed", icon[0]) + tag("IconAlpha", 255) +
            "</GUIIconButton>\n</GUIIconButton>\n")


def geometry(x, y, w, h, shape, thickness, border, fill, filled, start=0.0, end=90.0, ring=20.0, oid=0,
             through=False, layouter=None):
    return ("<GUIGeometryObject>\n" + tag("ControlClassID", -11) + tag("ClassVersion", 5) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid, through=through, layouter=layouter) +
            "<GUIGeometryObject>\n" +
            tag("PrimitiveShape", shape) + tag("Thickness", "%.1f" % thickness) +
            tag("BorderColor", "0x%08X" % border) + tag("FillColor", "0x%08X" % fill) + tag("Filled", b(filled)) +
            tag("StartAngle", "%.1f" % start) + tag("EndAngle", "%.1f" % end) + tag("RotationAngle", "0.0") +
            tag("RingWidth", "%.1f" % ring) + "</GUIGeometryObject>\n</GUIGeometryObject>\n")


def slider(x, y, w, h, oid, value, vertical=False, mode=1, images=None, grayed=False, maximum=100, knob=24,
           stretch=False, borders=(0, 0, 0, 0), extremes=False, speed=0):
    """A base slider, or with images (track, knob, pressed knob, grayed knob) an image slider.
    A base slider takes its knob's travel as written (knob is its length along the
    axis, the global property -3); an image slider computes it from its knob image,
    stretched across with the nine-patch borders (top, bottom, left, right) when asked."""
    travel = (h if vertical else w) - knob
    body = (tag("ClassVersion", 5) + tag("ClassVersion", 4) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid, grayed=grayed) + "<GUIAbstractBar>\n" + tag("ClassVersion", 1) +
            tag("Base", 0) + tag("ExtremeLevelsAreAlwaysValid", b(extremes)) + tag("MinValue", 0) +
            tag("MaxValue", maximum) + tag("StepSize", 1) + tag("Value", value) + tag("AnimationSpeed", speed) +
            tag("AnimationInterval", 0) + "</GUIAbstractBar>\n<GUIBaseSlider>\n" +
            tag("Orientation", int(vertical)) + tag("MinPos", "0.0") + tag("MaxPos", "%.1f" % travel) +
            tag("TrackDistance", "0.0") + tag("ScrollMode", mode) + tag("ScrollDistance", 10) + "</GUIBaseSlider>\n")
    if not images:
        return "<GUIBaseSlider>\n" + tag("ControlClassID", -17) + body + "</GUIBaseSlider>\n"
    return ("<GUISlider>\n" + tag("ControlClassID", -16) + tag("ClassVersion", 4) + body + "<GUISlider>\n" +
            tag("ImageIDBackground", images[0]) + tag("ImageIDKnobNormal", images[1]) +
            tag("ImageIDKnobHighlighted", images[1]) + tag("ImageIDKnobPressed", images[2]) +
            tag("ImageIDKnobGrayedOut", images[3]) + tag("BackgroundMargin", "0.0") + tag("Stretch", b(stretch)) +
            nine_patch(*borders) + "</GUISlider>\n</GUISlider>\n")


def animated_image(x, y, w, h, oid, frames, running, delay=250):
    x_ = ("<GUIAnimatedImage>\n" + tag("ControlClassID", -41) + tag("ClassVersion", 5) + tag("ClassVersion", 6) +
          obj_block(x, y, w, h, oid) + "<GUIAnimatedImage>\n<Images>\n" + tag("NumberOfImages", len(frames)))
    for f in frames:
        x_ += tag("ImageID", f)
    return x_ + ("</Images>\n" + tag("BlitType", 0) + tag("AutoStart", b(running)) + tag("Repeat", "true") +
                 tag("Toggle", "false") + tag("FrameDelay", delay) + "</GUIAnimatedImage>\n</GUIAnimatedImage>\n")


def message_box(x, y, oid, children):
    return ("<GUIBaseMessageBox>\n" + tag("ControlClassID", -7) + tag("ClassVersion", 2) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, 300, 200, oid) + children_block(children) +
            "</GUIBaseMessageBox>\n")


# ---------------------------------------------------------------- lists and files
def lists(start):
    # The list runs from the lowest framework image on; the IDs between hold no image.
    first = min(FRAMEWORK_IMAGES, default=1)
    x = "<Images>\n" + tag("FileVersion", 1) + tag("IDofFirstImage", first) + tag("ImageCount",
                                                                                  len(IMAGES) + 1 - first)
    for image_id in range(first, len(IMAGES) + 1):
        path = IMAGES.get(image_id, FRAMEWORK_IMAGES.get(image_id, ""))
        x += "<Image>\n" + tag("ImagePath", path) + tag("Permanent", "false") + tag("Comment", "") + "</Image>\n"
    write("images_Gallery.xml", x + "</Images>\n")
    # The list runs from the lowest framework font on; the IDs between hold no font.
    first_font = min(FRAMEWORK_FONTS, default=1)
    fonts = [FONTS[font_id - 1] if font_id >= 1 else FRAMEWORK_FONTS.get(font_id, ("", 0))
             for font_id in range(first_font, len(FONTS) + 1)]
    x = "<Fonts>\n" + tag("FileVersion", 1) + tag("IDofFirstFont", first_font) + tag("FontCount", len(fonts))
    for path, size in fonts:
        x += ("<Font>\n" + tag("FontPath", path) + tag("FontSize", size) + tag("FontStyle", 0) +
              tag("Permanent", "false") + tag("Comment", "") + "</Font>\n")
    write("fonts_Gallery.xml", x + "</Fonts>\n")
    if GENERAL:
        x = ("<GeneralResources>\n" + tag("FileVersion", 1) + tag("IDofFirstResource", 1) +
             tag("ResourceCount", len(GENERAL)))
        for path in GENERAL:
            x += ("<Resource>\n" + tag("ResourcePath", path) + tag("Permanent", "false") + tag("Comment", "") +
                  "</Resource>\n")
        write("other_resources_Gallery.xml", x + "</GeneralResources>\n")
    # Version 2: one value an entry, which the bound objects show from the start;
    # version 3, one row of values an entry, once an entry has several columns.
    matrix = any(isinstance(value, tuple) for value, _, _ in POOL)
    x = ("<DataPool>\n" + tag("FileVersion", 3 if matrix else 2) + tag("IDofFirstEntry", 1) +
         tag("NumberOfEntries", len(POOL)))
    for value, observers, kind in POOL:
        rows = value if isinstance(value, tuple) else (value,)
        if not isinstance(rows[0], tuple):
            rows = (rows,)
        x += "<DataPoolEntry>\n" + tag("NumberOfObservers", len(observers)) + "<Observers>\n"
        for oid in observers:
            x += tag("ObserverObjectID", oid)
        x += "</Observers>\n"
        if matrix:
            x += tag("RowCount", len(rows)) + tag("ColumnCount", len(rows[0]))
        x += "".join(tag("ClassVersion", 2) + value_text(kind, v) for row in rows for v in row)
        x += "</DataPoolEntry>\n"
    write("Gallery.xml", x + "</DataPool>\n")
    # -18: the width of the check box's check mark; -13 to -11: the base controls'
    # face, pressed and focus colours; -10 and -5 the input fields' inside; -3 the
    # base slider's knob size.
    props = ([(0, 3, "check mark width")] + [(0, 0, "")] * 4 +
             [(3, "0x%08X" % argb(SKY), "face"), (3, "0x%08X" % argb(ORANGE), "pressed"),
              (3, "0x%08X" % argb(TEAL), "focus"), (3, "0x%08X" % argb(WHITE), "input field inside")] +
             [(0, 0, "")] * 4 + [(3, "0x%08X" % argb(LIGHTGRAY), "grayed input field inside"), (0, 0, "")] +
             [(0, 24, "knob size")])
    x = "<Properties>\n" + tag("FileVersion", 2) + tag("IDofFirstProp", -18) + tag("PropertyCount", len(props))
    for kind, value, comment in props:
        x += ("<GlobalProp>\n" + tag("ClassVersion", 2) + tag("PropertyType", kind) + tag("PropertyValue", value) +
              tag("Comment", comment) + "</GlobalProp>\n")
    write("properties_Gallery.xml", x + "</Properties>\n")
    for name, index in (("English.lng", 0), ("German.lng", 1)):
        write(name, "".join(TEXTS[i][index] + "\n" for i in range(1, len(TEXTS) + 1)))
    write("VezevoDadezarConfig.xml", configuration("Gallery", argb(LIGHT), start,
                                                  general="Gallery" if GENERAL else ""))
