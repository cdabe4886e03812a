#!/usr/bin/python3
"""Draws the editor's five console skins into resources/ and checks them.

Usage: /usr/bin/python3 tools/skins/generate_skins.py [output folder]
"""

import os
import sys

import cairo

from console_illustration import ConsoleIllustration
from knob_discs import paint_knob_discs
from lettering import Lettering
from png_writer import write_png
from skin_check import check_skins
from skin_layout import CONSOLE_MODELS, IMAGE_SCALE, WINDOW_HEIGHT, WINDOW_WIDTH, skin_file_name
from sky_background import paint_sky

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def _new_canvas():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WINDOW_WIDTH * IMAGE_SCALE, WINDOW_HEIGHT * IMAGE_SCALE)
    context = cairo.Context(surface)
    context.scale(IMAGE_SCALE, IMAGE_SCALE)
    context.set_antialias(cairo.ANTIALIAS_BEST)
    return surface, context


def paint_common_artwork():
    """Everything that all five skins share."""
    surface, context = _new_canvas()
    paint_sky(context)
    ConsoleIllustration().paint(context)
    lettering = Lettering()
    lettering.paint_titles(context)
    lettering.paint_knob_labels(context)
    surface.flush()
    return surface


def paint_skin(common, model):
    surface, context = _new_canvas()
    context.save()
    context.identity_matrix()
    context.set_source_surface(common, 0.0, 0.0)
    context.paint()
    context.restore()
    paint_knob_discs(context, model.disc_colour)
    surface.flush()
    return surface


def main(arguments):
    output_folder = arguments[1] if len(arguments) > 1 else os.path.join(REPOSITORY, "resources")
    os.makedirs(output_folder, exist_ok=True)
    common = paint_common_artwork()
    paths = []
    for model in CONSOLE_MODELS:
        path = os.path.join(output_folder, skin_file_name(model))
        write_png(path, paint_skin(common, model))
        paths.append(path)
    problems = check_skins(dict(zip(CONSOLE_MODELS, paths)))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    for path in paths:
        print("%s: %d bytes" % (path, os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
