"""The central illustration: a small analog mixing console seen from the
engineer's chair, its meter bridge glowing at the top and its faders
running off the bottom edge of the window."""

import math
import random

import cairo

from outline_font import OutlineFont
from painting import (fill_with_soft_shadow, horizontal_gradient, paint_soft_blob, rounded_rectangle,
                      vertical_gradient)
from skin_layout import ILLUSTRATION_LEFT, ILLUSTRATION_RIGHT, ILLUSTRATION_TOP, WINDOW_HEIGHT, hex_colour

STRIPS = 8

# The console's outline: its outer edges run in a straight line from the
# top of the side cheeks to the bottom of the window.
TOP_LEFT = ILLUSTRATION_LEFT + 26.0
TOP_RIGHT = ILLUSTRATION_RIGHT - 26.0
CHEEK_WIDTH_TOP = 7.0
CHEEK_WIDTH_BOTTOM = 11.0

BRIDGE_TOP = ILLUSTRATION_TOP + 3.0
BRIDGE_BOTTOM = 194.0
SURFACE_TOP = 199.0
ARMREST_TOP = 386.0

# Screen y of the sloping surface grows faster towards the viewer.
SURFACE_PERSPECTIVE = 0.35

# Rows of knobs on every strip, far to near: (position down the surface,
# cap colour).  The colours follow the usual console grouping: gain,
# high and mid equaliser bands, low band, sends, pan.
KNOB_ROWS = (
    (0.085, "#D8392B"),
    (0.170, "#3AA55B"),
    (0.250, "#2E6FD3"),
    (0.330, "#2E6FD3"),
    (0.410, "#B9733A"),
    (0.490, "#E8A92A"),
    (0.570, "#E8A92A"),
    (0.650, "#D9DDE2"),
)
SCRIBBLE_ROW = 0.018
BUTTON_ROW = 0.718
FADER_SLOT = (0.775, 0.985)

# Fixed seeds make every knob angle, needle and fader the same on each run.
CONSOLE_SEED = 72


def _mix(a, b, t):
    return a + (b - a) * t


def _shade(colour, factor):
    """Lighter (factor > 0) or darker (factor < 0) version of an (r, g, b) colour."""
    if factor >= 0.0:
        return tuple(c + (1.0 - c) * factor for c in colour)
    return tuple(c * (1.0 + factor) for c in colour)


