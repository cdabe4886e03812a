"""The flat coloured discs under the editor's knobs, each with a thin white
ring just outside its fill."""

import math

from painting import fill_with_soft_shadow
from skin_layout import DISC_OUTLINE_WIDTH, KNOB_DISCS, WHITE, hex_colour

DISC_SHADOW = hex_colour("#083B6B")


def _add_circle(context, disc, radius):
    context.new_sub_path()
    context.arc(disc.centre_x, disc.centre_y, radius, 0.0, 2.0 * math.pi)


def paint_knob_discs(context, fill_colour):
    for disc in KNOB_DISCS:
        fill_radius = disc.diameter / 2.0
        # The shadow falls below the disc only, so the value box above it
        # keeps a plain background.
        fill_with_soft_shadow(context,
                              lambda c, d=disc: _add_circle(c, d, fill_radius + DISC_OUTLINE_WIDTH),
                              hex_colour(WHITE), DISC_SHADOW, 0.22, offset_y=2.5, spread=2.0)
        _add_circle(context, disc, fill_radius)
        context.set_source_rgb(*hex_colour(fill_colour))
        context.fill()
