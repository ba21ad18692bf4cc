"""Two traces of the same input compared line by line as JSON (used by tools/compare).

A trace holds one JSON object a frame. Lines that are the same bytes are skipped; the
first line that is not is parsed on both sides and walked key by key, in the reference's
key order, to name the first field whose value moved, as a path into the line:
`guards[1].position[0]: 12.5 -> 12.51`. Values are compared as JSON values: a bool is
not the number 1, and a NaN written as null on both sides is the same. Lines that hold
the same values written differently (another key order, 1 against 1.0) still count as
moved, since a committed trace must stay byte for byte.
"""

import json
import math
import re
from dataclasses import dataclass

_ABSENT = object()
_NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
_SHOWN = 80  # characters of a value shown in a report before it is cut


@dataclass
class TraceDiff:
    """What moved between two traces: nothing (detail is None), or the first change."""

    detail: str | None = None
    lines_moved: int = 0
    lines: int = 0

    @property
    def identical(self):
        return self.detail is None


def _kind(value):
    if value is _ABSENT:
        return "absent"
    if value is None or isinstance(value, (bool, str, list, dict)):
        return type(value).__name__
    return "number"


def _same_scalar(a, b):
    if _kind(a) != _kind(b):
        return False
    if isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b):
        return True
    return a == b


def _child(path, key):
    if isinstance(key, int):
        return f"{path}[{key}]"
    if _NAME.match(key):
        return f"{path}.{key}" if path else key
    return f"{path}[{json.dumps(key)}]"


def first_difference(a, b, path=""):
    """(path, a's value, b's value) at the first place a and b differ, or None."""
    if isinstance(a, dict) and isinstance(b, dict):
        keys = list(a) + [k for k in b if k not in a]
        pairs = ((k, a.get(k, _ABSENT), b.get(k, _ABSENT)) for k in keys)
    elif isinstance(a, list) and isinstance(b, list):
        at = lambda seq, i: seq[i] if i < len(seq) else _ABSENT  # noqa: E731
        pairs = ((i, at(a, i), at(b, i)) for i in range(max(len(a), len(b))))
    else:
        return None if _same_scalar(a, b) else (path or "(the whole line)", a, b)
    for key, x, y in pairs:
        found = first_difference(x, y, _child(path, key))
        if found:
            return found
    return None


def show(value):
    """A value as a report writes it: JSON, cut short, "(absent)" for a missing field."""
    if value is _ABSENT:
        return "(absent)"
    text = json.dumps(value, separators=(",", ":"))
    return text if len(text) <= _SHOWN else text[: _SHOWN - 3] + "..."


def _parse(line, side, number):
    try:
        return json.loads(line), None
    except json.JSONDecodeError as e:
        return None, f"line {number}: the {side} trace is not JSON there ({e.msg})"


def _frame_name(parsed, number):
    frame = parsed.get("frame") if isinstance(parsed, dict) else None
    return f"frame {frame}" if isinstance(frame, int) else f"line {number}"


def _line_difference(ref_line, work_line, number):
    ref, error = _parse(ref_line, "reference", number)
    work, work_error = _parse(work_line, "working", number)
    if error or work_error:
        return error or work_error
    where = _frame_name(ref, number)
    found = first_difference(ref, work)
    if found is None:
        return f"{where}: the same values written differently: {_first_bytes(ref_line, work_line)}"
    path, old, new = found
    return f"{where}: {path}: {show(old)} -> {show(new)}"


def _first_bytes(a, b):
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    start = max(0, at - 20)
    return f"column {at + 1}: ...{a[start:at + 20]!r} -> ...{b[start:at + 20]!r}"


def _length_difference(ref_lines, work_lines):
    n, m = len(ref_lines), len(work_lines)
    if n > m:
        return f"the working trace ends early: {n:,} lines -> {m:,}"
    return f"the working trace goes on: {n:,} lines -> {m:,}"


def compare_traces(ref_text, work_text):
    """The TraceDiff of two traces given as their whole text."""
    ref_lines, work_lines = ref_text.splitlines(), work_text.splitlines()
    result = TraceDiff(lines=max(len(ref_lines), len(work_lines)))
    for number, (a, b) in enumerate(zip(ref_lines, work_lines), start=1):
        if a != b:
            result.lines_moved += 1
            if result.detail is None:
                result.detail = _line_difference(a, b, number)
    if len(ref_lines) != len(work_lines):
        result.lines_moved += abs(len(ref_lines) - len(work_lines))
        if result.detail is None:
            result.detail = _length_difference(ref_lines, work_lines)
    return result


def compare_trace_files(ref_path, work_path):
    with open(ref_path, encoding="utf-8", errors="replace") as a:
        ref = a.read()
    with open(work_path, encoding="utf-8", errors="replace") as b:
        work = b.read()
    return compare_traces(ref, work)
