"""Images: the image control's blit types (plain, centred, stretched, tiled), an
alpha of 128 over a striped ground, a nine-patch, an animated image running and one
stopped, and an image stack that the finger swipes up and down, its index a
data-pool entry shown beside it."""
import math

from common import (BLUE, DARK, GREEN, LIGHT, NAVY, ORANGE, RED, SKY, SMALL, TEAL, WHITE, YELLOW, add_entry,
                    add_image, animated_image, canvas, dialog, image, label, page)
from resource_kit import centred_text, image_stack

ROOT = 1200
STACK = ROOT + 30
STACK_VALUE = ROOT + 31


def picture():
    """A small landscape, 96 x 72."""
    img, d = canvas(96, 72, SKY + (255,))
    d.ellipse((62, 8, 84, 30), fill=YELLOW)
    d.polygon([(0, 72), (0, 44), (30, 26), (60, 48), (96, 34), (96, 72)], fill=GREEN)
    d.polygon([(0, 72), (0, 60), (50, 50), (96, 64), (96, 72)], fill=(40, 110, 60))
    d.rectangle((0, 0, 95, 71), outline=DARK, width=2)
    return img


def tile():
    img, d = canvas(36, 36, LIGHT + (255,))
    d.rectangle((0, 0, 17, 17), fill=TEAL)
    d.rectangle((18, 18, 35, 35), fill=BLUE)
    d.ellipse((21, 3, 32, 14), fill=ORANGE)
    return img


def stripes():
    img, d = canvas(150, 110)
    for i in range(0, 150, 20):
        d.rectangle((i, 0, i + 9, 109), fill=DARK)
    return img


def panel(band):
    """A nine-patch source, 48 x 48: 14-pixel rounded corners around a flat middle,
    with a band through it that shows how the middle stretches."""
    img, d = canvas(48, 48)
    d.rounded_rectangle((0, 0, 47, 47), radius=14, fill=WHITE, outline=NAVY, width=4)
    if band:
        d.rectangle((4, 18, 43, 29), fill=SKY)
    return img


def frame(n):
    """One of eight frames, 64 x 64: a hand turning round a dial."""
    img, d = canvas(64, 64)
    d.ellipse((2, 2, 61, 61), fill=WHITE, outline=NAVY, width=3)
    a = math.radians(n * 45 - 90)
    d.line([(32, 32), (32 + 24 * math.cos(a), 32 + 24 * math.sin(a))], fill=RED, width=5)
    d.ellipse((27, 27, 37, 37), fill=NAVY)
    return img


def card(n, colour):
    img, d = canvas(120, 120)
    d.rounded_rectangle((0, 0, 119, 119), radius=16, fill=colour, outline=DARK, width=3)
    centred_text(img, str(n), 56, WHITE)
    return img


def build():
    pic = add_image("picture.png", picture())
    tile_id = add_image("tile.png", tile())
    stripes_id = add_image("stripes.png", stripes())
    panel_id = add_image("panel.png", panel(True))
    box_id = add_image("box.png", panel(False))
    frames = [add_image("dial_%d.png" % n, frame(n)) for n in range(8)]
    cards = [add_image("card_%d.png" % (n + 1), card(n + 1, c)) for n, c in enumerate((BLUE, TEAL, ORANGE, RED))]
    items = []
    # Top row: the blit types, each in a 150 x 110 box with its caption below.
    boxes = [("plain", lambda x, y: image(x + 26, y + 19, 96, 72, 0, pic)),
             ("centred", lambda x, y: image(x, y, 148, 110, 0, pic)),
             ("stretched", lambda x, y: image(x, y, 148, 110, 0, pic, blit=1)),
             ("tiled", lambda x, y: image(x, y, 148, 110, 0, tile_id, blit=2)),
             ("alpha 128", lambda x, y: image(x, y, 148, 110, 0, pic, blit=1, alpha=128))]
    for n, (caption, record) in enumerate(boxes):
        x, y = 18 + 157 * n, 72
        # Box outlines show the object's rectangle; the alpha box stands on stripes.
        items.append(image(x - 4, y - 4, 156, 118, 0, box_id, blit=1, borders=(14, 14, 14, 14)))
        if caption == "alpha 128":
            items.append(image(x, y, 148, 110, 0, stripes_id))
        items.append(record(x, y))
        items.append(label(x, y + 116, 148, 24, caption, font_id=SMALL, halign=1))
    # Bottom row: a nine-patch, the animations and the stack.
    items.append(image(20, 240, 220, 150, 0, panel_id, blit=1, borders=(14, 14, 14, 14)))
    items.append(label(20, 394, 220, 24, "nine-patch 48 to 220 x 150", font_id=SMALL, halign=1))
    items.append(animated_image(290, 270, 64, 64, ROOT + 20, frames, True))
    items.append(label(260, 394, 124, 24, "running", font_id=SMALL, halign=1))
    items.append(animated_image(420, 270, 64, 64, ROOT + 21, frames, False))
    items.append(label(390, 394, 124, 24, "stopped", font_id=SMALL, halign=1))
    items.append(image_stack(560, 250, 120, 120, STACK, cards))
    items.append(label(530, 394, 180, 24, "stack index: swipe", font_id=SMALL, halign=1))
    items.append(label(690, 290, 80, 40, "0", halign=1, oid=STACK_VALUE, background=0xFFFFFFFF))
    add_entry(0, STACK, STACK_VALUE)
    dialog("Images", page(ROOT, "Images", items))
