"""Charts and plots: in the upper half a chart of lines and points (two series of
twelve positions, selection on with a tolerance of 2 pixels) and one of stacked bars
(three series of six), each bound to a data-pool entry, and a button whose
set-data-pool command gives the first series a new last value. The lower half
(charts_lower.py) holds the graph and the plot.

A set-data-pool command sets one value of an entry and never makes it longer (an
entry's size comes from the data-pool file), so the page shows a changed value; the
series' growth by longer entries is the chart's unit tests' to show."""
from common import (BLUE, DARK, LIGHTGRAY, NAVY, ORANGE, RED, SMALL, TEAL, WHITE, add_entry, add_image, argb,
                    dialog, image_button, page)
from resource_kit import b, click, command, obj_block, rounded, tag

import charts_lower

ROOT = 2800
LINE_CHART = ROOT + 1
BAR_CHART = ROOT + 2
VALUE_BUTTON = ROOT + 3

# Representations: lines and points, stacked bars.
LINES_AND_POINTS, STACKED_BARS = 1, 7
LABELS = 3

FIRST = (20, 35, 30, 50, 45, 60, 55, 70, 65, 80, 75, 90)
SECOND = (10, 15, 25, 20, 30, 35, 30, 45, 40, 50, 55, 60)
# The first series' last value after the button.
NEW_LAST = 40
STACKS = ((12, 18, 15, 22, 9, 16), (8, 6, 12, 10, 14, 9), (5, 9, 4, 7, 11, 6))


def colour(c):
    return "0x%08X" % argb(c)


def colours(group, count_tag, values):
    return ("<%s>\n" % group + tag(count_tag, len(values)) + "".join(tag("Color", colour(c)) for c in values) +
            "</%s>\n" % group)


def chart(x, y, w, h, oid, background, representation, ranges, scalings, line_colours, point_colours,
          bar_colours, selection, start_x=0):
    """A chart record of version 2: labels on both axes, helper lines both ways."""
    fields = (tag("ImageIDBackground", background) + "<Representation>\n" +
              tag("DataRepresentation", representation) + tag("X-Axis-Representation", LABELS) +
              tag("Y-Axis-Representation", LABELS) + tag("TextFontID", SMALL) + tag("TextColor", colour(DARK)) +
              tag("AxisLineWidth", "1.0") + tag("AxisColor", colour(DARK)) + tag("PointSize", "8.0") +
              "</Representation>\n<HelperLines>\n" + tag("AxisAlignment", 3) +
              tag("HorizontalColor", colour(LIGHTGRAY)) + tag("VerticalColor", colour(LIGHTGRAY)) +
              "</HelperLines>\n" + tag("DrawLineWidth", "2.0") +
              colours("DrawLineColor", "LineColors", line_colours) +
              colours("DrawPointColor", "PointColors", point_colours) +
              colours("BarColor", "BarColors", bar_colours) +
              tag("MinValueX", "%.1f" % ranges[0]) + tag("MaxValueX", "%.1f" % ranges[1]) +
              tag("MinValueY", "%.1f" % ranges[2]) + tag("MaxValueY", "%.1f" % ranges[3]) +
              tag("RestrictNavigation", "true") + tag("ScalingXAxis", scalings[0]) +
              tag("ScalingYAxis", scalings[1]) + tag("LengthOfScaling", "5.0") + tag("ZoomFactorX", "1.2") +
              tag("ZoomFactorY", "1.2") + tag("StartValueX", start_x) + "<Selection>\n" +
              tag("EnableSelection", b(selection)) + tag("SelectionColor", colour(ORANGE)) +
              tag("PointSelectionTolerance", "2.0") + "</Selection>\n")
    return ("<GUIChart>\n" + tag("ControlClassID", -54) + tag("ClassVersion", 2) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid) + "<GUIChart>\n" + fields + "</GUIChart>\n</GUIChart>\n")


def set_column(entry, column, value):
    return command(-13, tag("ClassVersion", 2) + tag("DataPoolID", entry) + tag("X", column) + tag("Y", 0) +
                   tag("PropertyType", 0) + tag("PropertyValue", value))


def build():
    panels = {size: add_image("chart_panel_%dx%d.png" % size, rounded(size[0], size[1], WHITE, LIGHTGRAY, radius=8,
                                                                      width=2))
              for size in ((420, 180), (220, 180))}
    lines = add_entry((FIRST, SECOND), LINE_CHART)
    add_entry(STACKS, BAR_CHART)
    items = [
        chart(10, 62, 420, 180, LINE_CHART, panels[(420, 180)], LINES_AND_POINTS, (-0.5, 11.5, 0, 100), (12, 5),
              (BLUE, RED), (NAVY, RED), (), True),
        chart(440, 62, 220, 180, BAR_CHART, panels[(220, 180)], STACKED_BARS, (0, 6, 0, 60), (6, 3), (), (),
              (BLUE, ORANGE, TEAL), False, start_x=1),
        image_button(670, 128, 120, 44, VALUE_BUTTON, "New value", click(set_column(lines, len(FIRST) - 1, NEW_LAST))),
    ]
    items += charts_lower.lower_half(ROOT)
    dialog("Charts", page(ROOT, "Charts and plots", items))
