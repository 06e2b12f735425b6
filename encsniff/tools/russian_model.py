#!/usr/bin/env python3
"""The Russian text model encsniff ships, and the held-out texts it is judged on.

  russian_model.py table > platform/runtime/russian_model_table.cpp
  russian_model.py held-out FILE   # one paragraph a line, for the benchmarks

Training text: the Russian translations of the programs installed on this
machine (/usr/share/locale/ru/LC_MESSAGES/*.mo, read with msgunfmt) and the
Russian manual pages (Debian package manpages-ru, roff requests stripped).
Held-out text comes from another source, the Russian fortunes (Debian package
fortunes-ru), so that no benchmark text was seen in training.

Every character falls into one of the classes below, which encsniff's
`character_class` mirrors; the table holds the cost, in hundredths of a nat,
of each class following each other (add-one smoothing), and of a letter's
case following the case of the character before it.
"""
import glob
import gzip
import math
import re
import subprocess
import sys

LOWER = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
UPPER = LOWER.upper()
SPACE, LATIN, DIGIT, PUNCT, OTHER = 0, 34, 35, 36, 37
CLASSES = 38
TYPOGRAPHIC = "«»—–…№“”„‘’•·"


def char_class(c):
    if c in " \t\n\r\u00a0":
        return SPACE
    at = LOWER.find(c)
    if at < 0:
        at = UPPER.find(c)
    if at >= 0:
        return 1 + at
    if c.isascii():
        if c.isalpha():
            return LATIN
        if c.isdigit():
            return DIGIT
        if 0x21 <= ord(c) <= 0x7E:
            return PUNCT
        return OTHER
    return PUNCT if c in TYPOGRAPHIC else OTHER


def case_of(c):
    """0 not a letter, 1 small, 2 capital."""
    cls = char_class(c)
    if not (1 <= cls <= LATIN):
        return 0
    return 2 if c.isupper() else 1


def mo_texts():
    for path in sorted(glob.glob("/usr/share/locale/ru/LC_MESSAGES/*.mo")):
        po = subprocess.run(["msgunfmt", path], capture_output=True, text=True, errors="replace").stdout
        for block in re.findall(r'msgstr(?:\[\d\])? ((?:".*"\n?)+)', po):
            text = "".join(re.findall(r'"(.*)"', block))
            yield text.replace("\\n", "\n").replace('\\"', '"').replace("\\t", "\t")


ROFF_ESCAPE = re.compile(r"\\(f[BIRP]|f\(..|f\[[^]]*\]|\(..|\[[^]]*\]|s[-+]?\d|[-&e|^~0 ])")


def man_texts():
    for path in sorted(glob.glob("/usr/share/man/ru/man*/*.gz")):
        with gzip.open(path, "rt", errors="replace") as page:
            lines = [ln for ln in page.read().splitlines() if not ln.startswith((".", "'"))]
        yield ROFF_ESCAPE.sub(lambda m: "-" if m.group(1) == "-" else "", "\n".join(lines))


def fortune_paragraphs():
    for path in sorted(glob.glob("/usr/share/games/fortunes/ru/*.u8")):
        with open(path, encoding="utf-8", errors="replace") as f:
            for entry in f.read().split("\n%\n"):
                text = " ".join(entry.split())
                if sum(char_class(c) in range(1, 34) for c in text) >= 20 and "\ufffd" not in text:
                    yield text


def costs(counts, total):
    return [round(-100 * math.log(c / total)) for c in counts]


def table():
    pairs = [[1] * CLASSES for _ in range(CLASSES)]
    cases = [[1, 1] for _ in range(3)]
    characters = 0
    for text in list(mo_texts()) + list(man_texts()):
        before = " "
        for c in text + " ":
            pairs[char_class(before)][char_class(c)] += 1
            if case_of(c):
                cases[case_of(before)][case_of(c) - 1] += 1
            before = c
            characters += 1
    out = sys.stdout
    out.write("// Made by encsniff/tools/russian_model.py from the Russian translations of\n"
              "// the programs on a Debian system and the Russian manual pages\n"
              f"// (manpages-ru), {characters} characters. Do not edit by hand.\n")
    out.write('#include "platform/runtime/russian_model.h"\n\nnamespace text_guess {\n\n// clang-format off\n')
    out.write("const std::array<std::array<std::int16_t, class_count>, class_count> pair_costs = {{\n")
    for row in pairs:
        out.write("    {" + ", ".join(map(str, costs(row, sum(row)))) + "},\n")
    out.write("}};\n\nconst std::array<std::array<std::int16_t, 2>, 3> case_costs = {{\n")
    for row in cases:
        out.write("    {" + ", ".join(map(str, costs(row, sum(row)))) + "},\n")
    out.write("}};\n// clang-format on\n\n}  // namespace text_guess\n")


def held_out(path):
    with open(path, "w", encoding="utf-8") as f:
        for text in fortune_paragraphs():
            f.write(text + "\n")


if __name__ == "__main__":
    if sys.argv[1:2] == ["table"]:
        table()
    elif sys.argv[1:2] == ["held-out"] and len(sys.argv) == 3:
        held_out(sys.argv[2])
    else:
        sys.exit(__doc__)
