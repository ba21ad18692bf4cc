#!/usr/bin/env python3
"""The comparison logic of tools/compare on small files made here: a compare tool that
says "identical" wrongly, or names the wrong field or pixel, is worse than none.

Run by ctest (CompareTool); on its own: python3 tests/tools/compare_test.py
"""

import json
import random
import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import pngdiff  # noqa: E402
import tracediff  # noqa: E402


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def _filtered(kind, row, prior, bpp):
    """A row filtered the way an encoder writes it (the reverse of what is tested)."""
    out = bytearray(len(row))
    for i, value in enumerate(row):
        left = row[i - bpp] if i >= bpp else 0
        up_left = prior[i - bpp] if i >= bpp else 0
        guess = [0, left, prior[i], (left + prior[i]) // 2, _paeth(left, prior[i], up_left)]
        out[i] = (value - guess[kind]) & 0xFF
    return bytes([kind]) + bytes(out)


def encode(width, height, colour, rows, palette=None):
    """A PNG of 8-bit rows, row y written with filter y % 5 so every filter is read."""
    bpp = {0: 1, 2: 3, 3: 1, 6: 4}[colour]
    prior, data = bytes(width * bpp), b""
    for y, row in enumerate(rows):
        data += _filtered(y % 5, row, prior, bpp)
        prior = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    plte = chunk(b"PLTE", b"".join(palette)) if palette else b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + plte +
            chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b""))


def noise_rows(width, height, bpp, values=range(256)):
    rnd = random.Random(7)
    return [bytes(rnd.choice(values) for _ in range(width * bpp)) for _ in range(height)]


def set_pixel(rows, x, y, value):
    rows = list(rows)
    row = bytearray(rows[y])
    row[x * len(value):(x + 1) * len(value)] = bytes(value)
    rows[y] = bytes(row)
    return rows


class PngRead(unittest.TestCase):
    def test_every_row_filter_is_undone(self):
        # Noise makes each filter's guess matter; a few levels make Paeth's three guesses
        # tie often, as flat screen areas do, so its order of preference counts too.
        for colour, bpp in ((0, 1), (2, 3), (6, 4)):
            for values in (range(256), (0, 100, 200, 250)):
                rows = noise_rows(9, 10, bpp, values)
                image = pngdiff.decode(encode(9, 10, colour, rows))
                self.assertEqual((image.width, image.height, image.channels), (9, 10, bpp))
                self.assertEqual(image.rows, rows, f"colour type {colour}, values {values}")

    def test_palette_pixels_are_their_colours(self):
        palette = [b"\x00\x00\x00", b"\x10\x20\x30", b"\xff\x80\x01"]
        image = pngdiff.decode(encode(3, 1, 3, [b"\x02\x01\x00"], palette))
        self.assertEqual(image.rows, [b"\xff\x80\x01\x10\x20\x30\x00\x00\x00"])

    def test_unreadable_files_are_refused_with_their_reason(self):
        good = encode(2, 2, 2, noise_rows(2, 2, 3))
        sixteen = good[:24] + b"\x10" + good[25:]  # the IHDR's bit depth
        cases = [(b"GIF89a", "signature"), (good[:40], "cut short"),
                 (sixteen, "bit depth 16")]
        for data, reason in cases:
            with self.assertRaises(pngdiff.PngError) as caught:
                pngdiff.decode(data)
            self.assertIn(reason, str(caught.exception))


class PngCompare(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="lowlight-compare-")
        self.folder = Path(self.dir.name)

    def tearDown(self):
        self.dir.cleanup()

    def files(self, ref, work):
        a, b = self.folder / "ref.png", self.folder / "work.png"
        a.write_bytes(ref)
        b.write_bytes(work)
        return a, b

    def test_moved_pixels_are_counted_and_the_first_named(self):
        rows = noise_rows(8, 6, 3)
        moved = set_pixel(set_pixel(set_pixel(rows, 7, 4, (1, 2, 3)), 2, 1, (12, 41, 80)), 3, 1,
                          (0, 0, 0))
        a, b = self.files(encode(8, 6, 2, rows), encode(8, 6, 2, moved))
        old = tuple(rows[1][6:9])
        self.assertEqual(pngdiff.compare_png_files(a, b),
                         f"3 pixels differ, first at (2, 1): ({old[0]},{old[1]},{old[2]}) -> "
                         "(12,41,80)")

    def test_one_sample_of_one_pixel_is_enough(self):
        rows = noise_rows(4, 4, 4)
        pixel = list(rows[3][12:16])
        pixel[3] ^= 1  # alpha alone
        a, b = self.files(encode(4, 4, 6, rows), encode(4, 4, 6, set_pixel(rows, 3, 3, pixel)))
        self.assertRegex(pngdiff.compare_png_files(a, b), r"^1 pixel differ, first at \(3, 3\)")

    def test_the_same_picture_written_otherwise_is_identical(self):
        rgb = noise_rows(5, 3, 3)
        rgba = [b"".join(r[i:i + 3] + b"\xff" for i in range(0, len(r), 3)) for r in rgb]
        self.assertIsNone(pngdiff.compare_png_files(*self.files(encode(5, 3, 2, rgb),
                                                                encode(5, 3, 6, rgba))))

    def test_another_size_is_named(self):
        wide, tall = encode(4, 2, 2, noise_rows(4, 2, 3)), encode(2, 4, 2, noise_rows(2, 4, 3))
        a, b = self.files(wide, tall)
        self.assertEqual(pngdiff.compare_png_files(a, b), "size 4x2 -> 2x4")


