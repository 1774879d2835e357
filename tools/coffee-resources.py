#!/usr/bin/python3
"""Writes the coffee machine's resource folder (app/resources): the flat artwork as
PNG, the seven dialogs, the resource lists, the languages, the data-pool file and
the global properties. Run it after changing a screen:

    /usr/bin/python3 tools/coffee-resources.py [app/resources]

Needs Debian's python3-pil. The fonts are not written here: the build packs them
from fonts-dejavu-core beside this folder's files.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from resource_kit import *  # noqa: F401,F403 (the shared drawing and record helpers)

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "app", "resources")
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"

# ---------------------------------------------------------------- palette
CREAM = (247, 239, 226)
BROWN = (94, 58, 36)
DARK = (52, 34, 24)
COFFEE = (120, 72, 40)
MILK = (250, 250, 245)
FOAM = (236, 222, 196)
GREEN = (76, 160, 92)
ORANGE = (232, 150, 50)
RED = (200, 64, 56)
GRAY = (150, 150, 150)
LIGHTGRAY = (205, 205, 205)
BLUE = (60, 110, 170)
WHITE = (255, 255, 255)


def cup(kind):
    """A beverage picture, 150 x 150: a cup or glass whose layers tell the kind."""
    img, d = canvas(150, 150)
    d.ellipse((10, 118, 140, 142), fill=(0, 0, 0, 40))
    glass = kind in ("latte", "choc")
    small = kind in ("espresso", "ristretto", "mocha")
    top = 62 if small else 30
    left, right = (42, 108) if small else (30, 120)
    if glass:
        layers = [(COFFEE, 0.35), (FOAM, 0.35), (MILK, 0.3)] if kind == "latte" else [(DARK, 0.7), (FOAM, 0.3)]
    elif kind == "water":
        layers = [((170, 210, 240), 1.0)]
    elif kind in ("cappuccino", "flatwhite", "aulait"):
        layers = [(COFFEE, 0.55), (FOAM, 0.45)]
    elif kind == "mocha":
        layers = [(DARK, 0.6), (COFFEE, 0.4)]
    else:
        layers = [(COFFEE, 0.8), ((200, 150, 90), 0.2)]
    bottom = 124
    y = bottom
    for colour, share in layers:
        h = (bottom - top - 8) * share
        d.rectangle((left + 5, y - h, right - 5, y), fill=colour)
        y -= h
    outline = (90, 90, 90) if glass else BROWN
    d.rounded_rectangle((left, top, right, bottom + 2), radius=8 if glass else 18, outline=outline, width=5)
    if not glass:
        d.arc((right - 14, top + 14, right + 22, top + 54), -90, 90, fill=BROWN, width=6)
        d.ellipse((left - 18, bottom - 4, right + 18, bottom + 12), outline=BROWN, width=4)
    if kind in ("espresso", "ristretto", "aulait", "cappuccino", "flatwhite", "choc", "latte"):
        for i, x in enumerate((60, 75, 90)):
            d.arc((x - 8, top - 34 + 4 * (i % 2), x + 8, top - 10), 90, 270, fill=(150, 150, 150), width=3)
    if kind == "flatwhite":
        d.ellipse((62, 40, 88, 56), outline=WHITE, width=3)
    return img


def flag(text, stripes):
    """A language badge, 72 x 48: three stripes and the language's letters."""
    img, d = canvas(72, 48)
    for i, colour in enumerate(stripes):
        d.rectangle((0, i * 16, 71, i * 16 + 16), fill=colour)
    d.rectangle((0, 0, 71, 47), outline=DARK, width=2)
    label, ld = canvas(72, 48)
    centred_text(label, text, 22, WHITE)
    shadow = Image.new("RGBA", (72, 48), (0, 0, 0, 0))
    centred_text(shadow, text, 22, (0, 0, 0, 200))
    img.alpha_composite(shadow, (1, 1))
    img.alpha_composite(label)
    return img


