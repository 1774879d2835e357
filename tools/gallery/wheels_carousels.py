"""The carousels of the page "Wheels and carousels" (tools/gallery/wheels.py).

Contract with wheels.py:
- `carousel_rows(root)` is called once, after the wheels have added their data-pool
  entries, with the page's root object ID.
- It returns a list of object records (strings, as the helpers of common.py make
  them), placed in x 480 to 790, y 60 to 470 on the 800 x 480 page; the wheels keep
  to x 10 to 470.
- Object IDs it gives lie in root + 200 to root + 298 (the wheels take root + 1 to
  root + 98 and root + 100 to root + 198; root + 99 is the back button).
- It adds its own data-pool entries with common.add_entry(); they are numbered after
  the wheels', in the order it adds them.
"""
from common import (BLUE, GREEN, NAVY, ORANGE, RED, SMALL, TEAL, WHITE, YELLOW, add_entry, add_image, b,
                    children_block, image, label, obj_block, tag)
from resource_kit import centred_text, rounded

COLOURS = (BLUE, ORANGE, GREEN, RED, TEAL, YELLOW, NAVY)


def tile(n, size):
    """A square tile of its own colour with its number."""
    face = rounded(size, size, COLOURS[n % len(COLOURS)], WHITE, 10, width=3)
    return add_image("carousel_%d_%d.png" % (size, n), centred_text(face, str(n + 1), size // 2, WHITE))


def carousel(x, y, w, h, oid, children, radius, tilt, entries=0, flow=False, perspective=0.5):
    return ("<GUICarousel>\n" + tag("ControlClassID", -42) + tag("ClassVersion", 4) + tag("ClassVersion", 1) +
            tag("ClassVersion", 6) + obj_block(x, y, w, h, oid) + children_block(children) + "<GUICarousel>\n" +
            tag("SelectedItemIndex", 0) + tag("RotateByCursorKeys", "true") + tag("Radius", "%.1f" % radius) +
            tag("TiltAngle", "%.1f" % tilt) + tag("NumberOfEntries", entries) + tag("FlowMode", b(flow)) +
            tag("PerspectiveFactor", "%.2f" % perspective) + tag("Vertical", "false") +
            "</GUICarousel>\n</GUICarousel>\n")


def carousel_rows(root):
    five = [image(0, 0, 60, 60, root + 210 + n, tile(n, 60), blit=1) for n in range(5)]
    ten = [image(0, 0, 44, 44, root + 230 + n, tile(n, 44), blit=1) for n in range(10)]
    rows = [
        carousel(490, 64, 300, 182, root + 200, five, 90, 60),
        label(490, 250, 150, 26, "carousel", font_id=SMALL),
        label(720, 250, 60, 26, "0", halign=2, oid=root + 201, background=0xFFFFFFFF),
        carousel(490, 290, 300, 140, root + 202, ten, 90, 80, entries=8, flow=True, perspective=0.4),
        label(490, 436, 150, 26, "flow mode", font_id=SMALL),
        label(720, 436, 60, 26, "0", halign=2, oid=root + 203, background=0xFFFFFFFF),
    ]
    add_entry(0, root + 200, root + 201)
    add_entry(0, root + 202, root + 203)
    return rows
