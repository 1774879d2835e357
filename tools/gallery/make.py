#!/usr/bin/python3
"""Writes the control gallery's resource folder (tests/gallery/resources/): each page's artwork and
dialogs from its own script, then the resource lists, the languages, the data-pool
file, the global properties and the configuration. Run it after changing a page:

    /usr/bin/python3 tools/gallery/make.py

Needs Debian's python3-pil. The fonts are not written here: the build packs them
from fonts-dejavu-core beside this folder's files. A new page adds its script to
PAGES, at the end, so that the IDs of the pages before it stay.
"""
import os
import sys

import common

import bars
import bars2
import behaviours
import buttons
import charts
import dials
import edit
import geometry
import images
import pages
import pages2
import planes
import index
import rich_text
import scrolling
import text
import toggles
import transitions
import video
import wheels

PAGES = [index, buttons, images, geometry, bars, text, transitions, toggles, behaviours, rich_text, dials, bars2, scrolling, planes, charts, video, edit, wheels, pages, pages2]


def main():
    if len(sys.argv) > 1:
        common.OUT = sys.argv[1]
    os.makedirs(common.OUT, exist_ok=True)
    # What an earlier run wrote and this one no longer writes goes.
    for name in os.listdir(common.OUT):
        if name.endswith((".png", ".xml", ".lng", ".avi")):
            os.remove(os.path.join(common.OUT, name))
    common.shared_artwork()
    for page in PAGES:
        page.build()
    # Rows added to an earlier page register their entries after every page's own,
    # so that the later pages' entries keep their numbers.
    for page in PAGES:
        if hasattr(page, "late_entries"):
            page.late_entries()
    common.lists("Index")


if __name__ == "__main__":
    main()
