"""Text: the text field in its nine alignments and four rotations, a single line cut
with the ellipsis, words broken at their hyphenation marks, a multi-line field and a
scrolling text field, all by text ID, so that the buttons "English" and "Deutsch"
switch the whole page; a button opens a message box, whose OK button closes it."""
from common import (GRAYED_TEXT, LABEL, NAVY, SMALL, TEXT, add_image, add_text, argb, button_set, canvas, click,
                    dialog, geometry, image_button, load_dialog, message_box, page, switch_language)
from resource_kit import scrolling_text, text, text_field

ROOT = 1500
BOX = 1580
FIELD = 0xFFFFFFFF
ALIGN_EN = [["top left", "top centre", "top right"], ["middle left", "centre", "middle right"],
            ["bottom left", "bottom centre", "bottom right"]]
ALIGN_DE = [["oben links", "oben Mitte", "oben rechts"], ["Mitte links", "Mitte", "Mitte rechts"],
            ["unten links", "unten Mitte", "unten rechts"]]


def field(x, y, w, h, text_id, font_id=LABEL, halign=1, valign=1, rotation=0, single=False, cls=-43):
    record = text(w, h, text_id, "", font_id, TEXT, halign, valign, GRAYED_TEXT, single=single, rotation=rotation)
    if cls == -47:
        record = scrolling_text(record)
    return text_field(x, y, w, h, 0, label=record, background=FIELD, cls=cls)


def build():
    items = []
    for r in range(3):
        for c in range(3):
            text_id = add_text(ALIGN_EN[r][c], ALIGN_DE[r][c])
            items.append(field(20 + 126 * c, 70 + 62 * r, 120, 56, text_id, SMALL, halign=c, valign=r))
    for n in range(4):
        text_id = add_text("turned %d" % (90 * n), "gedreht %d" % (90 * n))
        items.append(field(410 + 95 * n, 70, 88, 120, text_id, rotation=n))
    items.append(field(410, 200, 373, 100, add_text(
        "A multi-line field breaks its text at spaces into as many lines as the field has room for.",
        "Ein mehrzeiliges Feld bricht seinen Text an Leerzeichen in so viele Zeilen um, wie Platz ist."),
        SMALL, halign=0, valign=0))
    items.append(field(20, 262, 200, 34, add_text("This sentence is far too long for its field",
                                                    "Dieser Satz ist viel zu lang für sein Feld"), single=True))
    items.append(field(230, 262, 162, 110, add_text("In\\-com\\-pre\\-hen\\-si\\-bil\\-i\\-ties",
                                                     "Donau\\-dampf\\-schiff\\-fahrts\\-gesell\\-schaft")))
    items.append(field(20, 306, 200, 34, add_text("Scrolling text field", "Laufschriftfeld"), single=True,
                       cls=-47))
    items.append(image_button(410, 320, 180, 56, ROOT + 40, "", click(switch_language("English.lng")),
                              text_id=add_text("English", "English")))
    items.append(image_button(603, 320, 180, 56, ROOT + 41, "", click(switch_language("German.lng")),
                              text_id=add_text("Deutsch", "Deutsch")))
    items.append(image_button(20, 400, 180, 56, ROOT + 42, "", click(load_dialog("MessageBox", ROOT)),
                              text_id=add_text("Message box", "Meldung")))
    dialog("Text", page(ROOT, "Text", items))
    # The box's first child is its OK button, an image button with square corners on
    # the box's white; the rest frame it without covering it, and the outline on top
    # lets touches through to the button.
    white = (255, 255, 255, 255)
    ok = tuple(add_image("ok_%s.png" % n, face) for n, face in
               zip(("normal", "pressed", "grayed", "focused"), ok_faces(white)))
    box = [image_button(100, 158, 100, 32, BOX + 1, "OK", faces=ok),
           text_field(0, 0, 300, 158, 0, label=text(300, 158, add_text(
               "A message box.\\nIts OK button closes it.", "Ein Meldungsfenster.\\nOK schließt es."), "",
               LABEL, TEXT, 1, 1, GRAYED_TEXT), background=FIELD),
           geometry(0, 158, 100, 42, 5, 0, 0, FIELD, True), geometry(200, 158, 100, 42, 5, 0, 0, FIELD, True),
           geometry(100, 190, 100, 10, 5, 0, 0, FIELD, True),
           geometry(0, 0, 300, 200, 5, 2, argb(NAVY), 0, False, through=True)]
    dialog("MessageBox", message_box(250, 140, BOX, box))


def ok_faces(ground):
    """The OK button's faces on an opaque ground, so that nothing shows through its corners."""
    faces = []
    for face in button_set(100, 32, 10):
        img, _ = canvas(100, 32, ground)
        img.alpha_composite(face)
        faces.append(img)
    return faces
