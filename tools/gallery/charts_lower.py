"""The lower half of the page "Charts and plots" (tools/gallery/charts.py): a graph of
a sine and a parabola, a graph on a logarithmic x axis (10 to the power of the
column's value) with its decimal logarithm and square root, and a plot of two sources
bound to a two-column data-pool entry whose first column the slider beneath it writes
(0 to 50; the second holds 30). The graphs' functions come from code: they are the gallery's
own graph classes (tools/gallery/GalleryGraph.cpp), 6601 and 6602 of the
application's range. Dragging a graph moves its origin, dragging the plot its zero
line; a double tap puts either back.

Contract with charts.py:
- `lower_half(root)` is called once, after the upper half has added its data-pool
  entries, with the page's root object ID.
- It returns a list of object records (strings, as the helpers of common.py make
  them), placed in y 250 to 470 on the 800 x 480 page; the upper half keeps to y 56
  to 245.
- Object IDs it gives lie in root + 50 to root + 98 (root + 99 is the back button).
- It adds its own data-pool entries with common.add_entry(); they are numbered after
  the upper half's, in the order it adds them.
"""
from common import BLUE, DARK, LIGHTGRAY, ORANGE, RED, SMALL, TEAL, add_entry, argb, label, slider
from resource_kit import obj_block, tag

WAVE_GRAPH, LOG_GRAPH = 6601, 6602
# Label rows and columns fall inside the controls or wholly outside them (labels are
# about 17 px high): the sizes and offsets below are chosen for that.
WAVE = (10, 262, 230, 180)
LOG = (270, 262, 230, 180)
PLOT = (530, 258, 260, 146)
SLIDER = (530, 414, 180, 36)


def colour(value):
    return "0x%08X" % value


def axis(style, scaling, spacing, base, value_spacing=None):
    fields = tag("AxisStyle", style) + tag("Scaling", "%.4f" % scaling) + tag("Label-Spacing", spacing)
    fields += tag("LogBase", base)
    if value_spacing is not None:
        fields += tag("Value-Spacing", value_spacing)
    return fields


def graph(rect, oid, class_id, x_axis, y_axis, offset, lines):
    x, y, w, h = rect
    fields = ("<X-Axis>\n" + x_axis + "</X-Axis>\n<Y-Axis>\n" + y_axis + "</Y-Axis>\n" +
              tag("OffsetX", "%.1f" % offset[0]) + tag("OffsetY", "%.1f" % offset[1]) + tag("Font", SMALL) +
              tag("AxisColor", colour(argb(DARK))) + tag("AxisLineWidth", "1.0") + "<HelperLines>\n" +
              tag("AxisAlignment", 3) + tag("HelperColor", colour(argb(LIGHTGRAY))) +
              tag("HelperLineWidth", "1.0") + "</HelperLines>\n" + tag("LineColors", len(lines)) +
              "".join(tag("Color", colour(argb(c))) for c in lines) + tag("DrawLineWidth", "2.0") +
              tag("Interactive", "true"))
    return ("<GUIGraph>\n" + tag("ControlClassID", class_id) + tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid) + "<GUIGraph>\n" + fields + "</GUIGraph>\n</GUIGraph>\n")


def plot(rect, oid, lines):
    x, y, w, h = rect
    fields = (tag("NumberOfDataSources", len(lines)) + tag("BufferSize", 64) + tag("AutomaticRefresh", "true") +
              tag("RefreshInterval", 50) + tag("RetainValues", "true") + tag("Label-Spacing", 20) +
              tag("ScalingX", "10.0") + tag("ScalingY", "1.25") + tag("Offset", "0.0") + tag("PaddingX", "50.0") +
              tag("PaddingY", "13.0") + tag("Font", SMALL) + tag("AxisColor", colour(argb(DARK))) +
              tag("AxisLineWidth", "1.0") + tag("LineColors", len(lines)) +
              "".join(tag("Color", colour(argb(c))) for c in lines) + tag("DrawLineWidth", "2.0") +
              tag("Interactive", "true"))
    return ("<GUIPlot>\n" + tag("ControlClassID", -9) + tag("ClassVersion", 1) + tag("ClassVersion", 6) +
            obj_block(x, y, w, h, oid) + "<GUIPlot>\n" + fields + "</GUIPlot>\n</GUIPlot>\n")


def lower_half(root):
    items = []
    # One unit per 25 px on both axes, the origin in the middle.
    items.append(graph(WAVE, root + 50, WAVE_GRAPH, axis(0, 0.04, 25, 10, 5), axis(0, 0.04, 25, 10), (0, 0),
                       (BLUE, ORANGE)))
    # A decade per 100 px from 0.3 to 45, the origin (x = 1) 50 px from the left.
    items.append(graph(LOG, root + 51, LOG_GRAPH, axis(1, 0.01, 100, 10, 5), axis(0, 0.02, 50, 10), (-65, 25),
                       (TEAL, RED)))
    # The slider's value (0 to 50) and 30, 1.25 per pixel, each sample 10 px, a step
    # every 50 ms: the 21 samples shown are all the page's own 1.5 s after it opens.
    items.append(plot(PLOT, root + 61, (BLUE, ORANGE)))
    items.append(slider(*SLIDER, root + 60, 25, maximum=50))
    items.append(label(720, SLIDER[1] + 3, 70, 30, "25", halign=1, oid=root + 62, background=0xFFFFFFFF))
    add_entry((25, 30), root + 60, root + 61, root + 62)
    return items
