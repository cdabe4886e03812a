"""Small painting helpers shared by the parts of a skin."""

import math

import cairo

# A gaussian fall-off, shifted so that it reaches exactly zero at the rim:
# soft light and colour with no visible edge.
_FALLOFF_STOPS = 12
_FALLOFF_SHARPNESS = 4.0


def _falloff(t):
    tail = math.exp(-_FALLOFF_SHARPNESS)
    return (math.exp(-_FALLOFF_SHARPNESS * t * t) - tail) / (1.0 - tail)


def paint_soft_blob(context, centre_x, centre_y, radius_x, radius_y, colour, alpha):
    """An elliptical patch of colour that fades smoothly to nothing."""
    context.save()
    context.translate(centre_x, centre_y)
    context.scale(radius_x, radius_y)
    gradient = cairo.RadialGradient(0.0, 0.0, 0.0, 0.0, 0.0, 1.0)
    for i in range(_FALLOFF_STOPS + 1):
        t = i / _FALLOFF_STOPS
        gradient.add_color_stop_rgba(t, *colour, alpha * _falloff(t))
    context.set_source(gradient)
    context.arc(0.0, 0.0, 1.0, 0.0, 2.0 * math.pi)
    context.fill()
    context.restore()


def fill_with_soft_shadow(context, add_path, colour, shadow_colour, shadow_alpha, offset_y, spread):
    """Fills the shape that add_path builds, over a blurred shadow made of
    a ring of faint offset copies (cairo has no blur of its own)."""
    rings = ((0.0, 1), (spread * 0.5, 8), (spread, 12))
    copies = sum(count for _, count in rings)
    for radius, count in rings:
        for i in range(count):
            angle = 2.0 * math.pi * i / count
            context.save()
            context.translate(radius * math.cos(angle), offset_y + radius * math.sin(angle))
            add_path(context)
            context.restore()
            context.set_source_rgba(*shadow_colour, shadow_alpha * 2.5 / copies)
            context.fill()
    add_path(context)
    context.set_source_rgb(*colour)
    context.fill()


def _with_stops(gradient, stops):
    for t, colour in stops:
        alpha = colour[3] if len(colour) == 4 else 1.0
        gradient.add_color_stop_rgba(t, colour[0], colour[1], colour[2], alpha)
    return gradient


def vertical_gradient(top, bottom, stops):
    """A linear gradient from y = top to y = bottom through (t, (r, g, b[, a])) stops."""
    return _with_stops(cairo.LinearGradient(0.0, top, 0.0, bottom), stops)


def horizontal_gradient(left, right, stops):
    return _with_stops(cairo.LinearGradient(left, 0.0, right, 0.0), stops)


def rounded_rectangle(context, x, y, width, height, radius):
    radius = min(radius, width / 2.0, height / 2.0)
    context.new_sub_path()
    context.arc(x + width - radius, y + radius, radius, -math.pi / 2.0, 0.0)
    context.arc(x + width - radius, y + height - radius, radius, 0.0, math.pi / 2.0)
    context.arc(x + radius, y + height - radius, radius, math.pi / 2.0, math.pi)
    context.arc(x + radius, y + radius, radius, math.pi, 1.5 * math.pi)
    context.close_path()
