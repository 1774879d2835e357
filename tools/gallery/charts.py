"""Charts and plots: in the upper half the charts, each bound to a data-pool entry;
the lower half (charts_lower.py) holds the graph and the plot."""
from common import dialog, page

import charts_lower

ROOT = 2800


def build():
    items = []
    items += charts_lower.lower_half(ROOT)
    dialog("Charts", page(ROOT, "Charts and plots", items))
