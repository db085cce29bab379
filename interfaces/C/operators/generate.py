"""Turns the signature tables into prototypes, wrappers, export lists and the stand-in's catalogue.

Usage: generate.py TABLES_DIR PUBLIC_HEADERS_DIR OUTPUT_DIR

It emits no logic: what a wrapper does is in wrapper.h.
"""

import re
import sys
from pathlib import Path
from typing import NamedTuple

from tables import TableError, by_index, read_tables

NOTICE = "Generated from the signature tables; do not edit."
LINE_WIDTH = 100

INPUT_TYPES = {"l": "Zlong", "d": "double", "s": "const char*", "t": "Ztuple"}
OUTPUT_TYPES = {"l": "Zlong*", "d": "double*", "s": "char*", "t": "Ztuple*"}

OPERATORS_GUIDE = f"""\
/* The operators, by topic. {NOTICE}
 *
 * T_<operator> takes its control parameters as tuples, <operator> as single values. Arguments come
 * in the order input objects (in_obj), output objects (out_obj), control inputs (in), control
 * outputs (out). Inputs are borrowed; outputs are the caller's to release.
 *
 * An output tuple is emptied without being released. A string output is copied whole into a buffer
 * whose size is not passed. NULL discards a control output, but is an error for an output object.
 */
"""


class Parameter(NamedTuple):
    type: str
    name: str
    argument: str  # how the wrapper hands it to its template

    @property
    def is_output(self):
        return self.name.startswith("out")


def parameters(op, function):
    for n in range(1, op.in_objects + 1):
        yield Parameter("Zobject", f"in_obj{n}", f"InObject{{in_obj{n}}}")
    for n in range(1, op.out_objects + 1):
        yield Parameter("Zobject*", f"out_obj{n}", f"OutObject{{out_obj{n}}}")
    for n, kind in enumerate(function.inputs, 1):
        yield Parameter(INPUT_TYPES[kind], f"in{n}", f"&in{n}" if kind == "t" else f"in{n}")
    for n, kind in enumerate(function.outputs, 1):
        yield Parameter(OUTPUT_TYPES[kind], f"out{n}", f"out{n}")


def call_syntax(head, items, tail):
    """head(item, item)tail, broken into lines."""
    pieces = [f"{item}," for item in items[:-1]] + [f"{items[-1]}){tail}"]
    lines = [f"{head}({pieces[0]}"]
    for piece in pieces[1:]:
        if len(lines[-1]) + len(piece) < LINE_WIDTH:
            lines[-1] += f" {piece}"
        else:
            lines.append(f"      {piece}")
    return "\n".join(lines) + "\n"


def signature(op, function, head, tail):
    declarations = [f"{p.type} {p.name}" for p in parameters(op, function)]
    return call_syntax(head, declarations or ["void"], tail)


def guarded(guard, text):
    return f"#ifndef {guard}\n#define {guard}\n\n{text}\n#endif\n"


def topic_header(table):
    text = "".join(f'#include "zorvecc/{name}.h"\n' for name in ("api", "status", "types"))
    for op in table.operators:
        text += f"\n/* {op.name}: operator {op.index} */\n"
        for function in op.functions:
            for name in function.names:
                text += signature(op, function, f"ZORVECC_API Zerror {name}", ";")
    guard = f"ZORVECC_OPERATORS_{table.path.stem.upper()}_H"
    return f"/* {table.title}.\n * {NOTICE} */\n" + guarded(guard, text)


def operators_header(tables):
    includes = sorted(f'#include "operators/{table.path.stem}.h"\n' for table in tables)
    return OPERATORS_GUIDE + guarded("ZORVECC_OPERATORS_H", "".join(includes))


def wrapper(op, function):
    template = f"FramedCall<Early::{op.early}>" if op.road == "frame" else "FastCall"
    inputs = [p.argument for p in parameters(op, function) if not p.is_output]
    outputs = [p.argument for p in parameters(op, function) if p.is_output]
    text = signature(op, function, f"Zerror {function.name}", " {")
    text += call_syntax(f"  return {template}", [str(op.index)] + inputs, "")
    text += call_syntax("      .run", outputs or [""], ";") + "}\n"
    if function.alias:
        text += f"ZORVECC_ALIAS({function.alias}, {function.name});\n"
    return text


def topic_source(table):
    head = f"""\
// {NOTICE}
#include "zorvecc/operators/{table.path.stem}.h"

#include "operators/wrapper.h"

using namespace zorvecc;
"""
    return "\n".join([head] + [wrapper(op, f) for op in table.operators for f in op.functions])


def catalogue(operators):
    return f"// {NOTICE}\n" + "".join(
        f'{{"{op.name}", {op.in_objects}, {op.out_objects}, {len(op.inputs)}, {len(op.outputs)}}},\n'
        for op in operators
    )


def exported_names(operators, headers_dir):
    """The operators' names, and those that the hand-written headers declare."""
    headers = "".join(path.read_text(encoding="utf-8") for path in Path(headers_dir).glob("*.h"))
    names = set(re.findall(r"^ZORVECC_API [^(]*?(\w+)\(", headers, re.MULTILINE))
    for op in operators:
        for name in (name for function in op.functions for name in function.names):
            if name in names:
                raise TableError(op.where, f"the name {name} is already used by the runtime")
            names.add(name)
    return sorted(names)


def write_if_changed(path, text):
    """An untouched file keeps its date, so that nothing is recompiled for it."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def generate(tables_dir, headers_dir, output_dir):
    tables = read_tables(tables_dir)
    operators = by_index(tables)
    names = exported_names(operators, headers_dir)
    files = {
        "include/zorvecc/operators.h": operators_header(tables),
        "catalogue.inc": catalogue(operators),
        "zorvecc.def": "EXPORTS\n" + "".join(f"  {name}\n" for name in names),
        "zorvecc.map": "{\nglobal:\n" + "".join(f"  {name};\n" for name in names) + "local: *;\n};\n",
    }
    for table in tables:
        files[f"include/zorvecc/operators/{table.path.stem}.h"] = topic_header(table)
        files[f"wrappers/{table.path.stem}.cpp"] = topic_source(table)
    for name, text in files.items():
        write_if_changed(Path(output_dir, name), text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        generate(*sys.argv[1:])
    except TableError as error:
        sys.exit(str(error))
