#!/usr/bin/env bash
# The README's Python install, `pip install ./bindings/python` in a fresh virtual environment,
# on the distribution's Python and on every other Python 3.9+ of the machine, offline. The package must then import from the environment alone,
# with the library bundled inside it, and carry the header's version.
#
#   check_python.sh SOURCE_TREE LIBRARY WORKDIR
#
# The distribution's Python builds the wheel as the README says (the library from the tree's
# build/); the others, run at the same time, bundle LIBRARY (the same file) so that no two
# builds share build/.
set -uo pipefail
tree=$(cd "$1" && pwd) library=$2 work=$(cd "$3" && pwd)
header=$tree/include/aquaprop.h
version=$(sed -n 's/^#define AQUAPROP_VERSION_MAJOR \([0-9]*\)$/\1/p' "$header").$(sed -n 's/^#define AQUAPROP_VERSION_MINOR \([0-9]*\)$/\1/p' "$header")
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
# Nothing to find packages in: the install must not need any.
unset PYTHONPATH AQUAPROP_LIBRARY PIP_FIND_LINKS PIP_INDEX_URL PIP_EXTRA_INDEX_URL

# The interpreters, each once (by its real executable), 3.9 or newer: the distribution's, those
# on the PATH, and those pyenv has installed.
declare -A seen
pythons=()
candidates=(/usr/bin/python3 python3 python3.9 python3.10 python3.11 python3.12 python3.13 python3.14)
if command -v pyenv >/dev/null; then
  for exe in "$(pyenv root)"/versions/*/bin/python3; do candidates+=("$exe"); done
fi
for cand in "${candidates[@]}"; do
  exe=$("$cand" -c 'import sys; print(sys.executable if sys.version_info >= (3, 9) else "")' 2>/dev/null) || continue
  [ -n "$exe" ] || continue
  real=$(readlink -f "$exe")
  [ -z "${seen[$real]:-}" ] || continue
  seen[$real]=1
  pythons+=("$exe")
done

# install N PYTHON LIBRARY|- [VENV OPTIONS]: a virtual environment, the package installed into it
# (bundling LIBRARY, or - for the README's way), used from outside the tree; the result in
# WORKDIR/N.log, status 0 when it works.
install() {
  local env=$work/env-$1 log=$work/$1.log py=$2 lib=$3 pipenv=()
  shift 3
  [ "$lib" = - ] || pipenv=("AQUAPROP_LIBRARY=$lib")
  {
    echo "== $py ($("$py" -c 'import platform; print(platform.python_version())'))"
    "$py" -m venv "$@" "$env" && (cd "$tree" && env "${pipenv[@]}" "$env/bin/pip" install --quiet ./bindings/python) &&
      (cd "$work" && "$env/bin/python" - "$env" "$version" <<'PY'
import importlib.metadata, math, sys
from pathlib import Path
import aquaprop
env, version = Path(sys.argv[1]).resolve(), sys.argv[2]
lib = Path(aquaprop.library_path).resolve()
h = aquaprop.h_pT(3.0, 300.0)  # IAPWS-IF97 Table 5: 115.331273 kJ/kg
problems = [what for what, ok in [
    (f"library {lib} is not inside the environment", env in lib.parents),
    (f"header {aquaprop.header_path} is not inside the environment", env in Path(aquaprop.header_path).resolve().parents),
    (f"h_pT(3, 300) = {h!r}", math.isclose(h, 115.331273, rel_tol=5e-9)),
    (f"installed version {importlib.metadata.version('aquaprop')}, header {version}",
     importlib.metadata.version("aquaprop") == version),
    (f"aquaprop.__version__ {aquaprop.__version__}, header {version}", aquaprop.__version__ == version),
] if not ok]
print("\n".join(problems) or f"ok: aquaprop {version} from {lib.parent}")
sys.exit(1 if problems else 0)
PY
      )
  } >"$log" 2>&1
}

status=0
pids=()
names=()
for i in "${!pythons[@]}"; do
  py=${pythons[$i]}
  if [ "$i" = 0 ]; then
    # The distribution's Python, with its site packages (numpy), as the README puts it.
    install 0 "$py" - --system-site-packages || status=1
    cat "$work/0.log"
  else
    install "$i" "$py" "$library" &
    pids+=($!)
    names+=("$i")
  fi
done
for j in "${!pids[@]}"; do
  wait "${pids[$j]}" || status=1
  cat "$work/${names[$j]}.log"
done
[ "${#pythons[@]}" -gt 0 ] || { echo "no Python 3.9+ found"; status=1; }
exit $status
