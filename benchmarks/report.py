"""Runs a benchmark under callgrind, and prints how each subject's two variants compare.

Usage: report.py PROGRAM LIMIT

Fails if a second variant takes more than LIMIT times the first one's instructions per unit.
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path


def measure(program):
    """{subject: [(variant, instructions per unit)]}, in the order of the run."""
    results = {}
    with tempfile.TemporaryDirectory() as folder:
        options = ["--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={folder}/dump"]
        run = subprocess.run(["valgrind", *options, program], capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(run.stderr)
        for dump in sorted(Path(folder).glob("dump.*"), key=lambda path: int(path.suffix[1:])):
            text = dump.read_text()
            subject, variant, units = re.search(r"Client Request: (.*)", text)[1].split()
            instructions = int(re.search(r"^totals: (\d+)", text, re.MULTILINE)[1])
            results.setdefault(subject, []).append((variant, instructions / int(units)))
    return results


def main(program, limit):
    ratios = []
    for subject, ((first, base), (second, cost)) in measure(program).items():
        ratios.append(cost / base)
        print(f"{subject:12} {first:>9} {base:7.1f} {second:>10} {cost:7.1f}  ratio {ratios[-1]:.2f}")
    if not ratios or max(ratios) > float(limit):
        sys.exit(f"{program}: expected ratios of at most {limit}")


if __name__ == "__main__":
    main(*sys.argv[1:])
