#!/usr/bin/env python3
# Writes reformatter/core/letter_cases_table.cpp: the ranges of small and
# capital letters from the Unicode character data Python carries (small:
# category Ll; capital: Lu and Lt). Run it again when that data is newer,
# and lay the table out as the rest of the tree is:
#   scripts/letter_cases.py > reformatter/core/letter_cases_table.cpp
#   clang-format-19 -i reformatter/core/letter_cases_table.cpp
import sys
import unicodedata


def kind(c):
    category = unicodedata.category(c)
    return "small" if category == "Ll" else "capital" if category in ("Lu", "Lt") else None


ranges = []
for cp in range(0x110000):
    k = kind(chr(cp))
    if k is None:
        continue
    if ranges and ranges[-1][1] == cp - 1 and ranges[-1][2] == k:
        ranges[-1][1] = cp
    else:
        ranges.append([cp, cp, k])

out = sys.stdout
out.write("// Made by scripts/letter_cases.py from the Unicode %s character data.\n"
          % unicodedata.unidata_version)
out.write('#include "reformatter/core/internal/letter_cases.h"\n\n')
out.write("namespace reformatter {\n\n")
out.write("const std::array<letter_range, %d> letter_ranges = {{\n" % len(ranges))
for first, last, k in ranges:
    out.write("    {0x%X, 0x%X, letter_case::%s},\n" % (first, last, k))
out.write("}};\n\n}  // namespace reformatter\n")
