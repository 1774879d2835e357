"""Pages, tabs and splits 2: the split, expanding, group, layer, fragment and
centre-focus containers and a row of the application's example classes. Reached from
the first page of pages and tabs and from the index."""
from common import dialog, page

ROOT = 4200


def build():
    items = []
    dialog("Pages2", page(ROOT, "Pages, tabs and splits 2", items))