def gauge(symbol, level):
    """A stock gauge, 64 x 64: a symbol over a bar; level 0 full, 1 low, 2 empty."""
    img, d = canvas(64, 64)
    d.rounded_rectangle((0, 0, 63, 63), radius=10, fill=(255, 255, 255, 220), outline=BROWN, width=2)
    if symbol == "milk":
        d.polygon([(24, 8), (40, 8), (40, 16), (46, 24), (46, 40), (18, 40), (18, 24), (24, 16)], fill=MILK,
                  outline=GRAY)
    elif symbol == "coffee":
        d.ellipse((20, 8, 44, 40), fill=COFFEE)
        d.arc((24, 8, 40, 40), -80, 80, fill=CREAM, width=3)
    elif symbol == "sugar":
        d.polygon([(32, 8), (46, 16), (46, 32), (32, 40), (18, 32), (18, 16)], fill=WHITE, outline=GRAY)
        d.line([(18, 16), (32, 24), (46, 16)], fill=GRAY, width=2)
        d.line([(32, 24), (32, 40)], fill=GRAY, width=2)
    else:
        for i, h in enumerate((14, 22, 30)):
            d.rectangle((14 + i * 13, 40 - h, 22 + i * 13, 40), fill=BROWN)
    colour, share = [(GREEN, 1.0), (ORANGE, 0.35), (RED, 0.0)][level]
    d.rectangle((8, 46, 55, 55), outline=DARK, width=1)
    if share > 0:
        d.rectangle((9, 47, 9 + int(46 * share), 54), fill=colour)
    else:
        d.line([(8, 46), (55, 55)], fill=RED, width=3)
        d.line([(8, 55), (55, 46)], fill=RED, width=3)
    return img


def milk_amount(level):
    """The adjustment screen's milk picture, 64 x 64: a jug filled to the level."""
    img, d = canvas(64, 64)
    d.polygon([(14, 10), (50, 10), (46, 58), (18, 58)], outline=GRAY, fill=(255, 255, 255, 120))
    if level:
        top = 58 - level * 20
        d.polygon([(18 - (58 - top) * 0.08, top), (46 + (58 - top) * 0.08, top), (46, 58), (18, 58)], fill=MILK,
                  outline=LIGHTGRAY)
    return img


def icon(kind, grayed):
    """A row symbol of the adjustment screen, 48 x 48, in colour or grayed out."""
    img, d = canvas(48, 48)
    colour = GRAY if grayed else BROWN
    if kind == "sugar":
        d.polygon([(24, 6), (40, 14), (40, 32), (24, 40), (8, 32), (8, 14)], fill=WHITE, outline=colour)
    elif kind == "milk":
        d.polygon([(18, 4), (30, 4), (30, 12), (36, 20), (36, 44), (12, 44), (12, 20), (18, 12)],
                  fill=LIGHTGRAY if grayed else MILK, outline=colour)
    else:
        for i in range(3):
            d.ellipse((6 + i * 12, 16 - i * 4, 18 + i * 12, 36 - i * 4), fill=colour)
    if grayed:
        d.line([(4, 44), (44, 4)], fill=RED, width=3)
    return img


def save(img, name):
    img.save(os.path.join(OUT, name), optimize=False)


# Image IDs: 1 splash, 2-11 beverages (7 spare), 12 big button, 13 English, 14/15
# big pressed/grayed, 16-18 small button, 19 German, 20-31 gauges, 32 star,
# 33 slider track, 34/35 knob, 36-38 milk amounts, 39-44 row symbols, 45 disabled
# row, 46 disabled track, 47 done tick, 48 progress cup, 49-51 key button, 52 title
# bar, 53 row label, 54-62 the beverage buttons' pictures, 63 grayed knob.
IMAGES = {}


def add(image_id, name, img):
    IMAGES[image_id] = name
    save(img, name)


