"""Build backend of the aquaprop wheel (PEP 517), in the standard library alone.

pip runs it for ``pip install ./bindings/python``. It needs no package from anywhere (no
setuptools, no wheel), so the install works offline on every Python 3.9+ with pip, with or
without build isolation. The wheel holds the Python package with libaquaprop.so and aquaprop.h
bundled beside it; the version is the header's AQUAPROP_VERSION_MAJOR.AQUAPROP_VERSION_MINOR.

The library comes from $AQUAPROP_LIBRARY when it is set; otherwise the source tree's build/
directory is brought up to date (``cmake --build build --target aquaprop``) when it is
configured, or a private build is configured in bindings/python/build/cmake.
"""
import base64
import hashlib
import os
import re
import subprocess
import sys
import sysconfig
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TREE = HERE.parent.parent
HEADER = TREE / "include" / "aquaprop.h"
LIBRARY_NAME = "libaquaprop.dylib" if sys.platform == "darwin" else "libaquaprop.so"
NAME = "aquaprop"
SUMMARY = "Water and steam properties (IAPWS-IF97, IFC-67, IAPWS transport) from libaquaprop, through ctypes"
# Optional dependencies: arrays (numpy), pandas, and dask for data sets larger than memory.
EXTRAS = {
    "arrays": ["numpy"],
    "pandas": ["numpy", "pandas"],
    "dask": ["numpy", "pandas", "dask[array,dataframe]", "distributed"],
}


def version():
    """The header's AQUAPROP_VERSION_MAJOR.AQUAPROP_VERSION_MINOR (what StmVer returns)."""
    text = HEADER.read_text(encoding="utf-8")
    parts = [re.search(rf"^#define AQUAPROP_VERSION_{p} (\d+)$", text, re.M) for p in ("MAJOR", "MINOR")]
    if not all(parts):
        raise RuntimeError(f"aquaprop: no AQUAPROP_VERSION_MAJOR / _MINOR in {HEADER}")
    return ".".join(m.group(1) for m in parts)


def library():
    explicit = os.environ.get("AQUAPROP_LIBRARY")
    if explicit:
        path = Path(explicit)
    else:
        build = TREE / "build"
        if not (build / "CMakeCache.txt").is_file():
            build = HERE / "build" / "cmake"
            subprocess.check_call(["cmake", "-S", str(TREE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                                   "-DAQ_TESTS=OFF"], stdout=sys.stderr)
        subprocess.check_call(["cmake", "--build", str(build), "--target", "aquaprop", "-j", str(os.cpu_count() or 2)],
                              stdout=sys.stderr)
        path = build / LIBRARY_NAME
    if not path.is_file():
        raise RuntimeError(f"aquaprop: no library at {path}")
    return path


def _metadata(ver):
    readme = (HERE / "README.md").read_text(encoding="utf-8")
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {ver}\nSummary: {SUMMARY}\n"
            "License: Proprietary\nRequires-Python: >=3.9\n"
            + "".join(f"Provides-Extra: {extra}\n" for extra in EXTRAS)
            + "".join(f"Requires-Dist: {req}; extra == \"{extra}\"\n" for extra, reqs in EXTRAS.items() for req in reqs)
            + "Description-Content-Type: text/markdown\n\n" + readme)


def _tag():
    """Any Python 3 (the library is loaded through ctypes, no extension module), this platform."""
    return "py3-none-" + re.sub(r"[-.]", "_", sysconfig.get_platform())


def get_requires_for_build_wheel(config_settings=None):
    return []


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    ver = version()
    tag = _tag()
    dist_info = f"{NAME}-{ver}.dist-info"
    files = [(f"{NAME}/{p.name}", p.read_bytes()) for p in sorted((HERE / NAME).glob("*.py"))]
    files.append((f"{NAME}/{LIBRARY_NAME}", library().read_bytes()))
    files.append((f"{NAME}/aquaprop.h", HEADER.read_bytes()))
    files.append((f"{dist_info}/METADATA", _metadata(ver).encode()))
    files.append((f"{dist_info}/WHEEL", (f"Wheel-Version: 1.0\nGenerator: {NAME} build_backend\n"
                                         f"Root-Is-Purelib: false\nTag: {tag}\n").encode()))
    files.append((f"{dist_info}/top_level.txt", f"{NAME}\n".encode()))
    record = []
    for name, data in files:
        digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        record.append(f"{name},sha256={digest},{len(data)}")
    record.append(f"{dist_info}/RECORD,,")
    files.append((f"{dist_info}/RECORD", ("\n".join(record) + "\n").encode()))

    wheel_name = f"{NAME}-{ver}-{tag}.whl"
    with zipfile.ZipFile(Path(wheel_directory) / wheel_name, "w", zipfile.ZIP_DEFLATED) as whl:
        for name, data in files:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = (0o100755 if name.endswith(LIBRARY_NAME) else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            whl.writestr(info, data)
    return wheel_name
