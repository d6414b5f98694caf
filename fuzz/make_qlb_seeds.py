#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_qlb_file to fuzz/corpus/qlb/.

Valid seeds hold the demo window's translation data (taken from the engine tests' copy of the
demo form) in a language component block keyed by the window class; seeds named bad_* are files
that lie about their layout and must be refused.
"""
import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "fuzz" / "corpus" / "qlb"
SIGNATURE = b"QLB file: TqlLang binary translation data\0"

VA_LIST, VA_INT8, VA_STRING, VA_FALSE, VA_TRUE, VA_BINARY = 1, 2, 6, 8, 9, 10


def short(text: bytes) -> bytes:
    return bytes([len(text)]) + text


def prop(name: str, value: bytes) -> bytes:
    return short(name.encode()) + value


def demo_translation_data() -> bytes:
    form = (ROOT / "tests" / "engine" / "forms" / "demo_window.form").read_text()
    hex_text = re.search(r"TranslationData = \{([0-9A-F\s]*)\}", form).group(1)
    return bytes.fromhex("".join(hex_text.split()))


def block(data: bytes, names=(b"English", b"German"), utf8=False) -> bytes:
    body = short(b"TqlLang") + short(b"qlLang1")
    body += prop("NumOfLanguages", bytes([VA_INT8, len(names)]))
    body += prop("LangDelim", bytes([VA_INT8, 1]))
    body += prop("LangNames.Strings",
                 bytes([VA_LIST]) + b"".join(bytes([VA_STRING]) + short(n) for n in names) + b"\0")
    body += prop("IsUTF8", bytes([VA_TRUE if utf8 else VA_FALSE]))
    body += prop("TranslationData", bytes([VA_BINARY]) + struct.pack("<I", len(data)) + data)
    return b"TPF0" + body + b"\0\0"


def qlb(windows, fixed=b"") -> bytes:
    head = SIGNATURE + struct.pack("<HH", len(windows), len(fixed)) + fixed
    offset = len(head) + sum(2 + len(name) + 4 for name, _ in windows)
    directory, blocks = b"", b""
    for name, data in windows:
        directory += struct.pack("<H", len(name)) + name + struct.pack("<I", offset + len(blocks))
        blocks += data
    return head + directory + blocks


def main() -> None:
    OUT.mkdir(parents=True, exist_ok=True)
    data = demo_translation_data()
    other = b"stCaptions\r\nTForm2\x01Second\x01Zweites\x01\r\n"
    two = qlb([(b"TForm2", block(other)), (b"TForm1", block(data))], b"German\r\nEnglish")
    seeds = {
        "two_windows.qlb": two,
        "lower_case_class.qlb": qlb([(b"tform1", block(data))]),
        "utf8_three_languages.qlb": qlb([(b"TForm1", block(
            "stStrings\r\nIDS_1\x01Confirm\x01Bestätigen\x01Подтвердить\x01\r\n".encode(),
            (b"English", b"German", b"Russian"), utf8=True))]),
        "bad_short.qlb": SIGNATURE[:20],
        "bad_block_cut_short.qlb": two[:-len(block(data)) // 2],
        "bad_offset_past_end.qlb": two[:-len(block(data))],
        "bad_directory_past_end.qlb": two[:len(SIGNATURE) + 4 + 15 + 5],
        "bad_block_not_stream.qlb": qlb([(b"TForm1", b"TPX0" + block(data)[4:])]),
    }
    for name, content in seeds.items():
        (OUT / name).write_bytes(content)
        print(f"wrote {OUT / name} ({len(content)} bytes)")


if __name__ == "__main__":
    main()