def artwork():
    splash, d = canvas(360, 220)
    d.rounded_rectangle((0, 0, 359, 219), radius=30, fill=CREAM, outline=BROWN, width=6)
    splash.alpha_composite(cup("cappuccino"), (20, 40))
    centred = Image.new("RGBA", (190, 220), (0, 0, 0, 0))
    centred_text(centred, "Korvel", 40, BROWN)
    splash.alpha_composite(centred, (165, -20))
    sub = Image.new("RGBA", (190, 80), (0, 0, 0, 0))
    centred_text(sub, "café", 30, COFFEE, bold=False)
    splash.alpha_composite(sub, (165, 110))
    add(1, "splash.png", splash)
    kinds = {2: "espresso", 3: "aulait", 4: "flatwhite", 5: "ristretto", 6: "cappuccino", 7: "espresso",
             8: "mocha", 9: "latte", 10: "choc", 11: "water"}
    for image_id, kind in kinds.items():
        add(image_id, "beverage_%02d.png" % image_id, cup(kind))
    add(12, "button_big.png", rounded(180, 112, CREAM, BROWN))
    add(14, "button_big_pressed.png", rounded(180, 112, FOAM, DARK, width=5))
    add(15, "button_big_grayed.png", rounded(180, 112, (225, 225, 225), GRAY))
    add(16, "button.png", rounded(160, 56, BROWN, DARK))
    add(17, "button_pressed.png", rounded(160, 56, DARK, BROWN))
    add(18, "button_grayed.png", rounded(160, 56, LIGHTGRAY, GRAY))
    add(13, "flag_english.png", flag("EN", [(40, 60, 140), WHITE, (190, 40, 50)]))
    add(19, "flag_german.png", flag("DE", [(30, 30, 30), (200, 30, 30), (240, 200, 40)]))
    for n, symbol in enumerate(("milk", "coffee", "sugar", "size")):
        for level in range(3):
            add(20 + 3 * n + level, "gauge_%s_%d.png" % (symbol, level), gauge(symbol, level))
    star, d = canvas(40, 40)
    d.polygon([(20, 2), (25, 15), (38, 15), (27, 24), (31, 37), (20, 29), (9, 37), (13, 24), (2, 15), (15, 15)],
              fill=ORANGE, outline=BROWN)
    add(32, "star.png", star)
    track, d = canvas(300, 40)
    d.rounded_rectangle((0, 14, 299, 25), radius=6, fill=FOAM, outline=BROWN, width=2)
    add(33, "slider_track.png", track)
    for image_id, fill, outline, name in ((34, COFFEE, CREAM, ""), (35, DARK, CREAM, "_pressed"),
                                          (63, LIGHTGRAY, GRAY, "_grayed")):
        knob, d = canvas(32, 40)
        d.rounded_rectangle((0, 0, 31, 39), radius=8, fill=fill, outline=outline, width=3)
        add(image_id, "slider_knob%s.png" % name, knob)
    for level in range(3):
        add(36 + level, "milk_%d.png" % level, milk_amount(level))
    for n, kind in enumerate(("sugar", "milk", "fresh")):
        add(39 + 2 * n, "row_%s.png" % kind, icon(kind, False))
        add(40 + 2 * n, "row_%s_grayed.png" % kind, icon(kind, True))
    row, d = canvas(150, 40)
    d.rounded_rectangle((0, 0, 149, 39), radius=8, fill=(230, 230, 230), outline=GRAY)
    add(45, "row_disabled.png", row)
    dtrack, d = canvas(300, 40)
    d.rounded_rectangle((0, 14, 299, 25), radius=6, fill=(225, 225, 225), outline=GRAY, width=2)
    add(46, "slider_disabled.png", dtrack)
    tick, d = canvas(96, 96)
    d.ellipse((0, 0, 95, 95), fill=GREEN)
    d.line([(22, 50), (40, 68), (74, 30)], fill=WHITE, width=10)
    add(47, "done.png", tick)
    progress, d = canvas(96, 96)
    d.ellipse((0, 0, 95, 95), outline=COFFEE, width=8)
    d.pieslice((0, 0, 95, 95), -90, 120, fill=COFFEE)
    add(48, "progress.png", progress)
    for n, image_id in enumerate((2, 3, 4, 5, 6, 8, 9, 10, 11)):
        add(54 + n, "thumb_%02d.png" % image_id, Image.open(os.path.join(OUT, IMAGES[image_id])).resize((70, 70)))
    add(52, "header.png", rounded(800, 56, BROWN, radius=0, width=0))
    add(53, "row_label.png", rounded(150, 40, (255, 255, 255, 160), FOAM, radius=8, width=2))
    add(49, "key.png", rounded(84, 64, CREAM, BROWN))
    add(50, "key_pressed.png", rounded(84, 64, FOAM, DARK, width=5))
    add(51, "key_grayed.png", rounded(84, 64, LIGHTGRAY, GRAY))


