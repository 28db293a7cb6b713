"""Finding and loading libaquaprop and its header, and the raw exports with their prototypes.

The scalar exports share one set of engines inside the library and may only run one call at a
time, so they are called through a ``ctypes.PyDLL`` handle: it keeps the interpreter lock during
the call, which serialises the calls of all Python threads. The batch export ``StmEvaluate`` runs
on private engines and is safe from several threads at once; it is called through a
``ctypes.CDLL`` handle, which releases the interpreter lock while it works.
"""
import ctypes
import os
import sys
from pathlib import Path

from . import _header

PACKAGE_DIR = Path(__file__).resolve().parent
# bindings/python/aquaprop -> the source tree, when the package is used in place.
SOURCE_TREE = PACKAGE_DIR.parent.parent.parent

LIBRARY_NAME = "libaquaprop.dylib" if sys.platform == "darwin" else "libaquaprop.so"
HEADER_NAME = "aquaprop.h"
ENV_LIBRARY = "AQUAPROP_LIBRARY"

# The batch export: called through the handle that releases the interpreter lock.
BATCH_EXPORTS = ("StmEvaluate", "StmEvaluateProp")


def library_candidates():
    """The library paths to try, in order: $AQUAPROP_LIBRARY alone when it is set; otherwise
    the copy bundled beside the package, then the build tree of the source checkout."""
    explicit = os.environ.get(ENV_LIBRARY)
    if explicit:
        return [Path(explicit)]
    return [PACKAGE_DIR / LIBRARY_NAME, SOURCE_TREE / "build" / LIBRARY_NAME]


def header_candidates():
    """The header bundled beside the package, then the source tree's include/aquaprop.h."""
    return [PACKAGE_DIR / HEADER_NAME, SOURCE_TREE / "include" / HEADER_NAME]


def _load():
    tried = []
    for path in library_candidates():
        if not path.is_file():
            tried.append(f"{path} (not found)")
            continue
        try:
            return path, ctypes.PyDLL(str(path)), ctypes.CDLL(str(path))
        except OSError as e:
            tried.append(f"{path} ({e})")
    raise ImportError(
        "aquaprop: cannot load the aquaprop library; tried:\n  " + "\n  ".join(tried)
        + f"\nBuild it with 'make' in the source tree, install the package with pip, or set {ENV_LIBRARY}"
        " to the path of libaquaprop.so.")


def _read_header():
    tried = []
    for path in header_candidates():
        if path.is_file():
            return path, _header.read(path)
        tried.append(str(path))
    raise ImportError("aquaprop: cannot find the header aquaprop.h; tried:\n  " + "\n  ".join(tried))


library_path, _serial, _parallel = _load()
header_path, (prototypes, constants) = _read_header()

_missing = []
exports = {}  # name -> ctypes function with its prototype set
for _p in prototypes:
    try:
        _fn = getattr(_parallel if _p.name in BATCH_EXPORTS else _serial, _p.name)
    except AttributeError:
        _missing.append(_p.name)
        continue
    _fn.restype = _header.CTYPES[_p.ret]
    _fn.argtypes = [_header.CTYPES[t] for t, _ in _p.params]
    _fn.__doc__ = f"{_p.name}({', '.join(n for _, n in _p.params)}): {_p.comment}"
    exports[_p.name] = _fn
if _missing:
    raise ImportError(f"aquaprop: {library_path} lacks exports that {header_path} declares: "
                      f"{', '.join(_missing)}; rebuild the library")
