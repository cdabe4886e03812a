"""Checks written skins against what the editor relies on: the PNG format,
full opacity, discs of the right colour, centre and size under each knob,
text where the layout puts it, plain background under the controls, and
no difference between the skins outside the discs."""

import math
import struct

import cairo
import numpy

from png_writer import surface_bgra
from skin_layout import (CHANNEL_DROPDOWN, IMAGE_SCALE, KNOB_DISCS, MAKER_NAME, SUBTITLE, TITLE, VALUE_BOXES,
                         WINDOW_HEIGHT, WINDOW_WIDTH, hex_bytes)

WIDTH = WINDOW_WIDTH * IMAGE_SCALE
HEIGHT = WINDOW_HEIGHT * IMAGE_SCALE

# Tolerances in image pixels: anti-aliased edges and the overshoot of round
# letters move a measured edge by up to about one pixel.
CENTRE_TOLERANCE = 1.0
TEXT_TOLERANCE = 2.5
# Largest step between neighbouring pixels of a plain area, per channel:
# smooth gradients pass, edges and text do not.
PLAIN_STEP = 6
PLAIN_MARGIN = 1.5
# Window units around text searched for its ink, and the gap that ends a word.
LABEL_MARGIN = 6.0
WORD_GAP = 12.0
# A text pixel: white or close to it.
INK_LEVEL = 235


class SkinImage:
    def __init__(self, path):
        self.path = path
        with open(path, "rb") as file:
            self.header = file.read(33)
        # Decoded by libpng through cairo, independently of our own encoder.
        surface = cairo.ImageSurface.create_from_png(path)
        self.width = surface.get_width()
        self.height = surface.get_height()
        bgra = surface_bgra(surface)
        self.alpha = bgra[:, :, 3]
        self.pixels = bgra[:, :, [2, 1, 0]].astype(numpy.int32)

    def png_format(self):
        """(width, height, bit depth, colour type, interlace) from the IHDR chunk."""
        if self.header[:8] != b"\x89PNG\r\n\x1a\n" or self.header[12:16] != b"IHDR":
            return None
        width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", self.header[16:29])
        return (width, height, depth, colour_type, interlace)

    def fully_opaque(self):
        return bool(numpy.all(self.alpha == 255))

    def rgb(self, x, y):
        return tuple(int(c) for c in self.pixels[y, x])

    def ink(self):
        """Mask of the near-white pixels."""
        return self.pixels.min(axis=2) >= INK_LEVEL


def _run_through(image, x, y, dx, dy, colour):
    """Length of the run of `colour` pixels from (x, y) in direction (dx, dy)."""
    length = 0
    while 0 <= x < image.width and 0 <= y < image.height and image.rgb(x, y) == colour:
        length += 1
        x += dx
        y += dy
    return length