# ---------------------------------------------------------------- streamed records
def api(name, param="", more=()):
    return command(-11, tag("ClassVersion", 1) + tag("ApplicationAPI", name) + tag("Parameter", param), more)


PUSH_RIGHT, PUSH_LEFT = 4, 5
EASE_LINEAR = 1


def update(param):
    return api("UpdatePicture", param)


def click_and_long(cmd_click, cmd_long):
    x = "<GUIBehaviour>\n" + tag("BehaviourClassID", -1) + tag("ClassVersion", 2)
    for code in range(26):
        x += tag("MultiBehaviourType", code)
        x += cmd_click if code == 0 else cmd_long if code == 1 else no_command()
    return x + "</GUIBehaviour>\n"


SMALL = (16, 17, 18)
BIG = (12, 14, 15)
KEY = (49, 50, 51)


def button(x, y, oid, behaviour, text_id=-1, literal="", grayed=False, images=SMALL, font_id=2, colour=0xFFFFFFFF,
           valign=1, invisible=False):
    w, h = {SMALL: (160, 56), BIG: (180, 112), KEY: (84, 64)}[images]
    # The label keeps clear of the rounded frame.
    label = text(w, h - 6, text_id, literal, font_id, colour, 1, valign, 0xFF8C8C8C, inset=8)
    return ("<GUIButton>\n" + tag("ControlClassID", -20) +
            button_body(x, y, w, h, oid, label, images, behaviour, grayed, invisible) + "</GUIButton>\n")


def icon_button(x, y, w, h, oid, icon_id, behaviour):
    return ("<GUIIconButton>\n" + tag("ControlClassID", -2) + tag("ClassVersion", 3) +
            button_body(x, y, w, h, oid, no_text(), (16, 17, 18), behaviour) + "<GUIIconButton>\n" +
            tag("IconPosX", "%.1f" % ((w - 72) / 2)) + tag("IconPosY", "%.1f" % ((h - 48) / 2)) +
            tag("IconIDNormal", icon_id) + tag("IconIDHighlighted", icon_id) + tag("IconIDPressed", icon_id) +
            tag("IconIDGrayedOut", icon_id) + tag("IconIDFocussed", icon_id) + tag("IconAlpha", 255) +
            "</GUIIconButton>\n</GUIIconButton>\n")


