"""The exported C interface as data, read from the public header include/aquaprop.h.

Every export is declared there as one prototype

    AQ_API <return type> AQ_CALL <Name>(<parameters>);

and that list is the only list: the Windows .def file, the VBA module and the Windows test
programs are generated from it (tools/gen_def.py, tools/gen_vba.py, tools/gen_export_table.py),
so the header, the .so and the DLLs cannot drift apart.

Only the C types below may cross the boundary. A prototype with any other type is an error here,
so that a new export with a new kind of argument fails the build until its mapping is added,
instead of reaching a caller with a guessed one.

Also read: the integer constants `#define STM_<NAME> <value>  /* comment */` (option-code bits,
unit systems, error codes).
"""
import re
from dataclasses import dataclass

# C type (spaces normalised) -> kind. Bytes on the 32-bit Windows stack: every argument takes
# a multiple of 4 bytes; a double takes 8.
KINDS = {
    "double": "f64",
    "int32_t": "i32",
    "int": "i32",
    "size_t": "size",
    "const char*": "cstr",
    "const double*": "f64_in",
    "double*": "f64_out",
    "StmProperties*": "state_out",
    "void": "void",
}
STACK_BYTES_I686 = {"f64": 8, "i32": 4, "size": 4, "cstr": 4, "f64_in": 4, "f64_out": 4, "state_out": 4}


class HeaderError(Exception):
    pass


@dataclass(frozen=True)
class Param:
    ctype: str  # normalised C type, e.g. "const double*"
    name: str   # parameter name as written in the header
    kind: str   # key of KINDS


@dataclass(frozen=True)
class Export:
    name: str
    ret_ctype: str
    ret_kind: str
    params: tuple
    comment: str  # the comment lines right above the prototype, joined

    def stack_bytes_i686(self):
        """Argument bytes a __stdcall callee pops on 32-bit Windows (the @N decoration)."""
        return sum(STACK_BYTES_I686[p.kind] for p in self.params)


@dataclass(frozen=True)
class Constant:
    name: str
    value: int
    comment: str


def _normalise_type(text):
    t = " ".join(text.replace("*", " * ").split())
    return t.replace(" *", "*")


def _kind(ctype, where):
    if ctype not in KINDS:
        raise HeaderError(f"{where}: C type '{ctype}' has no mapping in tools/header_api.py")
    return KINDS[ctype]


def _strip_comments_keep_lines(text):
    """Replace every comment by spaces (newlines kept), so offsets and line numbers hold."""
    def blank(m):
        return re.sub(r"[^\n]", " ", m.group(0))
    return re.sub(r"/\*.*?\*/|//[^\n]*", blank, text, flags=re.S)


_PROTO = re.compile(r"\bAQ_API\s+(?P<ret>[^;(){}#]*?)\s*\bAQ_CALL\s+(?P<name>\w+)\s*\((?P<params>[^()]*)\)\s*;")
_DEFINE = re.compile(r"^#define\s+(STM_\w+)\s+(-?\d+)\s*(?:/\*\s*(.*?)\s*\*/)?\s*$", re.M)


def _comment_above(lines, line_index):
    """The comment blocks that end right above line_index (section rules excluded), as text."""
    blocks = []
    i = line_index - 1
    while i >= 0 and lines[i].strip().endswith("*/") and "----" not in lines[i]:
        end = i
        while i >= 0 and not lines[i].strip().startswith("/*"):
            i -= 1
        if i < 0:
            break
        text = " ".join(l.strip().lstrip("/*").rstrip("*/").strip() for l in lines[i:end + 1])
        blocks.insert(0, " ".join(text.split()))
        i -= 1
    return " ".join(blocks)


