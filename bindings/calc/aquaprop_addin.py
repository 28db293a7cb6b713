"""The aquaprop Calc add-in: the exports of libaquaprop as cell functions, =STMPTH(1;500;3).

LibreOffice loads this file from the installed extension (registered in aquaprop.components)
and calls the methods of the interface org.aquaprop.calc.XAquaProp, which tools/gen_calc.py
generates from include/aquaprop.h. The methods are made here from the exports of the Python
package aquaprop, which the extension carries in pythonpath/ together with the library and the
header, so this file needs no edit for a new export.

Values pass unchanged: a result of -1000 or less is the library's error code, a number in the
cell, as from the C function. A text where a number belongs never reaches this file: Calc gives
#VALUE! for it. If the library cannot be loaded, importing this file fails, Calc has no
implementation of the functions and shows Err:504 in their cells (#NULL! for STMVER); the reason
is in the log of PYUNO_LOGLEVEL=ARGS PYUNO_LOGTARGET=stdout soffice.
"""
import os
import sys

import unohelper
from com.sun.star.lang import XServiceInfo, XServiceName
from org.aquaprop.calc import XAquaProp

IMPLEMENTATION = "org.aquaprop.calc.AquaPropAddIn"
SERVICES = ("com.sun.star.sheet.AddIn",)
PYTHONPATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pythonpath")

# The package bundled with the extension comes first, before any other aquaprop on the path.
if PYTHONPATH not in sys.path:
    sys.path.insert(0, PYTHONPATH)

from aquaprop import _library  # noqa: E402  (its loader finds the library bundled beside it)

# C types that cross into a cell: numbers and texts (the batch export's arrays do not).
SCALAR_TYPES = {"double", "int32_t", "int", "const char*"}


def _method(prototype):
    fn = _library.exports[prototype.name]
    texts = [i for i, (ctype, _) in enumerate(prototype.params) if ctype == "const char*"]
    text_result = prototype.ret == "const char*"

    if texts or text_result:
        def call(self, *args):
            result = fn(*(a.encode("utf-8") if i in texts else a for i, a in enumerate(args)))
            if text_result:
                return result.decode("utf-8") if result is not None else ""
            return result
    else:
        def call(self, *args):
            return fn(*args)

    call.__name__ = prototype.name
    call.__doc__ = fn.__doc__
    return call


class AquaPropAddIn(unohelper.Base, XAquaProp, XServiceName, XServiceInfo):
    def __init__(self, ctx, *args):
        self.ctx = ctx

    def getServiceName(self):
        return IMPLEMENTATION

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


for _p in _library.prototypes:
    if _p.ret in SCALAR_TYPES and all(ctype in SCALAR_TYPES for ctype, _ in _p.params):
        setattr(AquaPropAddIn, _p.name, _method(_p))

g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(AquaPropAddIn, IMPLEMENTATION, SERVICES)
