"""The skin's white lettering: maker, title, subtitle and the knob labels."""

from outline_font import OutlineFont
from painting import fill_with_soft_shadow
from skin_layout import KNOB_DISCS, LABEL_TRACKING, MAKER_NAME, SUBTITLE, TITLE, WHITE, hex_colour

# A faint deep-blue shadow keeps white text readable where it crosses the
# pale glow or a bright cloud.
SHADOW_COLOUR = hex_colour("#0A4C85")


class Lettering:
    def __init__(self):
        self.serif = OutlineFont("LiberationSerif-Regular.ttf")
        self.sans_bold = OutlineFont("LiberationSans-Bold.ttf")
        self.sans = OutlineFont("LiberationSans-Regular.ttf")

    @staticmethod
    def _paint(context, add_path, shadow_alpha, spread):
        fill_with_soft_shadow(context, add_path, hex_colour(WHITE), SHADOW_COLOUR,
                              shadow_alpha, offset_y=spread * 0.6, spread=spread)

    def _paint_fitted(self, context, font, block, shadow_alpha, spread):
        self._paint(context, lambda c: font.add_fitted_text(c, *block), shadow_alpha, spread)

    def paint_titles(self, context):
        self._paint_fitted(context, self.serif, MAKER_NAME, 0.30, 1.2)
        self._paint_fitted(context, self.sans_bold, TITLE, 0.35, 2.0)
        self._paint_fitted(context, self.sans, SUBTITLE, 0.30, 1.2)

    def paint_knob_labels(self, context):
        for disc in KNOB_DISCS:
            self._paint(context,
                        lambda c, d=disc: self.sans.add_centred_text(
                            c, d.label, d.centre_x, d.label_cap_top, d.label_baseline, LABEL_TRACKING),
                        0.30, 1.2)