def trace(*lines):
    return "".join(json.dumps(line) + "\n" for line in lines)


FRAME = {"frame": 812, "paused": False, "guards": [
    {"name": "g0", "position": [1.0, 0.5, 2.0], "bubble": "Oki"},
    {"name": "g1", "position": [12.5, 0.5, 3.0], "bubble": ""}],
    "texts": {"Level/Tip": "Make noise"}}


def changed(edit):
    line = json.loads(json.dumps(FRAME))
    edit(line)
    return line


class TraceCompare(unittest.TestCase):
    def test_the_first_field_that_moved_is_named(self):
        cases = [
            (lambda t: t["guards"][1]["position"].__setitem__(0, 12.51),
             "frame 812: guards[1].position[0]: 12.5 -> 12.51"),
            (lambda t: t.__setitem__("paused", 0), "frame 812: paused: false -> 0"),
            (lambda t: t["guards"][0].pop("bubble"),
             'frame 812: guards[0].bubble: "Oki" -> (absent)'),
            (lambda t: t["guards"][1].__setitem__("state", 2),
             "frame 812: guards[1].state: (absent) -> 2"),
            (lambda t: t["guards"].pop(),
             'frame 812: guards[1]: {"name":"g1","position":[12.5,0.5,3.0],"bubble":""} -> '
             "(absent)"),
            (lambda t: t["texts"].__setitem__("Level/Tip", "Make"),
             'frame 812: texts["Level/Tip"]: "Make noise" -> "Make"'),
        ]
        before = {"frame": 811, "guards": []}
        for edit, named in cases:
            diff = tracediff.compare_traces(trace(before, FRAME), trace(before, changed(edit)))
            self.assertEqual(diff.detail, named)
            self.assertEqual((diff.lines_moved, diff.lines), (1, 2))

    def test_only_the_first_change_is_named_and_every_moved_line_counted(self):
        late = changed(lambda t: t.__setitem__("frame", 900))
        work = trace(changed(lambda t: t["guards"][0]["position"].__setitem__(2, 2.5)),
                     changed(lambda t: t.update(frame=900, paused=True)))
        diff = tracediff.compare_traces(trace(FRAME, late), work)
        self.assertEqual(diff.detail, "frame 812: guards[0].position[2]: 2.0 -> 2.5")
        self.assertEqual(diff.lines_moved, 2)

    def test_same_values_in_other_bytes_still_move(self):
        ref = '{"frame": 3, "a": 1, "b": 2}\n'
        for work in ('{"frame": 3, "b": 2, "a": 1}\n', '{"frame": 3, "a": 1.0, "b": 2}\n'):
            diff = tracediff.compare_traces(ref, work)
            self.assertFalse(diff.identical)
            self.assertIn("frame 3: the same values written differently", diff.detail)

    def test_a_trace_that_ends_early_or_goes_on_moved(self):
        two, three = trace(FRAME, FRAME), trace(FRAME, FRAME, FRAME)
        self.assertEqual(tracediff.compare_traces(three, two).detail,
                         "the working trace ends early: 3 lines -> 2")
        self.assertEqual(tracediff.compare_traces(two, three).detail,
                         "the working trace goes on: 2 lines -> 3")

    def test_identical_traces_and_a_line_that_is_not_json(self):
        self.assertTrue(tracediff.compare_traces(trace(FRAME), trace(FRAME)).identical)
        diff = tracediff.compare_traces(trace(FRAME), '{"frame": 812, \n')
        self.assertIn("line 1: the working trace is not JSON there", diff.detail)


if __name__ == "__main__":
    unittest.main(verbosity=2)
