"""Reads the signature tables (*/*.ops), the only place where an operator is written down.

A table starts with "# <title>" and has one row for each operator:

  index     the number by which the core knows the operator
  operator  its name
  forms     both: T_<operator> and <operator>; tuple: T_<operator> only;
            single: no control parameters, one function under both names
  road      frame: an instance of its own for each call; fast: a record lent by the core
  early     what becomes of the caller's output tuples when the call fails before they are bound:
            keep (left as handed in) or empty (put into the empty state)
  objects   the numbers of input and output objects, as in 1/1
  in, out   the control parameters: for both, a letter each (l integer, d real, s string);
            for tuple, their number; - for none
"""

import re
from dataclasses import dataclass
from pathlib import Path

MAX_OBJECTS = 9  # the slots of ZprocRecord
MAX_CONTROLS = 20
PUBLISHED_OPERATORS = 2134  # more may follow, but none of these may go


class TableError(Exception):
    def __init__(self, where, problem):
        super().__init__(f"{where}: error: {problem}")


@dataclass(frozen=True)
class Function:
    """A C function. Its control parameters are letters as in the tables, or t for a tuple."""

    name: str
    inputs: str
    outputs: str
    alias: str = ""

    @property
    def names(self):
        return [self.name, self.alias] if self.alias else [self.name]


@dataclass(frozen=True)
class Operator:
    where: str
    index: int
    name: str
    forms: str
    road: str
    early: str
    in_objects: int
    out_objects: int
    inputs: str
    outputs: str

    @property
    def functions(self):
        if self.forms == "single":
            return [Function(self.name, "", "", alias=f"T_{self.name}")]
        functions = [Function(f"T_{self.name}", "t" * len(self.inputs), "t" * len(self.outputs))]
        if self.forms == "both":
            functions.append(Function(self.name, self.inputs, self.outputs))
        return functions


@dataclass(frozen=True)
class Table:
    path: Path
    title: str
    operators: list


COLUMNS = {
    "index": r"[0-9]+",
    "operator": r"[a-z][a-z0-9_]*",
    "forms": r"both|tuple|single",
    "road": r"frame|fast",
    "early": r"keep|empty",
    "objects": r"[0-9]+/[0-9]+",
    "in": r"\S+",
    "out": r"\S+",
}
CONTROLS = {"both": r"-|[lds]+", "tuple": r"-|[1-9][0-9]?", "single": r"-"}


def parse_controls(where, cell, forms):
    if not re.fullmatch(CONTROLS[forms], cell):
        raise TableError(where, f"control parameters '{cell}' do not fit the forms '{forms}'")
    kinds = "t" * int(cell) if cell.isdigit() else cell.strip("-")
    if len(kinds) > MAX_CONTROLS:
        raise TableError(where, f"more than {MAX_CONTROLS} control parameters")
    return kinds


def parse_row(where, cells):
    if len(cells) != len(COLUMNS):
        raise TableError(where, f"expected the columns {' '.join(COLUMNS)}")
    for (column, pattern), cell in zip(COLUMNS.items(), cells):
        if not re.fullmatch(pattern, cell):
            raise TableError(where, f"'{cell}' is not valid in the column '{column}'")

    index, name, forms, road, early, objects = cells[:6]
    objects = [int(count) for count in objects.split("/")]
    controls = [parse_controls(where, cell, forms) for cell in cells[6:]]
    if max(objects) > MAX_OBJECTS:
        raise TableError(where, f"more than {MAX_OBJECTS} objects")
    if forms != "single" and not any(controls):
        raise TableError(where, "an operator without control parameters has the forms 'single'")
    if road == "fast" and (any(objects) or early != "keep"):
        raise TableError(where, "the fast road takes no objects, and 'keep' in the column 'early'")
    return Operator(where, int(index), name, forms, road, early, *objects, *controls)


def read_table(path):
    lines = path.read_text(encoding="utf-8").splitlines()
    if not lines or not lines[0].startswith("# "):
        raise TableError(f"{path}:1", "a table starts with '# <title>'")
    operators = [
        parse_row(f"{path}:{number}", cells)
        for number, line in enumerate(lines, 1)
        if (cells := line.partition("#")[0].split())
    ]
    return Table(path, lines[0][2:], operators)


def by_index(tables):
    return sorted((op for table in tables for op in table.operators), key=lambda op: op.index)


def check_unique(what, entries):
    """Takes (key, where) pairs."""
    seen = {}
    for key, where in entries:
        if key in seen:
            raise TableError(where, f"the {what} {key} is already used at {seen[key]}")
        seen[key] = where


def read_tables(directory):
    """All tables below the directory, checked one by one and as a whole."""
    tables = [read_table(path) for path in sorted(Path(directory).glob("*/*.ops"))]
    operators = by_index(tables)
    check_unique("topic", ((table.path.stem, f"{table.path}:1") for table in tables))
    check_unique("index", ((op.index, op.where) for op in operators))
    check_unique("name", ((op.name, op.where) for op in operators))
    for index, op in enumerate(operators):
        if op.index != index:
            raise TableError(op.where, f"the index {index} is missing before this row")
    if len(operators) < PUBLISHED_OPERATORS:
        where = operators[-1].where if operators else directory
        raise TableError(where, f"the index {len(operators)} is missing after this row")
    return tables
