"""Bars and sliders 2, reached from the index and from the first page of bars and
sliders: a range slider, normal progress bars (colour and image fill,
min- and max-based) bound to the segment bar's entry, activity bars in loop modes 0
and 1, a segment bar, a radial progress bar (pie segments) bound to the radial slider's entry, a
radial slider (a ring) from 225 to -45 degrees, and circular sliders from -135 to 135 with and
without smooth control; each entry shown in a text field."""
from common import (BLUE, GRAY, GREEN, LIGHT, LIGHTGRAY, NAVY, ORANGE, SKY, SMALL, TEAL, WHITE, add_entry,
                    add_image, argb, canvas, dialog, label, page)
from resource_kit import b, nine_patch, obj_block, tag

ROOT = 2400
# Where the page's controls stand (the walk in tests/gallery/GalleryTest.cpp
# touches them there).
RANGE = (150, 72, 300, 40)
SEGMENTS = (150, 128, 228, 30)
PROGRESS = [(150, 176, 300, 24), (150, 212, 300, 24)]
ACTIVITY = [(150, 262, 300, 24), (150, 298, 300, 24)]
RADIAL_BAR = (540, 76, 110, 110)
RADIAL_SLIDER = (664, 70, 120, 120)
CIRCULAR = [(540, 250, 120, 120), (664, 250, 120, 120)]


def bar(x, y, w, h, oid, minimum, maximum, value, step=1, interval=0, base=0):
    """The abstract bar's record of version 4."""
    return (tag("ClassVersion", 4) + tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + "<GUIAbstractBar>\n" +
            tag("ClassVersion", 1) + tag("Base", base) + tag("ExtremeLevelsAreAlwaysValid", "false") +
            tag("MinValue", minimum) + tag("MaxValue", maximum) + tag("StepSize", step) + tag("Value", value) +
            tag("AnimationSpeed", 1) + tag("AnimationInterval", interval) + "</GUIAbstractBar>\n")


def control(name, cls, body):
    return "<%s>\n" % name + tag("ControlClassID", cls) + body + "</%s>\n" % name


def range_slider(rect, oid, low, high, images):
    return control("GUIRangeSlider", -60, tag("ClassVersion", 1) + bar(*rect, oid, 0, 100, low) +
                   "<GUIRangeSlider>\n" + tag("BackgroundImage", images[0]) + tag("HandleImage", images[2]) +
                   tag("RangeImage", images[1]) + tag("Orientation", 0) + tag("MarginX", "0.0") +
                   tag("MarginY", "0.0") + tag("Value2", high) + "</GUIRangeSlider>\n")


def progress_bar(rect, oid, value, maximum, kind, loop, background, foreground, base=0, step=1, interval=0,
                 colour=0xFF1177FF):
    x, y, w, h = rect
    return control("GUIProgressBar", -1, tag("ClassVersion", 7) +
                   bar(x, y, w, h, oid, 0, maximum, value, step, interval, base) + "<GUIProgressBar>\n" +
                   tag("Orientation", 0) + tag("BarX", "4.0") + tag("BarY", "4.0") + tag("BarWidth", "%.1f" % (w - 8)) +
                   tag("BarHeight", "%.1f" % (h - 8)) + tag("ProgressBarType", kind) + tag("LoopMode", loop) +
                   tag("ImageBackground", background) + tag("ImageForeground", foreground) + nine_patch() +
                   tag("ForegroundColor", "0x%08X" % colour) + "</GUIProgressBar>\n")


def segment_bar(rect, oid, value, images):
    return control("GUISegmentBar", -57, tag("ClassVersion", 1) + bar(*rect, oid, 0, 10, value) +
                   "<GUISegmentBar>\n" + tag("InactiveImage", images[0]) + tag("ActiveImage", images[1]) +
                   nine_patch() + tag("Orientation", 0) + tag("MarginX", "5.0") + tag("MarginY", "5.0") +
                   tag("Gap", "2.0") + tag("SegmentWidth", "16.0") + tag("SegmentHeight", "16.0") +
                   tag("AutoStretch", "true") + "</GUISegmentBar>\n")


def radial(rect, oid, value, knob=None):
    body = (tag("ClassVersion", 1) + tag("ClassVersion", 1) + bar(*rect, oid, 0, 100, value) + "<GUIRadialBar>\n" +
            tag("UnfilledColor", "0x%08X" % argb(LIGHTGRAY)) + tag("FilledColor", "0x%08X" % argb(TEAL)) +
            tag("UseArcs", b(knob is None)) + tag("BarWidth", "16.0") + tag("StartAngle", "225.0") +
            tag("EndAngle", "-45.0") + "</GUIRadialBar>\n")
    if knob is None:
        return control("GUIRadialProgressBar", -68, body)
    return control("GUIRadialSlider", -69, body + "<GUIRadialSlider>\n" + tag("ImageKnob", knob) +
                   "</GUIRadialSlider>\n")


def circular_slider(rect, oid, value, smooth, images):
    return control("GUICircularSlider", -6, tag("ClassVersion", 1) + bar(*rect, oid, 0, 10, value) +
                   "<GUICircularSlider>\n" + tag("SmoothControl", b(smooth)) +
                   tag("ImageIDBackground", images[0]) + tag("ImageIDKnobNormal", images[1]) +
                   tag("ImageIDKnobHighlighted", images[1]) + tag("ImageIDKnobPressed", images[2]) +
                   tag("ImageIDKnobGrayedOut", images[1]) + tag("CircleRadius", "44.0") +
                   tag("StartAngle", "-135.0") + tag("EndAngle", "135.0") + "</GUICircularSlider>\n")


