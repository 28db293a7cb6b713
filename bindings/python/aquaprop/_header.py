"""The C interface as data, read from the public header aquaprop.h.

Every export is declared there as one prototype, ``AQ_API <type> AQ_CALL <Name>(<parameters>);``,
with its documentation in the comment right above it, and the integer constants as
``#define STM_<NAME> <value>  /* meaning */``. The package reads that header (bundled beside it
when installed, include/aquaprop.h in the source tree) so that a new export appears in Python
without an edit here.
"""
import ctypes
import re

# C type (spaces normalised) -> ctypes type. A prototype with any other type is refused, so
# that a new kind of argument fails at import instead of being passed with a guessed type.
CTYPES = {
    "double": ctypes.c_double,
    "int32_t": ctypes.c_int32,
    "int": ctypes.c_int,
    "size_t": ctypes.c_size_t,
    "const char*": ctypes.c_char_p,
    "const double*": ctypes.POINTER(ctypes.c_double),
    "double*": ctypes.POINTER(ctypes.c_double),
    "void": None,
}

# Field types of the structures the header declares (``typedef struct Name { ... } Name;``); each
# structure becomes a ctypes.Structure in ``structs`` and ``Name*`` a type of CTYPES.
_FIELD_CTYPES = {"double": ctypes.c_double, "int32_t": ctypes.c_int32}
_STRUCT = re.compile(r"typedef\s+struct\s+(?P<tag>\w+)\s*\{(?P<body>[^{}]*)\}\s*(?P<name>\w+)\s*;", re.S)
structs = {}

_PROTO = re.compile(r"\bAQ_API\s+(?P<ret>[^;(){}#]*?)\s*\bAQ_CALL\s+(?P<name>\w+)\s*\((?P<params>[^()]*)\)\s*;")
_DEFINE = re.compile(r"^#define\s+(STM_\w+)\s+(-?\d+)\s*(?:/\*\s*(.*?)\s*\*/)?\s*$", re.M)
_COMMENT = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)


class HeaderError(Exception):
    """The header holds a declaration this package cannot map."""


class Prototype:
    """One export: name, C return type, parameters [(C type, name)], the comment above it (with
    the comment of its group of declarations, when it has one)."""

    def __init__(self, name, ret, params, comment):
        self.name = name
        self.ret = ret
        self.params = params
        self.comment = comment

    @property
    def is_property(self):
        """A property export: doubles in, an int32_t option code last, a double out (or StmVer)."""
        types = [t for t, _ in self.params]
        return self.ret == "double" and (types == [] or (types[-1] == "int32_t" and set(types[:-1]) <= {"double"}))

    @property
    def inputs(self):
        """The names of the state arguments, e.g. ('p', 'T')."""
        return tuple(n for t, n in self.params if t == "double")


def _normalise_type(text):
    return " ".join(text.replace("*", " * ").split()).replace(" *", "*")


def _blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def _comments_above(code, raw, start):
    """The comments between the previous declaration and start, one text per comment, and
    whether a section rule ("/* ---- ... */") was among them; comments before a rule are left out."""
    before = code[:start].rstrip()
    cut = max(before.rfind(";"), before.rfind("{"), before.rfind("}"))
    texts, rule = [], False
    for m in _COMMENT.finditer(raw, cut + 1, start):
        text = m.group(0)
        text = text[2:-2] if text.startswith("/*") else text[2:]
        if "----" in text:
            texts, rule = [], True
            continue
        texts.append(" ".join(" ".join(line.strip().lstrip("*").strip() for line in text.splitlines()).split()))
    return texts, rule


def read(path):
    """(prototypes in header order, {constant name: (value, comment)}) of the header at path."""
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    code = _COMMENT.sub(_blank, raw)
    # A preprocessor line ends the comment run above a declaration, as a declaration does.
    code = "\n".join(" " * (len(line) - 1) + ";" if line.lstrip().startswith("#") else line
                     for line in code.split("\n"))
    for m in _STRUCT.finditer(code):
        fields = []
        for ctype, field in re.findall(r"(\w+)\s+(\w+)\s*;", m.group("body")):
            if ctype not in _FIELD_CTYPES:
                raise HeaderError(f"{path}: struct {m.group('name')}: field type '{ctype}' has no ctypes mapping")
            fields.append((field, _FIELD_CTYPES[ctype]))
        cls = type(m.group("name"), (ctypes.Structure,), {"_fields_": fields})
        structs[m.group("name")] = cls
        CTYPES[m.group("name") + "*"] = ctypes.POINTER(cls)
    prototypes = []
    # A comment above a declaration's own comment speaks for the group of declarations that
    # follow it, up to the next group comment or section rule.
    group = ""
    for m in _PROTO.finditer(code):
        texts, rule = _comments_above(code, raw, m.start())
        if rule:
            group = ""
        if len(texts) >= 2:
            group = " ".join(texts[:-1])
        comment = " ".join(([group] if group else []) + texts[-1:])
        name = m.group("name")
        ret = _normalise_type(m.group("ret"))
        params = []
        text = " ".join(m.group("params").split())
        if text and text != "void":
            for part in text.split(","):
                pm = re.fullmatch(r"\s*(.*?[\s*])(\w+)\s*", part)
                if not pm:
                    raise HeaderError(f"{path}: {name}: parameter '{part.strip()}' has no name")
                params.append((_normalise_type(pm.group(1)), pm.group(2)))
        for ctype in [ret] + [t for t, _ in params]:
            if ctype not in CTYPES:
                raise HeaderError(f"{path}: {name}: C type '{ctype}' has no ctypes mapping")
        prototypes.append(Prototype(name, ret, params, comment))
    if not prototypes:
        raise HeaderError(f"{path}: no 'AQ_API ... AQ_CALL' prototypes found")
    constants = {m.group(1): (int(m.group(2)), m.group(3) or "") for m in _DEFINE.finditer(raw)}
    return prototypes, constants