def slider(x, y, oid, maximum, value, step=1, invisible=False, cls=-16, track=33):
    body = (tag("ClassVersion", 5) + tag("ClassVersion", 4) + tag("ClassVersion", 6) +
            obj_block(x, y, 300, 40, oid, invisible) + "<GUIAbstractBar>\n" + tag("ClassVersion", 1) +
            tag("Base", 0) + tag("ExtremeLevelsAreAlwaysValid", "false") + tag("MinValue", 0) +
            tag("MaxValue", maximum) + tag("StepSize", step) + tag("Value", value) + tag("AnimationSpeed", 0) +
            tag("AnimationInterval", 0) + "</GUIAbstractBar>\n<GUIBaseSlider>\n" + tag("Orientation", 0) +
            tag("MinPos", "0.0") + tag("MaxPos", "0.0") + tag("TrackDistance", "0.0") + tag("ScrollMode", 1) +
            tag("ScrollDistance", 1) + "</GUIBaseSlider>\n")
    if cls == -17:
        return "<GUIBaseSlider>\n" + tag("ControlClassID", -17) + body + "</GUIBaseSlider>\n"
    return ("<GUISlider>\n" + tag("ControlClassID", -16) + tag("ClassVersion", 4) + body + "<GUISlider>\n" +
            tag("ImageIDBackground", track) + tag("ImageIDKnobNormal", 34) + tag("ImageIDKnobHighlighted", 34) +
            tag("ImageIDKnobPressed", 35) + tag("ImageIDKnobGrayedOut", 63) + tag("BackgroundMargin", "0.0") +
            tag("Stretch", "false") + nine_patch() + "</GUISlider>\n</GUISlider>\n")


def dialog(name, root):
    with open(os.path.join(OUT, name + ".xml"), "w", encoding="utf-8") as f:
        f.write("<Dialog>\n" + tag("FileVersion", 1) + root + "</Dialog>\n")


# ---------------------------------------------------------------- screens
# Objects with IDs of their own that the code does not read start at 200.
BACK, HELP, SETTINGS, LEAVE, REFILL, INFO, KEYS = 200, 201, 202, 203, 204, 205, 210

# Text IDs of the labels (the product names are 2, 3, 4, 5, 29 and 30).
TEXTS_EN = {
    31: "Choose your beverage", 1: "Touch the screen to start", 2: "Espresso", 3: "Café au lait",
    4: "Hot chocolate", 5: "Hot water", 6: "Back", 7: "Pay", 8: "Cash", 9: "Card", 10: "Code", 11: "Phone",
    12: "Size", 13: "Sugar", 14: "Milk", 15: "Strength", 16: "Continue", 17: "Your beverage is being prepared",
    18: "Enjoy your beverage!", 19: "Enter the service code", 20: "OK", 21: "Service", 22: "Refill",
    23: "Info", 24: "Price", 25: "Help", 26: "Settings", 27: "Choose how to pay", 28: "Done",
    29: "Flat white", 30: "Ristretto", 32: "Adjust your beverage", 33: "Preparation",
}
TEXTS_DE = {
    31: "Wählen Sie Ihr Getränk", 1: "Bildschirm berühren zum Start", 2: "Espresso", 3: "Milchkaffee",
    4: "Heiße Schokolade", 5: "Heißes Wasser", 6: "Zurück", 7: "Zahlen", 8: "Bar", 9: "Karte", 10: "Code",
    11: "Handy", 12: "Größe", 13: "Zucker", 14: "Milch", 15: "Stärke", 16: "Weiter",
    17: "Ihr Getränk wird zubereitet", 18: "Guten Genuss!", 19: "Service-Code eingeben", 20: "OK",
    21: "Service", 22: "Auffüllen", 23: "Info", 24: "Preis", 25: "Hilfe", 26: "Einstellungen",
    27: "Zahlungsart wählen", 28: "Fertig", 29: "Flat White", 30: "Ristretto", 32: "Getränk anpassen",
    33: "Zubereitung",
}

# Beverage index -> button ID and label (text ID or fixed name).
BEVERAGES = [(13, 2, ""), (14, 3, ""), (8, 29, ""), (15, 30, ""), (12, -1, "Cappuccino"), (10, -1, "Mocha"),
             (7, -1, "Latte Macchiato"), (11, 4, ""), (9, 5, "")]


