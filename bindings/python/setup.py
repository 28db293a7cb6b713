"""Builds the aquaprop wheel with libaquaprop.so and aquaprop.h bundled beside the package.

The library comes from $AQUAPROP_LIBRARY when it is set; otherwise the source tree's build/
directory is brought up to date (``cmake --build build --target aquaprop``) when it is
configured, or a private build is configured in the build directory of this package. No network
access is needed: pip install --no-build-isolation ./bindings/python.
"""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution
from wheel.bdist_wheel import bdist_wheel

HERE = Path(__file__).resolve().parent
TREE = HERE.parent.parent
LIBRARY_NAME = "libaquaprop.dylib" if sys.platform == "darwin" else "libaquaprop.so"


def version():
    """The library's version, from src/interface/version.h (kVersionMajor.kVersionMinor)."""
    text = (TREE / "src" / "interface" / "version.h").read_text(encoding="utf-8")
    major = re.search(r"kVersionMajor\s*=\s*(\d+)", text).group(1)
    minor = re.search(r"kVersionMinor\s*=\s*(\d+)", text).group(1)
    return f"{major}.{minor}"


def library(build_temp):
    explicit = os.environ.get("AQUAPROP_LIBRARY")
    if explicit:
        return Path(explicit)
    tree_build = TREE / "build"
    if not (tree_build / "CMakeCache.txt").is_file():
        tree_build = Path(build_temp).resolve() / "cmake"
        subprocess.check_call(["cmake", "-S", str(TREE), "-B", str(tree_build), "-DCMAKE_BUILD_TYPE=Release",
                               "-DAQ_TESTS=OFF"])
    subprocess.check_call(["cmake", "--build", str(tree_build), "--target", "aquaprop", "-j", str(os.cpu_count() or 2)])
    return tree_build / LIBRARY_NAME


class BuildWithLibrary(build_py):
    """build_py that also places the shared library and the header inside the package."""

    def run(self):
        super().run()
        target = Path(self.build_lib) / "aquaprop"
        lib = library(self.get_finalized_command("build").build_temp)
        if not lib.is_file():
            raise SystemExit(f"aquaprop: no library at {lib}")
        shutil.copy2(lib, target / LIBRARY_NAME)
        shutil.copy2(TREE / "include" / "aquaprop.h", target / "aquaprop.h")


class BinaryDistribution(Distribution):
    """The wheel carries a native library: tag it for this platform, not as pure Python."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """Any Python 3 (the library is loaded through ctypes, no extension module), this platform."""

    def get_tag(self):
        return ("py3", "none", super().get_tag()[2])


setup(version=version(), cmdclass={"build_py": BuildWithLibrary, "bdist_wheel": PlatformWheel},
      distclass=BinaryDistribution)
