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


def carousel_rows(root):
    del root
    return []
