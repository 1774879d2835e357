"""Dials and time: a clock with line hands and shadows and one with image hands, both
started by their records at 10:08:30; a calendar on January 2019, Monday first, with a
marker and its month and weekday names from the language texts; a vector knob (-135 to
135 degrees on 0 to 100) and an image knob turned by vertical drags; a line-needle
gauge bound to the vector knob's entry, an image-needle gauge and a simulating gauge.
Every value shows in a text field bound to its entry; two buttons switch the language."""
import math

from common import (BLUE, DARK, GRAY, LIGHTGRAY, NAVY, ORANGE, RED, SKY, SMALL, TEAL, WHITE, add_entry, add_image,
                    add_text, argb, canvas, click, dialog, image_button, label, page, switch_language)
from resource_kit import b, nine_patch, obj_block, tag

ROOT = 3600
STRING = 2
MONTHS = [("January", "Januar"), ("February", "Februar"), ("March", "März"), ("April", "April"), ("May", "Mai"),
          ("June", "Juni"), ("July", "Juli"), ("August", "August"), ("September", "September"),
          ("October", "Oktober"), ("November", "November"), ("December", "Dezember")]
# Sunday first, as the calendar counts its weekdays.
WEEKDAYS = [("Su", "So"), ("Mo", "Mo"), ("Tu", "Di"), ("We", "Mi"), ("Th", "Do"), ("Fr", "Fr"), ("Sa", "Sa")]
START = (10, 8, 30)


def bar(x, y, w, h, oid, value, maximum=100, step=1):
    return (tag("ClassVersion", 4) + tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + "<GUIAbstractBar>\n" +
            tag("ClassVersion", 1) + tag("Base", 0) + tag("ExtremeLevelsAreAlwaysValid", "false") +
            tag("MinValue", 0) + tag("MaxValue", maximum) + tag("StepSize", step) + tag("Value", value) +
            tag("AnimationSpeed", 1) + tag("AnimationInterval", 30) + "</GUIAbstractBar>\n")


def clock(x, y, size, oid, background=0, hands=(0, 0, 0), shadows=False):
    fields = tag("StartHours", START[0]) + tag("StartMinutes", START[1]) + tag("StartSeconds", START[2])
    fields += tag("ImageIDBackground", background)
    for name, image_id, length, width, colour in (("Hour", hands[0], 32, 6, NAVY), ("Minute", hands[1], 50, 4, BLUE),
                                                  ("Second", hands[2], 56, 2, RED)):
        fields += (tag("ImageID%sHandle" % name, image_id) + tag("%sNeedleColor" % name, "0x%08X" % argb(colour)) +
                   tag("%sNeedleLength" % name, "%.1f" % length) + tag("%sNeedleWidth" % name, "%.1f" % width))
    fields += (tag("ShowSecondHandle", "true") + tag("Shadows", b(shadows)) +
               tag("ShadowColor", "0x%08X" % argb(GRAY, 160)) + tag("AutoStart", "true"))
    return ("<GUIClock>\n" + tag("ControlClassID", -59) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, size, size, oid) + "<GUIClock>\n" + fields + "</GUIClock>\n</GUIClock>\n")


def names(group, text_ids):
    return "<%s>\n" % group + "".join(tag("TextID", t) for t in text_ids) + "</%s>\n" % group


def calendar(x, y, w, h, oid, background, marker, months, weekdays):
    fields = (tag("Day", 1) + tag("Month", 1) + tag("Year", 2019) + tag("DayWidth", "0.0") + tag("DayHeight", "0.0") +
              tag("ShowHeadLine", "true") + tag("HeadlineHeight", "28.0") + tag("HeadLineFont", 1) +
              tag("HeadLineColor", "0x%08X" % argb(DARK)) + tag("BackgroundImage", background) +
              nine_patch(8, 8, 8, 8) + tag("MarkerImage", marker) + nine_patch(6, 6, 6, 6) + tag("Font", SMALL) +
              tag("FontColor", "0x%08X" % argb(NAVY)) + tag("InactiveFont", SMALL) +
              tag("InactiveColor", "0x%08X" % argb(GRAY)) + tag("ShowWeekDays", "true") + tag("FirstDayOfWeek", 1) +
              tag("FillEmptySpaces", "true") + tag("TouchControl", "true") + names("MonthTexts", months) +
              names("DayTexts", weekdays))
    return ("<GUICalendar>\n" + tag("ControlClassID", -58) + tag("ClassVersion", 4) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid) + "<GUICalendar>\n" + fields + "</GUICalendar>\n</GUICalendar>\n")


