#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own, or Qt outside the Qt back end.

Each folder is one layer; a layer may include only itself and the layers it is allowed to use
(the README's layout table). Test, benchmark and fuzz folders mirror the layer they exercise and
may also include their own support headers.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Layer -> the layers it may include (besides itself).
PLATFORM_CORE = ["platform/rtl", "platform/classes", "platform/typinfo", "platform/streaming",
                 "platform/graphics", "platform/controls"]
ALLOWED = {
    "platform/rtl": [],
    "platform/classes": ["platform/rtl"],
    "platform/typinfo": ["platform/rtl", "platform/classes"],
    "platform/streaming": PLATFORM_CORE[:3],
    "platform/graphics": PLATFORM_CORE[:4],
    "platform/controls": PLATFORM_CORE[:5],
    "platform/qt": PLATFORM_CORE,
    "platform/registry": ["platform/rtl", "platform/classes"],
    "ini": PLATFORM_CORE,
    "engine": PLATFORM_CORE + ["platform/registry", "ini"],
    "combo": PLATFORM_CORE + ["platform/registry", "ini", "engine"],
}
ALL_LAYERS = list(ALLOWED) + ["demo", "tools", "fuzz"]
# Layers that may include everything below the programs (programs themselves included).
EVERYTHING = ALL_LAYERS
QT_ALLOWED = ("platform/qt", "tests/platform/qt", "bench")
QT_ALLOWED_PARTS = ("/manual/",)

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*/|qt\w*\.h)")


def layer_of(path: str) -> str | None:
    """The layer a repository path belongs to (longest folder prefix), or None."""
    best = None
    for layer in ALL_LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def allowed_for(path: str) -> tuple[str, list[str]] | None:
    """The layer whose rules apply to a file and the layers it may include."""
    if "/manual/" in path:  # hand-run programs that show windows
        return ("manual", EVERYTHING)
    if path.startswith("bench/"):  # benchmark programs run the engine beside its peers
        return ("bench", EVERYTHING)
    if path.startswith("tests/"):
        own = layer_of(path.split("/", 1)[1])
        if own is None:  # test mains and shared support
            return ("tests", EVERYTHING)
        if own in ("demo", "tools", "fuzz"):
            return (own, EVERYTHING)
        return (own, ALLOWED[own] + ["fuzz"])
    own = layer_of(path)
    if own is None:
        return None
    if own in ("demo", "tools", "fuzz"):
        return (own, EVERYTHING)
    return (own, ALLOWED[own])


def main() -> int:
    failures = []
    for file in sorted(ROOT.rglob("*")):
        if file.suffix not in (".cpp", ".h") or "build" in file.relative_to(ROOT).parts[:1]:
            continue
        rel = file.relative_to(ROOT).as_posix()
        if rel.startswith("build/") or rel.startswith("."):
            continue
        rules = allowed_for(rel)
        if rules is None:
            continue
        own, allowed = rules
        text = file.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            if QT_HEADER.match(target):
                if not rel.startswith(QT_ALLOWED) and not any(p in rel for p in QT_ALLOWED_PARTS):
                    failures.append(f"{rel}:{line}: Qt header <{target}> outside the Qt back end")
                continue
            target_layer = layer_of(target)
            if target_layer is None or target_layer == own:
                continue
            if target.startswith("tests/"):
                continue
            if target_layer not in allowed:
                failures.append(f"{rel}:{line}: {own} includes {target} of layer {target_layer}")
    for failure in failures:
        print(failure)
    if failures:
        print(f"{len(failures)} include(s) break the layering")
        return 1
    print("layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
