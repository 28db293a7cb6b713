"""Finding the library: $AQUAPROP_LIBRARY, beside the package, the build tree; the message when
none loads; the offline install with the library bundled."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import aquaprop

PACKAGE = Path(aquaprop.__file__).parent


def run_python(code, env_changes, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("AQUAPROP_LIBRARY", "PYTHONPATH")}
    env.update(env_changes)
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env, cwd=cwd, timeout=60)


def copy_package(dest):
    shutil.copytree(PACKAGE, dest / "aquaprop", ignore=shutil.ignore_patterns("__pycache__", "*.so", "*.h"))
    return dest


def test_import_error_names_the_paths_tried(tmp_path):
    missing = tmp_path / "nowhere" / "libaquaprop.so"
    r = run_python("import aquaprop", {"AQUAPROP_LIBRARY": str(missing), "PYTHONPATH": str(PACKAGE.parent)}, tmp_path)
    assert r.returncode != 0 and "ImportError" in r.stderr and f"{missing} (not found)" in r.stderr
    assert "AQUAPROP_LIBRARY" in r.stderr
    # A package outside any build tree, with no library beside it: both default places are named.
    root = copy_package(tmp_path / "a" / "b" / "c")
    r = run_python("import aquaprop", {"PYTHONPATH": str(root)}, tmp_path)
    assert f"{root / 'aquaprop' / 'libaquaprop.so'} (not found)" in r.stderr
    assert f"{tmp_path / 'a' / 'build' / 'libaquaprop.so'} (not found)" in r.stderr
    # A file that is not a library: the loader's own message is passed on.
    bogus = tmp_path / "libaquaprop.so"
    bogus.write_text("not a library")
    r = run_python("import aquaprop", {"AQUAPROP_LIBRARY": str(bogus), "PYTHONPATH": str(PACKAGE.parent)}, tmp_path)
    assert f"{bogus} (" in r.stderr and "not found" not in r.stderr


def test_library_and_header_beside_the_package_are_used(tmp_path):
    root = copy_package(tmp_path)
    shutil.copy2(aquaprop.library_path, root / "aquaprop" / "libaquaprop.so")
    shutil.copy2(aquaprop.header_path, root / "aquaprop" / "aquaprop.h")
    r = run_python("import aquaprop; print(aquaprop.library_path); print(aquaprop.header_path); "
                   "print(repr(aquaprop.h_pT(3.0, 300.0)))", {"PYTHONPATH": str(root)}, tmp_path)
    assert r.returncode == 0, r.stderr
    lib, header, value = r.stdout.split()
    assert (lib, header) == (str(root / "aquaprop" / "libaquaprop.so"), str(root / "aquaprop" / "aquaprop.h"))
    assert float(value) == aquaprop.StmPTH(3.0, 300.0, 3)


def test_offline_install_bundles_the_library(tmp_path):
    # A copy of the parts of the source tree the build reads (the package with its build
    # backend, the header), so that the build writes nowhere in the real tree. The library of
    # this test run is bundled (AQUAPROP_LIBRARY), so no CMake build runs here. pip isolates the
    # build as it does by default, with no index to fetch anything from.
    tree, bindings = tmp_path / "tree", tmp_path / "tree" / "bindings" / "python"
    shutil.copytree(PACKAGE.parent, bindings, ignore=shutil.ignore_patterns("build", "*.egg-info", "__pycache__"))
    (tree / "include").mkdir()
    shutil.copy2(PACKAGE.parent.parent.parent / "include" / "aquaprop.h", tree / "include" / "aquaprop.h")
    target = tmp_path / "site"
    r = subprocess.run([sys.executable, "-m", "pip", "install", "--no-index", "--quiet",
                        "--target", str(target), str(bindings)],
                       capture_output=True, text=True, timeout=120,
                       env={**os.environ, "AQUAPROP_LIBRARY": str(aquaprop.library_path)})
    assert r.returncode == 0, r.stderr
    assert (target / "aquaprop" / "libaquaprop.so").is_file() and (target / "aquaprop" / "aquaprop.h").is_file()
    r = run_python("import aquaprop, numpy; print(aquaprop.library_path); "
                   "print(repr(float(aquaprop.h_pT(numpy.array([3.0]), 300.0)[0])))", {"PYTHONPATH": str(target)},
                   tmp_path)
    assert r.returncode == 0, r.stderr
    lib, value = r.stdout.split()
    assert lib == str(target / "aquaprop" / "libaquaprop.so") and float(value) == aquaprop.StmPTH(3.0, 300.0, 3)


def test_without_numpy_sequences_give_lists(tmp_path):
    code = ("import sys; sys.modules['numpy'] = None; import aquaprop; "
            "print(aquaprop.h_pT([1.0, 1e-9, 3.0], 300.0, errors='nan')); print(aquaprop.psat_T((300.0, 400.0)))")
    r = run_python(code, {"PYTHONPATH": str(PACKAGE.parent), "AQUAPROP_LIBRARY": str(aquaprop.library_path)},
                   tmp_path)
    assert r.returncode == 0, r.stderr
    first, second = r.stdout.splitlines()
    assert first == repr([aquaprop.StmPTH(1.0, 300.0, 3), float("nan"), aquaprop.StmPTH(3.0, 300.0, 3)])
    assert second == repr([aquaprop.StmTP(300.0, 3), aquaprop.StmTP(400.0, 3)])
