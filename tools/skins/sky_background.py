"""The sky behind everything: plain blue at the rim, a pale glow above the
console and soft clouds of colour at the left and right edges."""

import random

from painting import paint_soft_blob
from skin_layout import GLOW, GLOW_CENTRE, SKY_BLUE, WINDOW_HEIGHT, WINDOW_WIDTH, hex_colour

# (colour, centre x, centre y, radius, alpha) of each cloud's main body.
# The clouds stay clear of the corners so that those keep the plain blue.
LEFT_CLOUDS = (
    ("#8B3FE0", -10.0, 140.0, 115.0, 0.85),   # violet, high
    ("#E02C9C", -15.0, 230.0, 125.0, 0.90),   # magenta, middle
    ("#FF86BE", 18.0, 290.0, 85.0, 0.80),     # pink, low
)
RIGHT_CLOUDS = (
    ("#1A36C8", 815.0, 175.0, 140.0, 0.90),   # deep blue
    ("#0FC0AE", 800.0, 285.0, 105.0, 0.85),   # teal
)

# Every cloud is its main body plus a few smaller puffs around it, placed
# by a fixed seed so that the sky is the same on every run.
PUFFS_PER_CLOUD = 7
CLOUD_SEED = 20251212


def _paint_glow(context):
    glow = hex_colour(GLOW)
    centre_x, centre_y = GLOW_CENTRE
    # A wide, faint halo and a tighter bright core read as light spilling
    # from behind the console.
    paint_soft_blob(context, centre_x, centre_y + 10.0, 360.0, 235.0, glow, 0.55)
    paint_soft_blob(context, centre_x, centre_y, 230.0, 130.0, glow, 0.75)
    paint_soft_blob(context, centre_x, centre_y + 4.0, 150.0, 70.0, glow, 0.70)


def _paint_cloud(context, rng, colour, centre_x, centre_y, radius, alpha):
    rgb = hex_colour(colour)
    paint_soft_blob(context, centre_x, centre_y, radius, radius * 1.15, rgb, alpha)
    for _ in range(PUFFS_PER_CLOUD):
        dx = rng.uniform(-0.55, 0.75) * radius
        dy = rng.uniform(-0.8, 0.8) * radius
        size = rng.uniform(0.35, 0.6) * radius
        paint_soft_blob(context, centre_x + dx * (1 if centre_x < WINDOW_WIDTH / 2 else -1),
                        centre_y + dy, size * 1.2, size, rgb, alpha * rng.uniform(0.35, 0.6))


def paint_sky(context):
    context.set_source_rgb(*hex_colour(SKY_BLUE))
    context.rectangle(0.0, 0.0, WINDOW_WIDTH, WINDOW_HEIGHT)
    context.fill()
    _paint_glow(context)
    rng = random.Random(CLOUD_SEED)
    for cloud in LEFT_CLOUDS + RIGHT_CLOUDS:
        _paint_cloud(context, rng, *cloud)