def knob(x, y, size, oid, value, background=0, image_id=0, axis=False):
    fields = (tag("AxisControl", b(axis)) + tag("Orientation", 1) + tag("SmoothControl", "false") +
              tag("ImageIDBackground", background) + tag("ImageIDKnob", image_id) +
              tag("KnobColor", "0x%08X" % argb(SKY)) + tag("KnobRadius", "50.0") +
              tag("LineColor", "0x%08X" % argb(RED)) + tag("LineWidth", "4.0") + tag("LineLength", "18.0") +
              tag("StartAngle", "-135.0") + tag("EndAngle", "135.0"))
    return ("<GUIKnob>\n" + tag("ControlClassID", -56) + tag("ClassVersion", 2) + bar(x, y, size, size, oid, value) +
            "<GUIKnob>\n" + fields + "</GUIKnob>\n</GUIKnob>\n")


def gauge(x, y, w, h, oid, value, background=0, needle=0, simulate=False):
    fields = (tag("MinAngle", "0.0") + tag("MaxAngle", "180.0") + tag("GaugeImageID", background) +
              tag("NeedleImageID", needle) + tag("NeedleColor", "0x%08X" % argb(RED)) +
              tag("ShadowColor", "0x%08X" % argb(DARK, 100)) + tag("NeedleLength", "52.0") +
              tag("NeedleWidth", "3.0") + tag("Simulate", b(simulate)))
    return ("<GUIGauge>\n" + tag("ControlClassID", -12) + tag("ClassVersion", 4) + bar(x, y, w, h, oid, value) +
            "<GUIGauge>\n" + fields + "</GUIGauge>\n</GUIGauge>\n")


# ---------------------------------------------------------------- artwork
def face(size):
    """A clock face: white disc, navy rim, twelve ticks."""
    img, d = canvas(size, size)
    d.ellipse((1, 1, size - 2, size - 2), fill=WHITE, outline=NAVY, width=4)
    c = size / 2
    for n in range(12):
        a = math.radians(30 * n)
        inner = c - (18 if n % 3 == 0 else 12)
        d.line((c + inner * math.sin(a), c - inner * math.cos(a), c + (c - 7) * math.sin(a),
                c - (c - 7) * math.cos(a)), fill=DARK, width=3 if n % 3 == 0 else 1)
    return img


