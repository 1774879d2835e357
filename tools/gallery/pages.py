"""Pages, tabs and splits: the page container and the tab containers; the button at
the top right leads on to the second page (pages2.py)."""
from common import click, dialog, image_button, page, to_page

ROOT = 4000
MORE = ROOT + 98


def build():
    items = [image_button(672, 6, 120, 44, MORE, "More", click(to_page("Pages2", ROOT)))]
    dialog("Pages", page(ROOT, "Pages, tabs and splits", items))
