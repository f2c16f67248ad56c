#!/usr/bin/env python3
"""Prints the line and branch coverage of the fuzzed folders from llvm-cov's summary (JSON)
and names the lines no input reached, from llvm-cov's annotated sources (text).

usage: CoverageTable.py ROOT SUMMARY.json SHOW.txt
"""
import json
import re
import sys

# The code the fuzz targets hold to the rules, by folder; files relative to the checkout.
FOLDERS = [
    ("filter/", lambda f: f.startswith("filter/")),
    ("dialogs/ routines", lambda f: f in ("dialogs/ColorToRGB.cpp", "dialogs/ObjectPicker.cpp",
                                          "dialogs/SizeFromText.cpp")),
    ("scene reader", lambda f: f in ("standin/program/SceneText.cpp",
                                     "standin/program/JsonKeyCheck.cpp",
                                     "standin/program/SceneTextEdit.cpp",
                                     "standin/program/SettingsHex.cpp",
                                     "standin/library/src/QuotedText.cpp")),
]


def folder_of(name):
    for folder, holds in FOLDERS:
        if holds(name):
            return folder
    return None


def uncovered_lines(show_path, root):
    """File -> the numbers of its lines whose count is 0."""
    lines = {}
    current = None
    with open(show_path, encoding="utf-8", errors="replace") as show:
        for text in show:
            if text.startswith(root + "/") and text.rstrip().endswith(":"):
                current = text.rstrip()[len(root) + 1:-1]
                continue
            match = re.match(r"^\s*(\d+)\|\s*0\|", text)
            if current is not None and match and folder_of(current) is not None:
                lines.setdefault(current, []).append(int(match.group(1)))
    return lines


def main():
    root, summary_path, show_path = sys.argv[1:4]
    with open(summary_path, encoding="utf-8") as summary:
        files = json.load(summary)["data"][0]["files"]
    totals = {folder: [0, 0, 0, 0] for folder, _ in FOLDERS}
    for entry in files:
        name = entry["filename"][len(root) + 1:] if entry["filename"].startswith(root) else ""
        folder = folder_of(name)
        if folder is None:
            continue
        lines = entry["summary"]["lines"]
        branches = entry["summary"]["branches"]
        total = totals[folder]
        total[0] += lines["covered"]
        total[1] += lines["count"]
        total[2] += branches["covered"]
        total[3] += branches["count"]
    print("| folder | lines | line coverage | branches | branch coverage |")
    print("|---|---:|---:|---:|---:|")
    for folder, _ in FOLDERS:
        lines_hit, lines, branches_hit, branches = totals[folder]
        line_share = 100.0 * lines_hit / lines if lines else 0.0
        branch_share = 100.0 * branches_hit / branches if branches else 0.0
        print(f"| {folder} | {lines_hit} of {lines} | {line_share:.1f} % "
              f"| {branches_hit} of {branches} | {branch_share:.1f} % |")
    missed = uncovered_lines(show_path, root)
    for name in sorted(missed):
        print(f"not covered: {name} lines {', '.join(str(n) for n in missed[name])}")


if __name__ == "__main__":
    main()
