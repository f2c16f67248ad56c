#!/usr/bin/env python3
"""Checks the shipped TRNL.FLT as a file, without loading it.

  imports MODULE TABLE   its import table, DLL by DLL and decorated name by decorated name,
                         equals TABLE; a difference is printed with the names demangled
  instructions MODULE    its code uses plain i686 instructions only: no MMX, SSE, SSE2 or SSE3
                         instruction or register, and no fldcw (the x87 control-word switch
                         that compilers put around float-to-integer conversions)
  size MODULE LIMIT      the file is at most LIMIT bytes
  traps MODULE yes|no    the code has, or has not, the traps of undefined behaviour (ud1 or
                         ud2): the trapped build must carry its checks, the shipped none
  folders MODULE DIR...  the file names none of the folders, in any spelling a build could
                         leave: with / or \, as Wine's Z: path, in 8-bit or UTF-16 text, in
                         any case

The LLVM tools are found on the path, or named by READOBJ, OBJDUMP and UNDNAME."""

import os
import re
import subprocess
import sys

READOBJ = os.environ.get("READOBJ", "llvm-readobj-16")
OBJDUMP = os.environ.get("OBJDUMP", "llvm-objdump-16")
UNDNAME = os.environ.get("UNDNAME", "llvm-undname-16")


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed: {result.stderr.strip()}")
    return result.stdout


def imported(module):
    """{dll in lower case: (dll as named, set of names)} from the import table."""
    table = {}
    dll = None
    for line in run([READOBJ, "--coff-imports", module]).splitlines():
        line = line.strip()
        if line.startswith("Name: "):
            name = line[len("Name: "):]
            dll = table.setdefault(name.lower(), (name, set()))
        elif line.startswith("Symbol: ") and dll is not None:
            symbol, _, hint = line[len("Symbol: "):].rpartition(" (")
            # An import by ordinal has no name.
            dll[1].add(symbol if symbol else "#" + hint.rstrip(")"))
        elif line == "}":
            dll = None
    return table


def listed(path):
    """The same form from a table file: a DLL at the start of a line, its names indented."""
    table = {}
    dll = None
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            text = line.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            if not text[0].isspace():
                dll = table.setdefault(text.strip().lower(), (text.strip(), set()))
            elif dll is None:
                sys.exit(f"{path}:{number}: a name before any DLL")
            else:
                dll[1].add(text.strip())
    return table


def demangled(name):
    if not name.startswith("?"):
        return name
    # The tool echoes the name, then gives the declaration.
    lines = [line.strip() for line in run([UNDNAME, name]).splitlines() if line.strip()]
    return f"{name}  =  {lines[-1]}" if len(lines) > 1 else name


def check_imports(module, table_path):
    actual = imported(module)
    expected = listed(table_path)
    differences = []
    for key in sorted(set(actual) | set(expected)):
        name = (actual.get(key) or expected.get(key))[0]
        have = actual.get(key, (name, set()))[1]
        want = expected.get(key, (name, set()))[1]
        if key not in actual:
            differences.append(f"{name}: listed, but not imported")
        elif key not in expected:
            differences.append(f"{name}: imported, but not listed")
        for symbol in sorted(have - want):
            differences.append(f"{name}: imports  {demangled(symbol)}")
        for symbol in sorted(want - have):
            differences.append(f"{name}: lacks    {demangled(symbol)}")
    if differences:
        print(f"{module}: the import table differs from {table_path}")
        print("\n".join(differences))
        return 1
    count = sum(len(symbols) for _, symbols in actual.values())
    print(f"{module}: {count} imports from {len(actual)} DLLs, as listed")
    return 0


