"""Writes the C file behind calls.h. Usage: generate_calls.py TABLES_DIR OUTPUT_FILE"""

import sys
from pathlib import Path

sys.path.insert(0, sys.argv[1])
from tables import by_index, read_tables

functions, rows = [], []
for op in by_index(read_tables(sys.argv[1])):
    for function in op.functions:
        arguments = [f"a->in_obj[{i}]" for i in range(op.in_objects)]
        arguments += [f"&a->out_obj[{i}]" for i in range(op.out_objects)]
        arguments += [f"a->in[{i}].{kind}" for i, kind in enumerate(function.inputs)]
        arguments += [
            f"{'' if kind == 's' else '&'}a->out[{i}].{kind}"
            for i, kind in enumerate(function.outputs)
        ]
        for name in function.names:
            functions.append(
                f"static Zerror call_{name}(Arguments* a) {{\n"
                f"  (void)a;\n  return {name}({', '.join(arguments)});\n}}\n"
                f"static AnyFunction address_{name}(void) {{ return (AnyFunction){name}; }}\n"
            )
            rows.append(
                f'{{"{name}", {op.index}, {int(op.road == "fast")}, {op.in_objects}, '
                f'{op.out_objects}, "{function.inputs}", "{function.outputs}", '
                f"call_{name}, address_{name}}},\n"
            )

Path(sys.argv[2]).write_text(
    '#include "operators/calls.h"\n\n'
    + "".join(functions)
    + "\nconst OperatorCall kOperatorCalls[] = {\n"
    + "".join(rows)
    + "{0}};\n"
)