class ConsoleIllustration:
    def __init__(self):
        self.rng = random.Random(CONSOLE_SEED)
        self.sans = OutlineFont("LiberationSans-Bold.ttf")

    # -- geometry -------------------------------------------------------

    @staticmethod
    def _depth(y):
        return (y - ILLUSTRATION_TOP) / (WINDOW_HEIGHT - ILLUSTRATION_TOP)

    def outer_left(self, y):
        return _mix(TOP_LEFT, ILLUSTRATION_LEFT, self._depth(y))

    def outer_right(self, y):
        return _mix(TOP_RIGHT, ILLUSTRATION_RIGHT, self._depth(y))

    def cheek_width(self, y):
        return _mix(CHEEK_WIDTH_TOP, CHEEK_WIDTH_BOTTOM, self._depth(y))

    def inner_left(self, y):
        return self.outer_left(y) + self.cheek_width(y)

    def inner_right(self, y):
        return self.outer_right(y) - self.cheek_width(y)

    def strip_x(self, strip, y, across=0.5):
        """x of a point `across` (0 to 1) the width of a strip, at height y."""
        u = (strip + across) / STRIPS
        return _mix(self.inner_left(y), self.inner_right(y), u)

    def scale_at(self, y):
        """Size of detail at height y relative to the nearest edge."""
        bottom = self.inner_right(WINDOW_HEIGHT) - self.inner_left(WINDOW_HEIGHT)
        return (self.inner_right(y) - self.inner_left(y)) / bottom

    @staticmethod
    def surface_y(v):
        c = SURFACE_PERSPECTIVE
        return SURFACE_TOP + (ARMREST_TOP - SURFACE_TOP) * (v + c * v * v) / (1.0 + c)

    # -- whole console --------------------------------------------------

    def paint(self, context):
        self._paint_cast_shadow(context)
        self._paint_surface(context)
        self._paint_meter_bridge(context)
        self._paint_scribble_strip(context)
        for v, colour in KNOB_ROWS:
            for strip in range(STRIPS):
                self._paint_knob(context, strip, self.surface_y(v), hex_colour(colour))
        self._paint_buttons(context)
        self._paint_faders(context)
        self._paint_cheeks(context)
        self._paint_armrest(context)

    @staticmethod
    def _paint_cast_shadow(context):
        # A soft darkening of the sky around the lower console lifts it off
        # the background without dimming the glow above it.
        paint_soft_blob(context, 398.0, 345.0, 205.0, 165.0, hex_colour("#0B3F73"), 0.40)

    def _add_panel(self, context, top, bottom):
        context.move_to(self.inner_left(top), top)
        context.line_to(self.inner_right(top), top)
        context.line_to(self.inner_right(bottom), bottom)
        context.line_to(self.inner_left(bottom), bottom)
        context.close_path()

    def _paint_surface(self, context):
        self._add_panel(context, SURFACE_TOP - 2.0, WINDOW_HEIGHT)
        context.set_source(vertical_gradient(SURFACE_TOP, WINDOW_HEIGHT, (
            (0.0, hex_colour("#66727F")),
            (0.35, hex_colour("#4A5561")),
            (1.0, hex_colour("#2B323B")),
        )))
        context.fill()
        # Light from the glow behind the console grazes the top rows.
        context.save()
        self._add_panel(context, SURFACE_TOP - 2.0, WINDOW_HEIGHT)
        context.clip()
        paint_soft_blob(context, 398.0, SURFACE_TOP, 150.0, 90.0, hex_colour("#D9F0FF"), 0.22)
        context.restore()
        self._paint_strip_dividers(context)
        # The meter bridge's lip throws a short shadow onto the surface.
        self._add_panel(context, SURFACE_TOP - 2.0, SURFACE_TOP + 9.0)
        context.set_source(vertical_gradient(SURFACE_TOP - 2.0, SURFACE_TOP + 9.0, (
            (0.0, (0.0, 0.0, 0.0, 0.55)), (1.0, (0.0, 0.0, 0.0, 0.0)))))
        context.fill()

    def _paint_strip_dividers(self, context):
        top = SURFACE_TOP
        for boundary in range(1, STRIPS):
            for offset, colour, alpha in ((-0.35, (0.08, 0.10, 0.12), 0.65), (0.45, (0.78, 0.84, 0.90), 0.22)):
                context.move_to(self.strip_x(boundary, top, 0.0) + offset * self.scale_at(top), top)
                context.line_to(self.strip_x(boundary, WINDOW_HEIGHT, 0.0) + offset, WINDOW_HEIGHT)
                context.set_source_rgba(*colour, alpha)
                context.set_line_width(0.6)
                context.stroke()

    # -- meter bridge ---------------------------------------------------

    def _paint_meter_bridge(self, context):
        top, bottom = BRIDGE_TOP, BRIDGE_BOTTOM
        left, right = self.inner_left(top) - 1.0, self.inner_right(top) + 1.0
        rounded_rectangle(context, left, top, right - left, bottom - top + 5.0, 4.0)
        context.set_source(vertical_gradient(top, bottom + 5.0, (
            (0.0, hex_colour("#5D6874")),
            (0.06, hex_colour("#323A44")),
            (0.85, hex_colour("#1C2229")),
            (0.92, hex_colour("#48525D")),
            (1.0, hex_colour("#262D35")),
        )))
        context.fill()
        rng = random.Random(CONSOLE_SEED + 1)
        for strip in range(STRIPS):
            self._paint_vu_meter(context, strip, rng.uniform(0.2, 0.85))

    def _paint_vu_meter(self, context, strip, level):
        top, bottom = BRIDGE_TOP + 6.0, BRIDGE_TOP + 28.0
        left = self.strip_x(strip, top, 0.1)
        right = self.strip_x(strip, top, 0.9)
        width = right - left
        centre_x = (left + right) / 2.0
        # Backlit face.
        rounded_rectangle(context, left, top, width, bottom - top, 2.0)
        context.set_source_rgb(0.06, 0.05, 0.04)
        context.fill()
        inset = 1.0
        rounded_rectangle(context, left + inset, top + inset, width - 2 * inset, bottom - top - 2 * inset, 1.4)
        context.save()
        context.clip()
        context.set_source_rgb(*hex_colour("#E7B35C"))
        context.paint()
        paint_soft_blob(context, centre_x, bottom - 4.0, width * 0.75, 17.0, hex_colour("#FFF6D6"), 1.0)
        # Scale: an arc of ticks with a red zone at the top end.
        pivot_y = bottom + 7.0
        radius = 19.5
        start, end = math.radians(-128.0), math.radians(-52.0)
        red_from = _mix(start, end, 0.72)
        context.set_line_width(0.45)
        context.set_source_rgba(0.17, 0.11, 0.06, 0.9)
        context.arc(centre_x, pivot_y, radius, start, red_from)
        context.stroke()
        context.set_line_width(1.1)
        context.set_source_rgba(0.80, 0.13, 0.09, 0.95)
        context.arc(centre_x, pivot_y, radius + 0.3, red_from, end)
        context.stroke()
        context.set_line_width(0.4)
        for i in range(9):
            angle = _mix(start, end, i / 8.0)
            inner = radius + 0.6
            outer = radius + (2.6 if i % 2 == 0 else 1.7)
            context.move_to(centre_x + inner * math.cos(angle), pivot_y + inner * math.sin(angle))
            context.line_to(centre_x + outer * math.cos(angle), pivot_y + outer * math.sin(angle))
            context.set_source_rgba(*((0.78, 0.12, 0.08) if angle > red_from else (0.17, 0.11, 0.06)), 0.9)
            context.stroke()
        # Needle, with a faint shadow on the face.
        angle = _mix(start, end, level)
        for dx, colour, alpha in ((0.7, (0.35, 0.22, 0.08), 0.35), (0.0, (0.10, 0.07, 0.05), 1.0)):
            context.move_to(centre_x + dx, pivot_y)
            context.line_to(centre_x + dx + (radius + 1.8) * math.cos(angle), pivot_y + (radius + 1.8) * math.sin(angle))
            context.set_source_rgba(*colour, alpha)
            context.set_line_width(0.55)
            context.stroke()
        # Pivot cover and the glass's reflection.
        rounded_rectangle(context, left, bottom - 4.2, width, 6.0, 1.0)
        context.set_source(vertical_gradient(bottom - 4.2, bottom, (
            (0.0, hex_colour("#2A2521")), (1.0, hex_colour("#0F0D0B")))))
        context.fill()
        context.move_to(left, top)
        context.line_to(right, top)
        context.line_to(right, top + 5.0)
        context.curve_to(centre_x + width * 0.2, top + 8.5, centre_x - width * 0.2, top + 9.5, left, top + 10.0)
        context.close_path()
        context.set_source(vertical_gradient(top, top + 10.0, (
            (0.0, (1.0, 1.0, 1.0, 0.45)), (1.0, (1.0, 1.0, 1.0, 0.05)))))
        context.fill()
        context.restore()
        # Signal and peak lights under the meter.
        for dx, threshold, on, off in ((-3.0, 0.35, "#5CFF6A", "#1B4A22"), (3.0, 0.68, "#FF4A2E", "#5A1C14")):
            lit = level > threshold
            led_x, led_y = centre_x + dx, bottom + 6.0
            if lit:
                paint_soft_blob(context, led_x, led_y, 4.5, 3.5, hex_colour(on), 0.7)
            context.arc(led_x, led_y, 1.2, 0.0, 2.0 * math.pi)
            context.set_source_rgb(*_shade(hex_colour(on), 0.5) if lit else hex_colour(off))
            context.fill()

    # -- channel strips -------------------------------------------------

    def _paint_scribble_strip(self, context):
        y = self.surface_y(SCRIBBLE_ROW) + 2.0
        for strip in range(STRIPS):
            scale = self.scale_at(y)
            left = self.strip_x(strip, y, 0.12)
            right = self.strip_x(strip, y, 0.88)
            height = 6.5 * scale
            rounded_rectangle(context, left, y - height / 2.0, right - left, height, 0.6)
            context.set_source(vertical_gradient(y - height / 2.0, y + height / 2.0, (
                (0.0, hex_colour("#F4EEDC")), (1.0, hex_colour("#D8D0B8")))))
            context.fill()
            number = str(strip + 1)
            context.save()
            self.sans.add_centred_text(context, number, (left + right) / 2.0,
                                       y - 2.2 * scale, y + 2.2 * scale, 0.0)
            context.set_source_rgba(0.12, 0.14, 0.22, 0.9)
            context.fill()
            context.restore()

    def _paint_knob(self, context, strip, y, colour):
        scale = self.scale_at(y)
        x = self.strip_x(strip, y)
        radius = 5.0 * scale
        squash = 0.80
        skirt = 2.4 * scale
        # Soft contact shadow, falling towards the viewer.
        paint_soft_blob(context, x + 0.8 * scale, y + skirt + 1.2 * scale, radius * 1.35, radius * 1.0,
                        (0.02, 0.03, 0.05), 0.65)
        # Black skirt: the side of the knob's body.
        context.save()
        context.translate(x, y)
        context.scale(1.0, squash)
        context.arc(0.0, 0.0, radius, math.pi, 2.0 * math.pi)
        context.restore()
        context.save()
        context.translate(x, y + skirt)
        context.scale(1.0, squash)
        context.arc(0.0, 0.0, radius, 0.0, math.pi)
        context.restore()
        context.close_path()
        context.set_source(horizontal_gradient(x - radius, x + radius, (
            (0.0, hex_colour("#0C0D0F")), (0.32, hex_colour("#4A4E55")),
            (0.55, hex_colour("#1C1E22")), (1.0, hex_colour("#08090A")))))
        context.fill()
        # Skirt's top face, a touch lighter, with the cap inside it.
        context.save()
        context.translate(x, y)
        context.scale(1.0, squash)
        context.arc(0.0, 0.0, radius, 0.0, 2.0 * math.pi)
        context.restore()
        context.set_source_rgb(0.16, 0.17, 0.19)
        context.fill()
        cap = radius * 0.74
        cap_y = y - 0.6 * scale
        context.save()
        context.translate(x, cap_y)
        context.scale(1.0, squash)
        context.arc(0.0, 0.0, cap, 0.0, 2.0 * math.pi)
        # Lit from the glow behind and above the console.
        gradient = cairo.RadialGradient(-cap * 0.35, -cap * 0.45, 0.0, 0.0, 0.0, cap * 1.05)
        gradient.add_color_stop_rgb(0.0, *_shade(colour, 0.55))
        gradient.add_color_stop_rgb(0.45, *colour)
        gradient.add_color_stop_rgb(1.0, *_shade(colour, -0.35))
        context.set_source(gradient)
        context.fill()
        context.restore()
        # Pointer line on the cap.
        angle = math.radians(self.rng.uniform(-135.0, 135.0) - 90.0)
        context.move_to(x + math.cos(angle) * cap * 0.15, cap_y + math.sin(angle) * cap * 0.15 * squash)
        context.line_to(x + math.cos(angle) * cap * 0.95, cap_y + math.sin(angle) * cap * 0.95 * squash)
        # Light caps get a dark pointer so it still reads.
        pointer = (0.08, 0.09, 0.11) if sum(colour) > 2.4 else (1.0, 1.0, 1.0)
        context.save()
        context.set_source_rgba(*pointer, 0.95)
        context.set_line_width(0.75 * scale)
        context.set_line_cap(cairo.LINE_CAP_ROUND)
        context.stroke()
        context.restore()
        # A position mark on the skirt, as on the real thing.
        mark_x = x + math.cos(angle) * radius * 0.9
        mark_y = y + math.sin(angle) * radius * 0.9 * squash
        context.arc(mark_x, mark_y, 0.35 * scale, 0.0, 2.0 * math.pi)
        context.set_source_rgba(1.0, 1.0, 1.0, 0.7)
        context.fill()

    def _paint_buttons(self, context):
        y = self.surface_y(BUTTON_ROW)
        scale = self.scale_at(y)
        states = (("mute", 2, "#FF3B2F"), ("solo", 5, "#FFD23A"))
        for strip in range(STRIPS):
            for across, (name, lit_strip, lit_colour) in zip((0.28, 0.72), states):
                cx = self.strip_x(strip, y, across)
                width, height = 8.0 * scale, 5.0 * scale
                lit = strip == lit_strip
                if lit:
                    paint_soft_blob(context, cx, y, width * 1.3, height * 1.6, hex_colour(lit_colour), 0.65)
                rounded_rectangle(context, cx - width / 2.0, y - height / 2.0 + 0.8 * scale, width, height, 1.2 * scale)
                context.set_source_rgba(0.0, 0.0, 0.0, 0.55)
                context.fill()
                base = hex_colour(lit_colour) if lit else hex_colour("#C6CCD2")
                rounded_rectangle(context, cx - width / 2.0, y - height / 2.0, width, height, 1.2 * scale)
                context.set_source(vertical_gradient(y - height / 2.0, y + height / 2.0, (
                    (0.0, _shade(base, 0.45)), (0.5, base), (1.0, _shade(base, -0.3)))))
                context.fill()

    def _paint_faders(self, context):
        top = self.surface_y(FADER_SLOT[0])
        bottom = self.surface_y(FADER_SLOT[1])
        rng = random.Random(CONSOLE_SEED + 2)
        for strip in range(STRIPS):
            scale = self.scale_at((top + bottom) / 2.0)
            x_top = self.strip_x(strip, top)
            x_bottom = self.strip_x(strip, bottom)
            # Scale ticks to the left of the slot.
            for i in range(9):
                t = i / 8.0
                y = _mix(top + 2.0, bottom - 2.0, t)
                x = _mix(x_top, x_bottom, t) - 5.5 * scale
                context.move_to(x - (2.4 if i % 4 == 0 else 1.5) * scale, y)
                context.line_to(x, y)
                context.set_source_rgba(0.85, 0.9, 0.95, 0.55)
                context.set_line_width(0.5)
                context.stroke()
            # The slot.
            slot = 1.3 * scale
            context.move_to(x_top - slot, top)
            context.line_to(x_top + slot, top)
            context.line_to(x_bottom + slot, bottom)
            context.line_to(x_bottom - slot, bottom)
            context.close_path()
            context.set_source_rgb(0.03, 0.035, 0.045)
            context.fill()
            position = rng.uniform(0.22, 0.62)
            cap_y = _mix(top, bottom, position)
            self._paint_fader_cap(context, _mix(x_top, x_bottom, position), cap_y, self.scale_at(cap_y),
                                  strip == STRIPS - 1)

    @staticmethod
    def _paint_fader_cap(context, x, y, scale, master):
        width, height = 14.0 * scale, 10.0 * scale

        def add_cap(c):
            rounded_rectangle(c, x - width / 2.0, y - height / 2.0, width, height, 1.6 * scale)

        fill_with_soft_shadow(context, add_cap, hex_colour("#2A2E33"), (0.0, 0.0, 0.0), 0.55,
                              offset_y=2.2 * scale, spread=2.0 * scale)
        body = hex_colour("#E04A3A") if master else hex_colour("#D7DCE1")
        rounded_rectangle(context, x - width / 2.0 + 0.5, y - height / 2.0, width - 1.0, height - 1.6 * scale, 1.4 * scale)
        context.set_source(vertical_gradient(y - height / 2.0, y + height / 2.0 - 1.6 * scale, (
            (0.0, _shade(body, 0.6)), (0.45, body), (0.55, _shade(body, -0.25)), (1.0, _shade(body, 0.1)))))
        context.fill()
        context.move_to(x - width / 2.0 + 1.5, y - 0.8 * scale)
        context.line_to(x + width / 2.0 - 1.5, y - 0.8 * scale)
        context.set_source_rgba(0.1, 0.1, 0.12, 0.85)
        context.set_line_width(0.8 * scale)
        context.stroke()

    # -- wooden cheeks and armrest -------------------------------------

    def _paint_cheeks(self, context):
        top = ILLUSTRATION_TOP
        grain = random.Random(CONSOLE_SEED + 3)
        for side in (-1, 1):
            outer = self.outer_left if side < 0 else self.outer_right
            inner = self.inner_left if side < 0 else self.inner_right
            context.move_to(outer(top + 3.0), top + 3.0)
            context.curve_to(outer(top), top, inner(top), top, inner(top + 3.0), top + 3.0)
            context.line_to(inner(WINDOW_HEIGHT), WINDOW_HEIGHT)
            context.line_to(outer(WINDOW_HEIGHT), WINDOW_HEIGHT)
            context.close_path()
            context.save()
            context.clip_preserve()
            left = min(outer(top), outer(WINDOW_HEIGHT))
            right = max(inner(top), inner(WINDOW_HEIGHT))
            stops = ((0.0, hex_colour("#4E2613")), (0.45, hex_colour("#8F5230")), (1.0, hex_colour("#6A361B")))
            if side > 0:
                left, right = min(inner(top), inner(WINDOW_HEIGHT)), max(outer(top), outer(WINDOW_HEIGHT))
                stops = tuple((1.0 - t, c) for t, c in reversed(stops))
            context.set_source(horizontal_gradient(left, right, stops))
            context.fill()
            # Wood grain: thin wavy lines running the length of the cheek.
            for line in range(6):
                across = (line + 0.5) / 6.0 + grain.uniform(-0.05, 0.05)
                phase = grain.uniform(0.0, 2.0 * math.pi)
                steps = 40
                for i in range(steps + 1):
                    y = _mix(top, WINDOW_HEIGHT, i / steps)
                    x = _mix(outer(y), inner(y), across) + 0.6 * math.sin(phase + y / 23.0)
                    if i == 0:
                        context.move_to(x, y)
                    else:
                        context.line_to(x, y)
                context.set_source_rgba(0.20, 0.08, 0.02, 0.28)
                context.set_line_width(0.45)
                context.stroke()
            # Light catching the rounded top and the inner edge.
            paint_soft_blob(context, _mix(outer(top), inner(top), 0.5), top + 5.0, 6.0, 8.0,
                            hex_colour("#F0B98A"), 0.55)
            context.restore()
            context.move_to(inner(top + 3.0), top + 3.0)
            context.line_to(inner(WINDOW_HEIGHT), WINDOW_HEIGHT)
            context.set_source_rgba(1.0, 0.82, 0.62, 0.35)
            context.set_line_width(0.6)
            context.stroke()

    def _paint_armrest(self, context):
        top = ARMREST_TOP
        left = self.outer_left(top) + 1.0
        right = self.outer_right(top) - 1.0
        rounded_rectangle(context, left, top, right - left, WINDOW_HEIGHT - top + 8.0, 5.0)
        context.set_source(vertical_gradient(top, WINDOW_HEIGHT, (
            (0.0, hex_colour("#5C4A46")),
            (0.18, hex_colour("#33282A")),
            (1.0, hex_colour("#140F11")),
        )))
        context.fill()
        # A soft sheen along the padding.
        paint_soft_blob(context, 398.0, top + 4.0, (right - left) * 0.45, 3.0, hex_colour("#C9A9A0"), 0.35)
