"""Two PNG screenshots compared pixel for pixel (used by tools/compare).

PNGs are read with the standard library alone: the chunks, zlib for the image data and
the five row filters undone by hand. Eight-bit grey, grey with alpha, RGB, RGBA and
palette images are read, which covers what the game's screenshots are written as; an
image of another depth or an interlaced one is refused with its reason, never compared
wrongly. Files that are the same bytes are the same picture and are not decoded.
"""

import struct
import zlib
from dataclasses import dataclass

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # colour type -> samples a pixel


class PngError(Exception):
    """A file that is not a PNG this reader can decode; the message says why."""


@dataclass
class Image:
    width: int
    height: int
    channels: int  # samples a pixel in `rows`: 1 grey, 2 grey+alpha, 3 RGB, 4 RGBA
    rows: list  # one bytes object a row, `width * channels` long

    def pixel(self, x, y):
        c = self.channels
        return tuple(self.rows[y][x * c:(x + 1) * c])


def _chunks(data):
    if not data.startswith(_SIGNATURE):
        raise PngError("no PNG signature")
    at = len(_SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise PngError(f"the {kind.decode(errors='replace')} chunk is cut short")
        yield kind, body
        if kind == b"IEND":
            return
        at += 12 + length
    raise PngError("no IEND chunk: the file is cut short")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, prior, bpp):
    """One row with its filter undone; `prior` is the row above, already undone."""
    row = bytearray(line)
    n = len(row)
    if kind == 0:
        return row
    if kind == 1:
        for i in range(bpp, n):
            row[i] = (row[i] + row[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            row[i] = (row[i] + prior[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + prior[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            left, up_left = (row[i - bpp], prior[i - bpp]) if i >= bpp else (0, 0)
            row[i] = (row[i] + _paeth(left, prior[i], up_left)) & 0xFF
    else:
        raise PngError(f"unknown row filter {kind}")
    return row


def _header(body):
    if len(body) != 13:
        raise PngError("IHDR is not 13 bytes")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
    if colour not in _CHANNELS:
        raise PngError(f"unknown colour type {colour}")
    if depth != 8:
        raise PngError(f"bit depth {depth}: only 8-bit images are read")
    if interlace:
        raise PngError("interlaced images are not read")
    return width, height, colour


def _depalette(rows, palette):
    if not palette:
        raise PngError("a palette image without PLTE")
    out = []
    for row in rows:
        try:
            out.append(b"".join(palette[i] for i in row))
        except IndexError:
            raise PngError("a palette index beyond PLTE") from None
    return out


def decode(data):
    """The Image held in a PNG file's bytes; PngError when it cannot be read."""
    header, palette, packed = None, [], bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = _header(body)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            packed += body
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, colour = header
    bpp = _CHANNELS[colour]
    stride = width * bpp
    try:
        raw = zlib.decompress(bytes(packed))
    except zlib.error as e:
        raise PngError(f"the image data does not inflate: {e}") from None
    if len(raw) < height * (stride + 1):
        raise PngError(f"the image data is short: {len(raw)} bytes for {width}x{height}")
    rows, prior = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        prior = bytes(_unfilter(raw[start], raw[start + 1:start + 1 + stride], prior, bpp))
        rows.append(prior)
    if colour == 3:
        return Image(width, height, 3, _depalette(rows, palette))
    return Image(width, height, bpp, rows)


def _as_rgba(image):
    """The image with four samples a pixel, so pictures of different kinds compare."""
    if image.channels == 4:
        return image
    rows = []
    for row in image.rows:
        out = bytearray(image.width * 4)
        out[3::4] = b"\xff" * image.width
        if image.channels in (1, 2):
            for k in range(3):
                out[k::4] = row[0::image.channels]
            if image.channels == 2:
                out[3::4] = row[1::2]
        else:
            for k in range(3):
                out[k::4] = row[k::3]
        rows.append(bytes(out))
    return Image(image.width, image.height, 4, rows)


def compare_images(ref, work):
    """None when the pictures are the same, else what moved, as a report says it."""
    if (ref.width, ref.height) != (work.width, work.height):
        return f"size {ref.width}x{ref.height} -> {work.width}x{work.height}"
    if ref.channels != work.channels:
        ref, work = _as_rgba(ref), _as_rgba(work)
    moved, first = 0, None
    c = ref.channels
    for y, (a, b) in enumerate(zip(ref.rows, work.rows)):
        if a == b:
            continue
        for x in range(ref.width):
            if a[x * c:(x + 1) * c] != b[x * c:(x + 1) * c]:
                moved += 1
                first = first or (x, y)
    if not moved:
        return None
    x, y = first
    show = lambda p: "(" + ",".join(str(v) for v in p) + ")"  # noqa: E731
    return (f"{moved:,} pixel{'s' if moved != 1 else ''} differ, first at ({x}, {y}): "
            f"{show(ref.pixel(x, y))} -> {show(work.pixel(x, y))}")


def compare_png_files(ref_path, work_path):
    """None when the two files show the same picture, else what moved."""
    with open(ref_path, "rb") as a:
        ref = a.read()
    with open(work_path, "rb") as b:
        work = b.read()
    if ref == work:
        return None
    return compare_images(decode(ref), decode(work))