# Registers of MMX, SSE and later extensions, and instructions beyond i686 that name none.
FORBIDDEN_REGISTER = re.compile(r"%(?:[xyz]mm\d+|mm[0-7]|k[0-7])\b")
FORBIDDEN_MNEMONIC = re.compile(
    r"^(?:cvt\w*|fisttp\w*|fldcw|ldmxcsr|stmxcsr|[lms]fence|clflush\w*|movnt\w*|"
    r"prefetch\w*|emms|femms|maskmov\w*)$")


def check_instructions(module):
    function = "?"
    offending = []
    count = 0
    for line in run([OBJDUMP, "-d", "--no-show-raw-insn", module]).splitlines():
        label = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if label:
            function = label.group(1)
            continue
        fields = line.split("\t")
        if len(fields) < 2 or not fields[0].strip().endswith(":"):
            continue
        count += 1
        mnemonic = fields[1].strip()
        operands = fields[2] if len(fields) > 2 else ""
        if FORBIDDEN_MNEMONIC.match(mnemonic) or FORBIDDEN_REGISTER.search(operands):
            offending.append(f"  {fields[0].strip()} {mnemonic} {operands.strip()}  in {function}")
    if count == 0:
        print(f"{module}: no instructions found")
        return 1
    if offending:
        print(f"{module}: {len(offending)} instructions beyond plain i686:")
        print("\n".join(offending[:50]))
        return 1
    print(f"{module}: {count} instructions, all plain i686")
    return 0


def check_size(module, limit):
    size = os.path.getsize(module)
    if size > limit:
        print(f"{module}: {size} bytes, more than {limit}")
        return 1
    print(f"{module}: {size} bytes, within {limit}")
    return 0


def check_traps(module, wanted):
    traps = 0
    for line in run([OBJDUMP, "-d", "--no-show-raw-insn", module]).splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and fields[0].strip().endswith(":") and fields[1].strip() in (
                "ud1", "ud1l", "ud2"):
            traps += 1
    if (traps > 0) != (wanted == "yes"):
        print(f"{module}: {traps} traps of undefined behaviour, expected "
              f"{'some' if wanted == 'yes' else 'none'}")
        return 1
    print(f"{module}: {traps} traps of undefined behaviour, as expected")
    return 0


def spellings(folder):
    """The ways a compiler, a resource compiler or Wine can write a folder's name."""
    names = set()
    for path in (os.path.abspath(folder), os.path.realpath(folder)):
        windows = path.replace("/", "\\")
        # Wine's Z: spellings contain the two before them: listed, a report names the one found.
        names.update((path, windows, "Z:" + windows, "Z:" + path))
    return sorted(names)


def check_folders(module, folders):
    with open(module, "rb") as file:
        # Case-blind for ASCII letters, in UTF-16 as well: bytes.lower() maps only A to Z.
        content = file.read().lower()
    found = []
    for folder in folders:
        for name in spellings(folder):
            for encoding in ("utf-8", "utf-16-le"):
                at = content.find(name.lower().encode(encoding))
                if at >= 0:
                    found.append(f"  {name} ({encoding}) at offset 0x{at:x}")
    if found:
        print(f"{module}: names a folder it was built from:")
        print("\n".join(found))
        return 1
    print(f"{module}: names none of {', '.join(folders)}")
    return 0


def main(arguments):
    checks = {
        "imports": (2, lambda a: check_imports(a[0], a[1])),
        "instructions": (1, lambda a: check_instructions(a[0])),
        "size": (2, lambda a: check_size(a[0], int(a[1]))),
        "traps": (2, lambda a: check_traps(a[0], a[1])),
        "folders": (None, lambda a: check_folders(a[0], a[1:])),
    }
    if not arguments or arguments[0] not in checks:
        sys.exit(__doc__)
    count = checks[arguments[0]][0]
    if len(arguments) - 1 != count and (count is not None or len(arguments) < 3):
        sys.exit(__doc__)
    if not os.path.isfile(arguments[1]):
        sys.exit(f"{arguments[1]}: no such file; build the trnl target first")
    return checks[arguments[0]][1](arguments[1:])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
