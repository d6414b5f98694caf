#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own, or Qt outside the Qt back end.

Each folder is one layer; a layer may include only itself and the layers it is allowed to use
(the README's layout table). Test, benchmark and fuzz folders mirror the layer they exercise and
may also include their own support headers. Also fails when production code (everything but
tests, benchmarks and fuzz targets) includes a file under tests/, and when a file includes another
module's internal/ folder. Includes are resolved first: one written relative to the including
file ("../x/y.h", "y.h") counts as the repository file it names.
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
# Engine module -> the engine modules it uses (engine/CMakeLists.txt declares the same); a module
# may also include what those use in turn. The engine's start-up (engine/unit.*) uses them all.
ENGINE_USES = {
    "locale": [],
    "lists": [],
    "reflect": ["lists", "locale"],
    "strings": ["lists"],
    "extended": ["lists"],
    "component": ["extended", "lists", "locale", "reflect", "strings"],
    "resources": ["component", "strings"],
    "dialogs": ["component"],
    "apply": ["component", "lists", "locale", "reflect"],
    "files": ["component", "extended", "lists"],
    "design": ["component", "extended", "lists", "locale", "reflect"],
    "placement": [],
    "layout_report": [],
    "translate_in_place": ["component", "extended", "files", "layout_report", "lists", "locale",
                           "reflect"],
}


def engine_closure(module: str) -> list[str]:
    """The engine layers module may include: its own and those it uses, directly or not."""
    seen, pending = set(), [module]
    while pending:
        current = pending.pop()
        if current not in seen:
            seen.add(current)
            pending.extend(ENGINE_USES[current])
    return ["engine/" + m for m in sorted(seen)]


ENGINE_BELOW = ALLOWED["engine"]
for _module in ENGINE_USES:
    ALLOWED["engine/" + _module] = ENGINE_BELOW + engine_closure(_module)
ALLOWED["engine"] = ENGINE_BELOW + ["engine/" + m for m in ENGINE_USES]
for _layer, _uses in ALLOWED.items():  # a layer above the engine may use all of its modules
    if "engine" in _uses:
        _uses.extend("engine/" + m for m in ENGINE_USES)
ALL_LAYERS = list(ALLOWED) + ["demo", "tools", "fuzz"]
# Layers that may include everything below the programs (programs themselves included).
EVERYTHING = ALL_LAYERS
QT_ALLOWED = ("platform/qt", "tests/platform/qt", "bench")
QT_ALLOWED_PARTS = ("/manual/",)

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.MULTILINE)
# Qt's class headers (<QWidget>), module folders (<QtCore/...>) and lower-case headers
# (<qwidget.h>, <qglobal.h>), among includes that name no file of the repository.
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*/|q\w+\.h$)")
# Folders whose files are not part of the programs the project ships.
NOT_PRODUCTION = ("tests/", "bench/", "fuzz/")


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
        if own.startswith("engine/"):  # a module's tests run it inside the whole engine
            own = "engine"
        return (own, ALLOWED[own] + ["fuzz"])
    own = layer_of(path)
    if own is None:
        return None
    if own in ("demo", "tools", "fuzz"):
        return (own, EVERYTHING)
    return (own, ALLOWED[own])


def resolve(rel: str, target: str) -> str:
    """The repository path an include names: relative to the including file when such a file
    exists there, else as written (a path from the repository root, or a system header)."""
    if not target.startswith(("/", "<")):
        beside = (ROOT / rel).parent / target
        if beside.is_file():
            resolved = beside.resolve()
            try:
                return resolved.relative_to(ROOT).as_posix()
            except ValueError:
                return target
    return target


def module_of_internal(path: str) -> str | None:
    """The module folder that owns an internal/ path ("engine/strings" for
    "engine/strings/internal/x.h"), or None when path lies in no internal/ folder."""
    parts = path.split("/")
    if "internal" not in parts[:-1]:
        return None
    return "/".join(parts[: parts.index("internal")])


def internal_reachable(rel: str, owner: str) -> bool:
    """Whether file rel may include owner's internal/ folder: files of the module itself and its
    tests (tests/<module>/...)."""
    return rel.startswith(owner + "/") or rel.startswith("tests/" + owner + "/")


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
            target = resolve(rel, match.group(1))
            line = text.count("\n", 0, match.start()) + 1
            in_repository = (ROOT / target).is_file()
            if not in_repository and QT_HEADER.match(target):
                if not rel.startswith(QT_ALLOWED) and not any(p in rel for p in QT_ALLOWED_PARTS):
                    failures.append(f"{rel}:{line}: Qt header <{target}> outside the Qt back end")
                continue
            if target.startswith("tests/"):
                if not rel.startswith(NOT_PRODUCTION):
                    failures.append(f"{rel}:{line}: production code includes {target}")
                continue
            owner = module_of_internal(target)
            if owner is not None and not internal_reachable(rel, owner):
                failures.append(f"{rel}:{line}: includes {target}, internal to {owner}")
                continue
            target_layer = layer_of(target)
            if target_layer is None or target_layer == own:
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