def hand(length, width, colour):
    """A hand pointing left at rotation 0 (the clock turns it by its angle plus 90), its
    pivot at the image's centre: the tail reaches a fifth of the length to the right."""
    img, d = canvas(2 * length, width + 2)
    d.rounded_rectangle((0, 1, length + length // 5, width), radius=width // 2, fill=colour)
    d.ellipse((length - width, 0, length + width, width + 1), fill=colour)
    return img


def dial(size):
    """The gauge's dial: an upper half ring with eleven ticks from left to right."""
    img, d = canvas(size, size)
    c = size / 2
    d.pieslice((4, 4, size - 5, size - 5), 180, 360, fill=LIGHTGRAY, outline=NAVY, width=3)
    for n in range(11):
        a = math.radians(180 * n / 10)
        d.line((c - (c - 6) * math.cos(a), c - (c - 6) * math.sin(a), c - (c - 16) * math.cos(a),
                c - (c - 16) * math.sin(a)), fill=DARK, width=2)
    return img


def needle(length):
    """A needle pointing left at angle 0, pivot at the centre."""
    img, d = canvas(2 * length, 12)
    d.polygon([(0, 6), (length, 1), (length + 10, 6), (length, 11)], fill=ORANGE, outline=DARK)
    d.ellipse((length - 6, 0, length + 6, 11), fill=DARK)
    return img


def knob_face(size):
    """A knob pointing up at rotation 0: a teal disc with a white notch."""
    img, d = canvas(size, size)
    d.ellipse((4, 4, size - 5, size - 5), fill=TEAL, outline=NAVY, width=3)
    d.rounded_rectangle((size // 2 - 4, 10, size // 2 + 4, size // 3), radius=3, fill=WHITE)
    return img


def scale(size):
    """The knob's background: a grey ring open at the bottom."""
    img, d = canvas(size, size)
    d.arc((2, 2, size - 3, size - 3), 135, 45, fill=GRAY, width=6)
    return img


def panel(w, h, fill, outline):
    img, d = canvas(w, h)
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=10, fill=fill, outline=outline, width=2)
    return img


def build():
    clock_face = add_image("dials_face.png", face(140))
    hands = (add_image("dials_hour.png", hand(34, 8, NAVY)), add_image("dials_minute.png", hand(52, 6, BLUE)),
             add_image("dials_second.png", hand(58, 2, RED)))
    paper = add_image("dials_paper.png", panel(40, 40, WHITE, NAVY))
    marker = add_image("dials_marker.png", panel(24, 24, SKY, BLUE))
    gauge_dial = add_image("dials_dial.png", dial(140))
    gauge_needle = add_image("dials_needle.png", needle(56))
    knob_image = add_image("dials_knob.png", knob_face(110))
    knob_scale = add_image("dials_scale.png", scale(140))
    months = [add_text(en, de) for en, de in MONTHS]
    weekdays = [add_text(en, de) for en, de in WEEKDAYS]
    start = "%02d:%02d:%02d" % START

    items = []
    fields = []

    def value_field(x, y, w, oid):
        fields.append(label(x, y, w, 26, "", font_id=SMALL, halign=1, oid=oid, background=0xFFFFFFFF))

    items.append(clock(20, 64, 140, ROOT + 1, clock_face, shadows=True))
    items.append(clock(175, 64, 140, ROOT + 2, clock_face, hands, shadows=False))
    value_field(20, 208, 140, ROOT + 21)
    value_field(175, 208, 140, ROOT + 22)
    add_entry(start, ROOT + 1, ROOT + 21, kind=STRING)
    add_entry(start, ROOT + 2, ROOT + 22, kind=STRING)
    items.append(calendar(500, 62, 280, 230, ROOT + 3, paper, marker, months, weekdays))
    value_field(570, 296, 140, ROOT + 23)
    add_entry("2019-01-01", ROOT + 3, ROOT + 23, kind=STRING)
    items.append(knob(330, 64, 140, ROOT + 4, 25))
    value_field(360, 208, 80, ROOT + 24)
    items.append(knob(20, 248, 140, ROOT + 5, 50, knob_scale, knob_image, axis=True))
    value_field(50, 392, 80, ROOT + 25)
    items.append(gauge(175, 248, 140, 140, ROOT + 6, 25))
    value_field(205, 392, 80, ROOT + 26)
    add_entry(25, ROOT + 4, ROOT + 24, ROOT + 6, ROOT + 26)
    add_entry(50, ROOT + 5, ROOT + 25)
    items.append(gauge(330, 248, 140, 140, ROOT + 7, 70, gauge_dial, gauge_needle))
    value_field(360, 392, 80, ROOT + 27)
    add_entry(70, ROOT + 7, ROOT + 27)
    items.append(gauge(500, 330, 140, 110, ROOT + 8, 0, simulate=True))
    value_field(530, 444, 80, ROOT + 28)
    add_entry(0, ROOT + 8, ROOT + 28)
    items.append(image_button(660, 340, 120, 44, ROOT + 40, "", click(switch_language("German.lng")),
                              text_id=add_text("Deutsch", "Deutsch")))
    items.append(image_button(660, 400, 120, 44, ROOT + 41, "", click(switch_language("English.lng")),
                              text_id=add_text("English", "English")))
    dialog("Dials", page(ROOT, "Dials and time", items + fields))
