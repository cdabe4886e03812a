"""Writes a cairo surface as an RGBA PNG.

cairo writes fully opaque surfaces as RGB without alpha, but the editor
expects RGBA skins, so the file is encoded here.  Each row gets the PNG
filter that leaves the smallest residue, the usual heuristic for a small
file, and everything is deterministic.
"""

import struct
import zlib

import numpy

FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_AVERAGE, FILTER_PAETH = range(5)


def surface_bgra(surface):
    """The surface's pixels as a height x width x 4 array; cairo's ARGB32 is
    native-endian, so B, G, R, A in memory on little-endian machines."""
    surface.flush()
    height, width, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    words = numpy.frombuffer(surface.get_data(), dtype=numpy.uint8).reshape(height, stride)[:, :width * 4]
    return words.reshape(height, width, 4)


def surface_rgba(surface):
    """The surface's pixels as straight RGBA bytes."""
    bgra = surface_bgra(surface)
    if not numpy.all(bgra[:, :, 3] == 255):
        raise ValueError("skin has transparent pixels; premultiplied colour would need undoing")
    return bgra[:, :, [2, 1, 0, 3]].copy()


def _filtered_rows(rgba):
    """All five PNG filters applied to every row, as filter x height x row-bytes."""
    height = rgba.shape[0]
    raw = rgba.reshape(height, -1).astype(numpy.int16)
    left = numpy.zeros_like(raw)
    left[:, 4:] = raw[:, :-4]
    up = numpy.zeros_like(raw)
    up[1:] = raw[:-1]
    up_left = numpy.zeros_like(raw)
    up_left[1:, 4:] = raw[:-1, :-4]
    estimate = left + up - up_left
    distance_left = numpy.abs(estimate - left)
    distance_up = numpy.abs(estimate - up)
    distance_up_left = numpy.abs(estimate - up_left)
    paeth = numpy.where((distance_left <= distance_up) & (distance_left <= distance_up_left), left,
                        numpy.where(distance_up <= distance_up_left, up, up_left))
    predictions = (numpy.zeros_like(raw), left, up, (left + up) // 2, paeth)
    return numpy.stack([(raw - p) % 256 for p in predictions]).astype(numpy.uint8)


def _chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload
            + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def encode_png(rgba):
    height, width = rgba.shape[:2]
    candidates = _filtered_rows(rgba)
    # Minimum sum of absolute differences, reading each byte as signed.
    cost = numpy.abs(candidates.astype(numpy.int8).astype(numpy.int32)).sum(axis=2)
    best = numpy.argmin(cost, axis=0)
    rows = candidates[best, numpy.arange(height)]
    scanlines = numpy.concatenate([best.astype(numpy.uint8)[:, None], rows], axis=1)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(scanlines.tobytes(), 9)) + _chunk(b"IEND", b""))


def write_png(path, surface):
    with open(path, "wb") as file:
        file.write(encode_png(surface_rgba(surface)))
