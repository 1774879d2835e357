"""Wheels and carousels: the picker wheels and the wheel containers on the left; the
carousels (wheels_carousels.py) on the right."""
from common import dialog, page

import wheels_carousels

ROOT = 3000


def build():
    items = []
    items += wheels_carousels.carousel_rows(ROOT)
    dialog("Wheels", page(ROOT, "Wheels and carousels", items))
