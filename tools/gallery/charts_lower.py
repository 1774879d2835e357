"""The lower half of the page "Charts and plots" (tools/gallery/charts.py): the
graph and the plot.

Contract with charts.py:
- `lower_half(root)` is called once, after the upper half has added its data-pool
  entries, with the page's root object ID.
- It returns a list of object records (strings, as the helpers of common.py make
  them), placed in y 250 to 470 on the 800 x 480 page; the upper half keeps to y 56
  to 245.
- Object IDs it gives lie in root + 50 to root + 98 (root + 99 is the back button).
- It adds its own data-pool entries with common.add_entry(); they are numbered after
  the upper half's, in the order it adds them.
"""


def lower_half(root):
    del root
    return []
