"""The start page "Index": one button per page; a page of controls still to come
would be there as a grayed button."""
from common import INDEX_ROOT, LABEL, TEXT, click, dialog, image_button, label, page, to_page

# (button label, dialog), four to a row, by family; a page without a dialog is not
# built yet. A page takes the slot kept for it here, so that adding one moves no other.
PAGES = [("Buttons", "Buttons"), ("Buttons and toggles", "Toggles"), ("Images", "Images"), ("Geometry", "Geometry"),
         ("Bars and sliders", "Bars"), ("Bars and sliders 2", "Bars2"), ("Dials and time", "Dials"),
         ("Charts and plots", "Charts"),
         ("Text", "Text"), ("Text fields and rich text", "RichText"), ("Edit fields and keyboards", "Edit"),
         ("Behaviours and layouts", "Behaviours"),
         ("Scrolling and lists", "Scrolling"), ("Wheels and carousels", "Wheels"), ("Pages, tabs and splits", "Pages"),
         ("Pages, tabs and splits 2", "Pages2"),
         ("Transitions", "Transitions"), ("Transitions and planes", "Planes"), ("Video", "Video")]


def slot(n):
    """The button rectangle of the nth page: four columns, five rows."""
    return 20 + 195 * (n % 4), 72 + 78 * (n // 4), 180, 56


def build():
    items = [label(20, 450, 760, 24, "Every page leads back here by its button Index.", font_id=LABEL, colour=TEXT)]
    for n, (name, target) in enumerate(PAGES):
        x, y, w, h = slot(n)
        behaviour = click(to_page(target, INDEX_ROOT)) if target else None
        items.append(image_button(x, y, w, h, INDEX_ROOT + 1 + n, name, behaviour, grayed=target is None))
    dialog("Index", page(INDEX_ROOT, "Control gallery", items, back=False))
