"""Text drawn from a font file's glyph outlines.

Reading the outlines ourselves, rather than asking the system's font
matcher, pins the exact typeface and lets text be placed by the extent of
its capitals, independent of hinting and of which fonts a machine has.
"""

import os

from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

FONT_FOLDER = "/usr/share/fonts/truetype/liberation2"


class _CairoPathPen(BasePen):
    """Feeds glyph outlines into a cairo path; quadratic curves become cubics."""

    def __init__(self, glyph_set, context):
        super().__init__(glyph_set)
        self.context = context

    def _moveTo(self, point):
        self.context.move_to(*point)

    def _lineTo(self, point):
        self.context.line_to(*point)

    def _curveToOne(self, control1, control2, point):
        self.context.curve_to(*control1, *control2, *point)

    def _closePath(self):
        self.context.close_path()

    def _endPath(self):
        self.context.close_path()


class OutlineFont:
    def __init__(self, file_name):
        path = os.path.join(FONT_FOLDER, file_name)
        if not os.path.exists(path):
            raise SystemExit("missing font %s (Debian package fonts-liberation2)" % path)
        self.font = TTFont(path)
        self.glyph_set = self.font.getGlyphSet()
        self.character_map = self.font.getBestCmap()
        self.cap_height = float(self.font["OS/2"].sCapHeight)
        self.advances = self.font["hmtx"].metrics

    def _glyph_name(self, character):
        return self.character_map[ord(character)]

    def _ink_bounds(self, glyph_name):
        pen = BoundsPen(self.glyph_set)
        self.glyph_set[glyph_name].draw(pen)
        return pen.bounds

    def _layout(self, text, scale, tracking):
        """Pen positions (font units times scale, window units for tracking)
        of each visible glyph, and the ink's left and right edges."""
        placed = []
        pen_x = 0.0
        ink_left = None
        ink_right = 0.0
        for character in text:
            name = self._glyph_name(character)
            bounds = self._ink_bounds(name)
            if bounds is not None:
                placed.append((name, pen_x))
                if ink_left is None:
                    ink_left = pen_x + bounds[0] * scale
                ink_right = pen_x + bounds[2] * scale
            pen_x += self.advances[name][0] * scale + tracking
        return placed, ink_left, ink_right

    def _draw_placed(self, context, placed, origin_x, baseline, scale):
        for name, pen_x in placed:
            context.save()
            context.translate(origin_x + pen_x, baseline)
            context.scale(scale, -scale)
            self.glyph_set[name].draw(_CairoPathPen(self.glyph_set, context))
            context.restore()

    def add_fitted_text(self, context, text, left, right, cap_top, baseline):
        """Adds the text's outlines to the path, sized so that its capitals
        run from cap_top to baseline and letter-spaced so that its ink runs
        from left to right."""
        scale = (baseline - cap_top) / self.cap_height
        _, ink_left, ink_right = self._layout(text, scale, 0.0)
        tracking = ((right - left) - (ink_right - ink_left)) / (len(text) - 1)
        placed, ink_left, _ = self._layout(text, scale, tracking)
        self._draw_placed(context, placed, left - ink_left, baseline, scale)
        return tracking

    def add_centred_text(self, context, text, centre_x, cap_top, baseline, tracking_ratio):
        """Adds the text's outlines with its ink centred on centre_x and a
        letter spacing of tracking_ratio times the cap height."""
        cap = baseline - cap_top
        scale = cap / self.cap_height
        placed, ink_left, ink_right = self._layout(text, scale, cap * tracking_ratio)
        origin_x = centre_x - (ink_left + ink_right) / 2.0
        self._draw_placed(context, placed, origin_x, baseline, scale)
        return (origin_x + ink_left, origin_x + ink_right)
