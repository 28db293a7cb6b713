"""Test setup: the package of this source tree, and the command-line tool of the same build
(its legacy form, `aquaprop StmPTH 1 500 3`, calls the C function directly and prints 17
significant digits, so it gives the C results to compare with)."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

PACKAGE_PARENT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(PACKAGE_PARENT))

import aquaprop  # noqa: E402


def cli_path():
    explicit = os.environ.get("AQUAPROP_CLI")
    return Path(explicit) if explicit else Path(aquaprop.library_path).parent / "bin" / "aquaprop"


@pytest.fixture(scope="session")
def cli():
    path = cli_path()
    if not path.is_file():
        pytest.fail(f"no command-line tool at {path}: set AQUAPROP_CLI or build the tree")

    def run(*args):
        return subprocess.run([str(path), *map(str, args)], capture_output=True, text=True, timeout=30)

    return run