def _check_disc(image, disc, colour, problems):
    centre_x = disc.centre_x * IMAGE_SCALE
    centre_y = disc.centre_y * IMAGE_SCALE
    radius = disc.diameter * IMAGE_SCALE / 2.0
    px, py = int(centre_x), int(centre_y)
    if image.rgb(px, py) != colour:
        problems.append("%s: disc %s is not %s at its centre" % (image.path, disc.label, colour))
        return
    # Measure the flat fill across both axes: its middle is the centre and
    # its length the diameter, less the anti-aliased rim pixels.
    for axis, (dx, dy), expected in (("x", (1, 0), centre_x), ("y", (0, 1), centre_y)):
        forward = _run_through(image, px, py, dx, dy, colour)
        backward = _run_through(image, px, py, -dx, -dy, colour)
        start = (px if axis == "x" else py) - backward + 1
        end = (px if axis == "x" else py) + forward
        measured_centre = (start + end) / 2.0
        measured_diameter = end - start
        if abs(measured_centre - expected) > CENTRE_TOLERANCE or not 2 * radius - 3 <= measured_diameter <= 2 * radius:
            problems.append("%s: disc %s measures centre %s=%.1f, diameter %d (expected %.1f, %.0f)"
                            % (image.path, disc.label, axis, measured_centre / IMAGE_SCALE, measured_diameter,
                               expected / IMAGE_SCALE, 2 * radius))
    for step in range(16):
        angle = 2.0 * math.pi * step / 16
        inside = image.rgb(int(centre_x + (radius - 2) * math.cos(angle)), int(centre_y + (radius - 2) * math.sin(angle)))
        # The ring is two image pixels wide: some pixel across it is all white.
        ring = max(min(image.rgb(int(centre_x + r * math.cos(angle)), int(centre_y + r * math.sin(angle))))
                   for r in numpy.arange(radius - 0.5, radius + 2.5, 0.25))
        if inside != colour or ring < INK_LEVEL:
            problems.append("%s: disc %s fill %s or ring %d wrong at %d degrees"
                            % (image.path, disc.label, inside, ring, step * 360 // 16))
            return


def _ink_bounds(ink, left, top, right, bottom):
    """Bounds, in window units, of the ink inside a window-unit box."""
    x0, y0 = int(left * IMAGE_SCALE), int(top * IMAGE_SCALE)
    rows, columns = numpy.nonzero(ink[y0:int(bottom * IMAGE_SCALE), x0:int(right * IMAGE_SCALE)])
    if rows.size == 0:
        return None
    return ((x0 + columns.min()) / IMAGE_SCALE, (y0 + rows.min()) / IMAGE_SCALE,
            (x0 + columns.max() + 1) / IMAGE_SCALE, (y0 + rows.max() + 1) / IMAGE_SCALE)


def _label_bounds(ink, disc):
    """Ink bounds of the word centred under a disc: the columns with ink in
    the label's band, grown outwards from the centre until a gap far wider
    than the letter spacing."""
    top = int((disc.label_cap_top - LABEL_MARGIN) * IMAGE_SCALE)
    bottom = int((disc.label_baseline + LABEL_MARGIN) * IMAGE_SCALE)
    columns = numpy.nonzero(ink[top:bottom].any(axis=0))[0]
    if columns.size == 0:
        return None
    centre = disc.centre_x * IMAGE_SCALE
    start = end = int(numpy.argmin(numpy.abs(columns - centre)))
    gap = WORD_GAP * IMAGE_SCALE
    while start > 0 and columns[start] - columns[start - 1] < gap:
        start -= 1
    while end + 1 < columns.size and columns[end + 1] - columns[end] < gap:
        end += 1
    return _ink_bounds(ink, columns[start] / IMAGE_SCALE, top / IMAGE_SCALE,
                       (columns[end] + 1) / IMAGE_SCALE, bottom / IMAGE_SCALE)


def _check_text(image, problems):
    ink = image.ink()
    found = []
    for block in (MAKER_NAME, TITLE, SUBTITLE):
        box = (block.left - LABEL_MARGIN, block.cap_top - LABEL_MARGIN,
               block.right + LABEL_MARGIN, block.baseline + LABEL_MARGIN)
        found.append((block.text, _ink_bounds(ink, *box), (block.left, block.cap_top, block.right, block.baseline)))
    for disc in KNOB_DISCS:
        # A label's width is free; its centre is not.
        bounds = _label_bounds(ink, disc)
        if bounds is not None:
            middle = (bounds[0] + bounds[2]) / 2.0
            bounds = (middle, bounds[1], middle, bounds[3])
        found.append((disc.label, bounds, (disc.centre_x, disc.label_cap_top, disc.centre_x, disc.label_baseline)))
    for name, measured, expected in found:
        if measured is None:
            problems.append("%s: no text %s" % (image.path, name))
        elif any(abs(m - e) * IMAGE_SCALE > TEXT_TOLERANCE for m, e in zip(measured, expected)):
            problems.append("%s: text %s at %s, expected %s"
                            % (image.path, name, tuple(round(m, 1) for m in measured), expected))


def _check_plain(image, problems):
    for x, y, width, height in (CHANNEL_DROPDOWN,) + VALUE_BOXES:
        # The large discs' white rings touch their boxes' bottom edge.
        area = image.pixels[int((y + PLAIN_MARGIN) * IMAGE_SCALE):int((y + height - PLAIN_MARGIN) * IMAGE_SCALE),
                            int((x + PLAIN_MARGIN) * IMAGE_SCALE):int((x + width - PLAIN_MARGIN) * IMAGE_SCALE)]
        steepest = max(int(numpy.abs(numpy.diff(area, axis=0)).max()), int(numpy.abs(numpy.diff(area, axis=1)).max()))
        if steepest > PLAIN_STEP:
            problems.append("%s: area %s under a control is not plain (step %d)"
                            % (image.path, (x, y, width, height), steepest))


def _check_same_outside_discs(reference, image, problems):
    differs = numpy.any(image.pixels != reference.pixels, axis=2)
    ys, xs = numpy.mgrid[0:image.height, 0:image.width]
    for disc in KNOB_DISCS:
        reach = disc.diameter * IMAGE_SCALE / 2.0 + 2.0
        near = numpy.hypot(xs + 0.5 - disc.centre_x * IMAGE_SCALE, ys + 0.5 - disc.centre_y * IMAGE_SCALE) <= reach
        differs &= ~near
    if differs.any():
        y, x = (int(v[0]) for v in numpy.nonzero(differs))
        problems.append("%s differs from %s outside the discs, first at (%d, %d)"
                        % (image.path, reference.path, x, y))


def check_skins(paths_by_model):
    """Returns a list of problems; empty when every skin is as the editor expects."""
    problems = []
    reference = None
    for model, path in paths_by_model.items():
        image = SkinImage(path)
        if image.png_format() != (WIDTH, HEIGHT, 8, 6, 0):
            problems.append("%s: PNG format %s, expected %dx%d RGBA 8-bit not interlaced"
                            % (path, image.png_format(), WIDTH, HEIGHT))
            continue
        if not image.fully_opaque():
            problems.append("%s: not every pixel is opaque" % path)
        colour = hex_bytes(model.disc_colour)
        for disc in KNOB_DISCS:
            _check_disc(image, disc, colour, problems)
        if reference is None:
            reference = image
            _check_text(image, problems)
            _check_plain(image, problems)
        else:
            _check_same_outside_discs(reference, image, problems)
    return problems