def read_exports(header_path):
    raw = open(header_path, encoding="utf-8").read()
    code = _strip_comments_keep_lines(raw)
    # Preprocessor lines are not declarations.
    code = "\n".join("" if l.lstrip().startswith("#") else l for l in code.split("\n"))
    lines = raw.split("\n")
    exports, seen = [], set()
    for m in _PROTO.finditer(code):
        name = m.group("name")
        line_index = code.count("\n", 0, m.start())
        where = f"{header_path}:{line_index + 1}: {name}"
        if name in seen:
            raise HeaderError(f"{where}: declared twice")
        seen.add(name)
        ret = _normalise_type(m.group("ret"))
        params = []
        ptext = " ".join(m.group("params").split())
        if ptext and ptext != "void":
            for part in ptext.split(","):
                pm = re.fullmatch(r"\s*(.*?[\s*])(\w+)\s*", part)
                if not pm:
                    raise HeaderError(f"{where}: parameter '{part.strip()}' has no name")
                ctype = _normalise_type(pm.group(1))
                params.append(Param(ctype, pm.group(2), _kind(ctype, where)))
        exports.append(Export(name, ret, _kind(ret, where), tuple(params), _comment_above(lines, line_index)))
    if not exports:
        raise HeaderError(f"{header_path}: no AQ_API ... AQ_CALL prototypes found")
    return exports


@dataclass(frozen=True)
class Struct:
    name: str
    fields: tuple  # ((C type, field name, comment), ...) in order


_STRUCT = re.compile(r"typedef\s+struct\s+(\w+)\s*\{(?P<body>[^{}]*)\}\s*(?P<name>\w+)\s*;", re.S)
STRUCT_FIELD_TYPES = ("double", "int32_t")


def read_structs(header_path):
    """The structures the header declares as `typedef struct Name { <type> <field>; ... } Name;`,
    each field double or int32_t (another type is an error, as for the prototypes)."""
    raw = open(header_path, encoding="utf-8").read()
    code = _strip_comments_keep_lines(raw)
    structs = []
    for m in _STRUCT.finditer(code):
        fields = []
        for fm in re.finditer(r"(\w+)\s+(\w+)\s*;", m.group("body")):
            if fm.group(1) not in STRUCT_FIELD_TYPES:
                raise HeaderError(f"{header_path}: struct {m.group('name')}: field type '{fm.group(1)}' has no mapping")
            line = raw[m.start("body") + fm.start():].split("\n", 1)[0]
            comment = re.search(r"/\*\s*(.*?)\s*\*/", line)
            fields.append((fm.group(1), fm.group(2), comment.group(1) if comment else ""))
        structs.append(Struct(m.group("name"), tuple(fields)))
    return structs


def read_constants(header_path):
    raw = open(header_path, encoding="utf-8").read()
    return [Constant(m.group(1), int(m.group(2)), m.group(3) or "") for m in _DEFINE.finditer(raw)]


_UNIT_TABLE = re.compile(r"^ \*\s+Unit systems \(quantity: ((?:\d+\s*\|\s*)*\d+)\):\s*$")


def read_unit_table(header_path):
    """The unit table of the header's opening comment: {quantity: (unit of system 0, 1, ...)}.

    The table is the block that starts with "Unit systems (quantity: 0 | 1 | ... ):", one row per
    quantity, its units separated by "|" in a column of their own; a quantity name alone on a line
    names the row below it, and "entropy, heat capacity" gives both "entropy" and "heat capacity".
    """
    lines = open(header_path, encoding="utf-8").read().split("\n")
    start = next((i for i, l in enumerate(lines) if _UNIT_TABLE.match(l)), None)
    if start is None:
        raise HeaderError(f"{header_path}: no 'Unit systems (quantity: 0 | 1 | ...):' table")
    systems = len(_UNIT_TABLE.match(lines[start]).group(1).split("|"))
    first = re.match(r"^( \*\s+\S+\s+)\S", lines[start + 1])
    if not first:
        raise HeaderError(f"{header_path}:{start + 2}: unit table row expected")
    column = len(first.group(1))
    table, pending = {}, ""
    for number, line in enumerate(lines[start + 1:], start + 2):
        if not line.startswith(" * ") or "|" not in line:
            following = lines[number] if number < len(lines) else ""
            if line.startswith(" * ") and "|" in following and not following[:column].strip(" *"):
                pending = line.strip(" *")
                continue
            break
        name = line[:column].strip(" *") or pending
        units = tuple(u.strip() for u in line[column:].split("|"))
        if not name or len(units) != systems or not all(units):
            raise HeaderError(f"{header_path}:{number}: unit table row needs a quantity and {systems} units")
        for quantity in name.split(", "):
            table[quantity] = units
        pending = ""
    if not table:
        raise HeaderError(f"{header_path}:{start + 1}: empty unit table")
    return table
