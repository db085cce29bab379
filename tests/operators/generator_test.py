"""A faulty table stops the generator, with the file and line of the fault."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TABLES = ROOT / "interfaces/C/operators"
OBJECTS = "regions_text_measuring/objects.ops"
LAST = "codes_classifiers_acquisition/assorted_learning.ops"

# What takes the place of line 4 of OBJECTS, which holds operator 573, and what must be said.
FAULTY_ROWS = [
    ("573 obj_diff single frame keep 2/1 -", "expected the columns"),
    ("573 Obj-diff single frame keep 2/1 - -", "column 'operator'"),
    ("573 obj_diff simple frame keep 2/1 - -", "column 'forms'"),
    ("573 obj_diff both frame keep 2/1 lx -", "do not fit"),
    ("573 obj_diff tuple frame keep 2/1 ld -", "do not fit"),
    ("573 obj_diff single frame keep 2/1 1 -", "do not fit"),
    ("573 obj_diff both frame keep 2/1 - -", "has the forms 'single'"),
    ("573 obj_diff single fast keep 2/1 - -", "takes no objects"),
    ("573 obj_diff single frame keep 2/10 - -", "more than 9 objects"),
    ("573 obj_diff tuple frame keep 2/1 21 -", "more than 20 control"),
    ("3 obj_diff single frame keep 2/1 - -", "index 3 is already used"),
    ("573 threshold single frame keep 2/1 - -", "name threshold is already used"),
    ("573 num_tuple single frame keep 2/1 - -", "name num_tuple is already used"),
    ("# gone", "index 573 is missing"),
]


class GeneratorTest(unittest.TestCase):
    def generate(self, table, line, replacement):
        with tempfile.TemporaryDirectory() as folder:
            path = shutil.copytree(TABLES, Path(folder, "tables")) / table
            lines = path.read_text().splitlines()
            lines[line] = replacement
            path.write_text("\n".join(lines))
            arguments = [TABLES / "generate.py", path.parents[1], ROOT / "include/zorvecc", folder]
            run = subprocess.run([sys.executable, "-B", *arguments], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        return run.stderr

    def test_faulty_rows(self):
        for row, complaint in FAULTY_ROWS:
            with self.subTest(row):
                line = 5 if row.startswith("#") else 4
                self.assertRegex(self.generate(OBJECTS, 3, row), f"ops:{line}: error: .*{complaint}")

    def test_the_last_operator_is_missed_too(self):
        self.assertRegex(self.generate(LAST, -1, ""), r"ops:\d+: error: the index 2133 is missing")


if __name__ == "__main__":
    unittest.main()