def gauges(x, y):
    return [image_stack(x + 72 * (n % 2), y + 72 * (n // 2), 64, 64, oid, [20 + 3 * n, 21 + 3 * n, 22 + 3 * n])
            for n, oid in enumerate((68, 69, 70, 122))]


def header(title_id, clock=True):
    items = [text_field(0, 0, 800, 56, 0, title_id, "", 3, 0xFFFFFFFF)]
    if clock:
        items.append(text_field(660, 0, 130, 56, 21, -1, "08:00", 3, 0xFFFFFFFF, 2))
    return [image(0, 0, 800, 56, 0, 52)] + items


def to_main(source):
    return go("Main", source, PUSH_RIGHT, [update("main")])


def main_screen():
    items = header(31)
    items.append(icon_button(6, 0, 160, 56, 5, 13, click(api("ChangeLang"))))
    for n, (oid, text_id, name) in enumerate(BEVERAGES):
        col, row = n % 3, n // 3
        chain_pay = api("Clean", "", [api("SelectProduct", str(n)), go("Payment", 3, PUSH_LEFT, [update("pay")])])
        chain_adj = api("Clean", "", [api("SelectProduct", str(n)),
                                      go("Adjustment", 3, PUSH_LEFT, [update("adj")])])
        items.append(button(16 + 190 * col, 66 + 136 * row, oid, click_and_long(chain_pay, chain_adj), text_id,
                            name, images=BIG, font_id=1, colour=0xFF3A2418, valign=2))
        # The picture lies on the button and lets touches through to it.
        items.append(image(16 + 190 * col + 55, 66 + 136 * row + 6, 70, 70, 0, 54 + n, through=True))
    items += gauges(600, 80)
    items.append(button(625, 330, HELP, click(api("Help", "Main")), 25))
    items.append(button(625, 400, SETTINGS,
                        click(go("Password", 3, PUSH_LEFT, [api("PasswordPrep"), update("pass")])), 26))
    return screen(3, items)


def product_info():
    return [image(30, 80, 150, 150, 97, 2), text_field(10, 236, 190, 40, 128, -1, "", 2)]


def adjustment_screen():
    items = header(32)
    items += product_info()
    items += gauges(30, 300)
    rows = [  # label text, icon, icon grayed, label, label grayed, label field, marks, disabled track, slider
        (13, 105, 108, 111, 112, 81, 61, 116, 60, 39, 2, 1),
        (14, 106, 109, 113, 114, 80, 63, 117, 62, 41, 2, 1),
        (15, 107, 110, 115, 119, 82, 67, 118, 64, 43, 8, 4),
    ]
    items.append(text_field(230, 70, 150, 40, 0, 12, "", 2))
    items.append(slider(400, 70, 59, 2, 1))
    for n, (label, ico, ico_g, lab, lab_g, field, marks, track, sld, img, maximum, step) in enumerate(rows):
        y = 140 + 70 * n
        items.append(image(180, y - 4, 48, 48, ico, img))
        items.append(image(180, y - 4, 48, 48, ico_g, img + 1, invisible=True))
        items.append(image(230, y, 150, 40, lab, 53))
        items.append(image(230, y, 150, 40, lab_g, 45, invisible=True))
        items.append(text_field(230, y, 150, 40, field, label, "", 2))
        if marks == 63:
            items.append(image_stack(720, y - 12, 64, 64, 63, [36, 37, 38]))
        else:
            items.append(image(720, y, 48, 40, marks, img))
        # The slider draws only its knob: its track lies beneath, where the disabled
        # track covers it when the row is grayed.
        items.append(image(400, y, 300, 40, 0, 33))
        items.append(image(400, y, 300, 40, track, 46, invisible=True))
        items.append(slider(400, y, sld, maximum, 0, step, track=0))
    # A second milk slider that the product keeps equal to 62; it moves the milk picture.
    items.append(slider(400, 420, 127, 2, 0, invisible=True, cls=-17))
    items.append(button(440, 410, BACK, click(api("Clean", "", [to_main(24)])), 6))
    items.append(button(620, 410, 44, click(go("Payment", 24, PUSH_LEFT, [update("pay")])), 16))
    return screen(24, items)


def payment_screen():
    items = header(27)
    items += product_info()
    items += gauges(30, 300)
    items.append(text_field(260, 80, 160, 50, 0, 24, "", 3, halign=0))
    items.append(text_field(430, 80, 200, 50, 34, -1, "0,00", 3, halign=2))
    for n, (oid, label, method) in enumerate(((30, 8, "money"), (31, 9, "card"), (32, 10, "code"),
                                              (33, 11, "smart"))):
        items.append(button(260 + 170 * (n % 2), 160 + 76 * (n // 2), oid, click(api("PaymentMethod", method)), label))
    items.append(button(440, 410, BACK, click(api("BackFromPay")), 6))
    items.append(button(620, 410, 44, click(go("Processing", 26, PUSH_LEFT, [update("proc")])), 7, grayed=True))
    return screen(26, items)


def processing_screen():
    items = header(33)
    items += product_info()
    items += gauges(30, 300)
    items.append(image(420, 110, 96, 96, 65, 48))
    items.append(text_field(230, 230, 500, 50, 66, 17, "", 2))
    items.append(image(420, 110, 96, 96, 96, 47, invisible=True))
    items.append(text_field(230, 230, 500, 50, 95, 18, "", 2, invisible=True))
    items.append(button(400, 300, 99, click(to_main(27)), 28, invisible=True))
    items.append(button(620, 410, LEAVE, click(to_main(27)), 6))
    return screen(27, items)


def password_screen():
    items = header(19)
    items += gauges(30, 80)
    for n, oid in enumerate(range(89, 94)):
        items.append(image(280 + 50 * n, 70, 40, 40, oid, 32, invisible=True))
    keys = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "0", "11"]
    for n, key in enumerate(keys):
        label = {"10": "<-", "11": "C"}.get(key, key)
        items.append(button(260 + 94 * (n % 3), 120 + 72 * (n // 3), KEYS + n,
                            click(api("UpdatePassword", key)), -1, label.replace("<", "&lt;"), images=KEY,
                            font_id=3, colour=0xFF3A2418))
    items.append(button(30, 410, HELP, click(api("Help", "Password")), 25))
    items.append(button(440, 410, BACK, click(to_main(28)), 6))
    items.append(button(620, 410, 44, click(go("Settings", 28, PUSH_LEFT, [update("setting")])), 20, grayed=True))
    return screen(28, items)


def settings_screen():
    items = header(21)
    items += gauges(30, 80)
    items.append(text_field(300, 100, 200, 60, 120, -1, "08:00", 6))
    items.append(button(200, 220, REFILL, click(api("Refill")), 22))
    items.append(button(450, 220, INFO, click(api("Info")), 23))
    items.append(button(620, 410, BACK, click(to_main(29)), 6))
    return screen(29, items)


def splash_screen():
    items = [image(220, 100, 360, 220, 0, 1), text_field(0, 360, 800, 50, 0, 1, "", 3, 0xFF5E3A24),
             text_field(660, 0, 130, 56, 21, -1, "08:00", 3, 0xFF5E3A24, 2)]
    return screen(1, items, behaviour=click(api("Wake")))


# ---------------------------------------------------------------- lists and files
# With the configuration's version the runtime predicts the list files' names: a
# prefix by kind and the reader's suffix around the configured name.
def write(name, content):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(content)


# Font IDs from 1: 1 labels, 2 button labels, 3 titles, 4 the help box and the
# profiler, 5 small print, 6 the large clock.
FONTS = [("DejaVuSans.ttf", 18), ("DejaVuSans-Bold.ttf", 18), ("DejaVuSans-Bold.ttf", 26),
         ("DejaVuSans.ttf", 16), ("DejaVuSans.ttf", 14), ("DejaVuSans-Bold.ttf", 44)]


def lists():
    x = "<Images>\n" + tag("FileVersion", 1) + tag("IDofFirstImage", 1) + tag("ImageCount", max(IMAGES))
    for image_id in range(1, max(IMAGES) + 1):
        x += "<Image>\n" + tag("ImagePath", IMAGES[image_id]) + tag("Permanent", "false") + tag("Comment", "") + \
             "</Image>\n"
    write("images_Coffee.xml", x + "</Images>\n")
    x = "<Fonts>\n" + tag("FileVersion", 1) + tag("IDofFirstFont", 1) + tag("FontCount", len(FONTS))
    for path, size in FONTS:
        x += "<Font>\n" + tag("FontPath", path) + tag("FontSize", size) + tag("FontStyle", 0) + \
             tag("Permanent", "false") + tag("Comment", "") + "</Font>\n"
    write("fonts_Coffee.xml", x + "</Fonts>\n")
    # Entries 1, 2 and 3 follow the size, sugar and strength sliders.
    x = "<DataPool>\n" + tag("FileVersion", 1) + tag("IDofFirstEntry", 1) + tag("NumberOfEntries", 3)
    for oid in (59, 60, 64):
        x += ("<DataPoolEntry>\n" + tag("NumberOfObservers", 1) + "<Observers>\n" + tag("ObserverObjectID", oid) +
              "</Observers>\n</DataPoolEntry>\n")
    write("Coffee.xml", x + "</DataPool>\n")
    # Colour -16 is the text colour of texts made in code (the help box's OK label);
    # -13 to -11 the base buttons' faces, normal, pressed and highlighted, until the
    # help box sets its own. -15 and -14 are read by nothing.
    x = "<Properties>\n" + tag("FileVersion", 2) + tag("IDofFirstProp", -16) + tag("PropertyCount", 6)
    for value, comment in ((0xFF3A2418, "default text"), (0xFF3A2418, "unused"), (0xFF3A2418, "unused"),
                           (0xFFF7EFE2, "button face"), (0xFF5E3A24, "button pressed"),
                           (0xFF3A2418, "button highlighted")):
        x += ("<GlobalProp>\n" + tag("ClassVersion", 2) + tag("PropertyType", 3) +
              tag("PropertyValue", "0x%08X" % value) + tag("Comment", comment) + "</GlobalProp>\n")
    write("properties_Coffee.xml", x + "</Properties>\n")
    for name, texts in (("English.lng", TEXTS_EN), ("German.lng", TEXTS_DE)):
        write(name, "".join(texts[i] + "\n" for i in range(1, max(texts) + 1)))
    write("VezevoDadezarConfig.xml", """<Configuration>
<FileVersion>5</FileVersion>
<Display>
<ScreenWidth>800</ScreenWidth>
<ScreenHeight>480</ScreenHeight>
<Resizable>false</Resizable>
</Display>
<Layers>
<LayerCount>0</LayerCount>
</Layers>
<ResourcePathPrefix></ResourcePathPrefix>
<Resources>
<Animations></Animations>
<Images>Coffee</Images>
<Fonts>Coffee</Fonts>
<Sounds></Sounds>
<GeneralResources></GeneralResources>
<DataPool>Coffee</DataPool>
<Properties>Coffee</Properties>
<Language>English.lng</Language>
</Resources>
<BackgroundEnabled>true</BackgroundEnabled>
<BackgroundColor>0xFFF7EFE2</BackgroundColor>
<Dialog>Splash</Dialog>
<StreamingMode>0</StreamingMode>
<ProfilingActive>false</ProfilingActive>
<GfxWrap>1</GfxWrap>
<FntWrap>0</FntWrap>
<FTCacheSize>65536</FTCacheSize>
<FTMaxFaces>10</FTMaxFaces>
</Configuration>
""")


def main():
    os.makedirs(OUT, exist_ok=True)
    artwork()
    dialog("Splash", splash_screen())
    dialog("Main", main_screen())
    dialog("Adjustment", adjustment_screen())
    dialog("Payment", payment_screen())
    dialog("Processing", processing_screen())
    dialog("Password", password_screen())
    dialog("Settings", settings_screen())
    lists()


if __name__ == "__main__":
    main()