def rounded_bar(w, h, fill, outline=None, radius=None):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=radius if radius is not None else h // 2, fill=fill,
                        outline=outline, width=2 if outline else 0)
    return img


def gradient(w, h, left, right):
    img, d = canvas(w, h)
    for x in range(w):
        t = x / (w - 1)
        d.line((x, 0, x, h - 1), fill=tuple(int(left[i] + (right[i] - left[i]) * t) for i in range(3)) + (255,))
    return img


def band(w, h):
    """A bright blob in the middle of a transparent strip: the activity band."""
    img, d = canvas(w, h)
    d.rounded_rectangle((w * 35 // 100, 0, w * 65 // 100, h - 1), radius=h // 2, fill=ORANGE + (255,))
    return img


def dial(size):
    img, d = canvas(size, size)
    d.ellipse((0, 0, size - 1, size - 1), fill=LIGHT + (255,), outline=NAVY + (255,), width=3)
    d.ellipse((size // 2 - 4, size // 2 - 4, size // 2 + 4, size // 2 + 4), fill=NAVY + (255,))
    return img


def knob(size, fill):
    img, d = canvas(size, size)
    d.ellipse((0, 0, size - 1, size - 1), fill=fill + (255,), outline=WHITE + (255,), width=3)
    return img


def build():
    range_images = (add_image("range_track.png", rounded_bar(300, 12, SKY, NAVY)),
                    add_image("range_span.png", rounded_bar(8, 12, TEAL, radius=0)),
                    add_image("range_handle.png", knob_bar(20, 36)))
    trough = add_image("progress_trough.png", rounded_bar(300, 24, LIGHT, GRAY))
    fill = add_image("progress_fill.png", gradient(292, 16, SKY, BLUE))
    stripe = add_image("activity_band.png", band(292, 16))
    segments = (add_image("segment_off.png", rounded_bar(20, 20, LIGHTGRAY, GRAY, 4)),
                add_image("segment_on.png", rounded_bar(20, 20, GREEN, NAVY, 4)))
    radial_knob = add_image("radial_knob.png", knob(24, ORANGE))
    circular = (add_image("circular_dial.png", dial(120)), add_image("circular_knob.png", knob(20, BLUE)),
                add_image("circular_knob_pressed.png", knob(20, ORANGE)))

    items = []

    def value_field(x, y, w, oid, value, h=30):
        items.append(label(x, y, w, h, str(value), halign=1, oid=oid, background=0xFFFFFFFF))

    def caption(x, y, w, text, h=40):
        items.append(label(x, y, w, h, text, font_id=SMALL))

    # The range slider, its entry two columns wide (the text field shows the first).
    caption(20, RANGE[1], 125, "range")
    items.append(range_slider(RANGE, ROOT + 10, 20, 70, range_images))
    value_field(460, RANGE[1] + 5, 60, ROOT + 11, 20)
    add_entry((20, 70), ROOT + 10, ROOT + 11)

    # The segment bar, and two progress bars bound to its entry.
    caption(20, SEGMENTS[1] - 5, 125, "segments")
    items.append(segment_bar(SEGMENTS, ROOT + 20, 4, segments))
    value_field(460, SEGMENTS[1], 60, ROOT + 21, 4)
    caption(20, PROGRESS[0][1] - 8, 125, "colour, min")
    items.append(progress_bar(PROGRESS[0], ROOT + 22, 4, 10, 0, 2, trough, 0))
    caption(20, PROGRESS[1][1] - 8, 125, "image, max")
    items.append(progress_bar(PROGRESS[1], ROOT + 23, 4, 10, 0, 2, trough, fill, base=1))
    add_entry(4, ROOT + 20, ROOT + 21, ROOT + 22, ROOT + 23)

    # Activity bars stepping every 250 ms by 10: loop modes 0 and 1.
    for n, rect in enumerate(ACTIVITY):
        caption(20, rect[1] - 8, 125, "activity, mode %d" % n)
        items.append(progress_bar(rect, ROOT + 30 + n, 0, 100, 1, n, trough, stripe, step=10, interval=250))

    # The radial progress bar shows the radial slider's entry.
    items.append(radial(RADIAL_BAR, ROOT + 40, 50))
    items.append(radial(RADIAL_SLIDER, ROOT + 41, 50, radial_knob))
    value_field(RADIAL_SLIDER[0], RADIAL_SLIDER[1] + 126, 120, ROOT + 42, 50, 28)
    add_entry(50, ROOT + 41, ROOT + 40, ROOT + 42)

    # Circular sliders, the second with smooth control.
    for n, rect in enumerate(CIRCULAR):
        items.append(circular_slider(rect, ROOT + 50 + n, 5, n == 1, circular))
        value_field(rect[0], rect[1] + 126, 120, ROOT + 52 + n, 5, 28)
        caption(rect[0], rect[1] + 158, 120, "smooth" if n == 1 else "stepped", 24)
        add_entry(5, ROOT + 50 + n, ROOT + 52 + n)

    dialog("Bars2", page(ROOT, "Bars and sliders 2", items))


def knob_bar(w, h):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=6, fill=BLUE + (255,), outline=WHITE + (255,), width=3)
    return img
