"""The built library exports what the public headers declare, and imports only what it may.

Usage: exports_test.py LIBRARY CORE OBJDUMP C_COMPILER INCLUDE_DIR...
"""

import re
import subprocess
import sys
import unittest

LIBRARY, CORE, OBJDUMP, COMPILER, *INCLUDE_DIRS = sys.argv[1:]
WINDOWS = LIBRARY.endswith(".dll")


def output(*command, stdin=""):
    return subprocess.run(command, input=stdin, capture_output=True, text=True, check=True).stdout


def declared():
    """The functions that a C compiler sees in our headers."""
    includes = [f"-I{folder}" for folder in INCLUDE_DIRS]
    source = output(COMPILER, "-E", "-xc", *includes, "-", stdin="#include <zorvecc.h>\n")
    sections = re.split(r'^# \d+ "(.*)".*$', source, flags=re.MULTILINE)[1:]
    ours = "".join(
        text
        for path, text in zip(sections[::2], sections[1::2])
        if path.startswith(tuple(INCLUDE_DIRS))
    )
    return set(re.findall(r"(\w+)\([^()]*\);", re.sub(r"typedef[^;]*;", "", ours)))


def exported():
    if WINDOWS:
        table = output(OBJDUMP, "-p", LIBRARY).partition("[Ordinal/Name Pointer] Table")[2]
        return {line.split()[-1] for line in table.strip().partition("\n\n")[0].splitlines()}
    symbols = re.findall(r"^[0-9a-f]{16} .*", output(OBJDUMP, "-T", LIBRARY), re.MULTILINE)
    return {line.split()[-1] for line in symbols if "*UND*" not in line}


def needed(library):
    return set(re.findall(r"(?:NEEDED|DLL Name:) +(\S+)", output(OBJDUMP, "-p", library)))


class ExportsTest(unittest.TestCase):
    def test_exports_are_the_declared_functions(self):
        self.assertEqual(exported(), declared())
        self.assertEqual(len(exported()), 3853)

    def test_needs_only_the_core_and_the_c_runtime(self):
        if WINDOWS:
            self.assertEqual(needed(LIBRARY), {"zorvec.dll", "msvcrt.dll", "KERNEL32.dll"})
            self.assertEqual(needed(CORE), {"msvcrt.dll", "KERNEL32.dll"})
        else:
            self.assertEqual(needed(LIBRARY) - {"libm.so.6"}, {"libzorvec.so", "libc.so.6"})
            self.assertRegex(output(OBJDUMP, "-p", LIBRARY), r"SONAME +libzorvecc\.so\.\d+\n")

    def test_has_no_static_constructors(self):
        self.assertNotIn("_GLOBAL__sub_I", output(OBJDUMP, "-t", LIBRARY))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
