#!/usr/bin/env python3
"""Every command and snippet of README.md, run as written against a build.

The README's code blocks are fenced and each is run in a scratch folder that holds the tree's
build/, include/, examples/ and bindings/ (so `build/bin/aquaprop ...` works as written):

  console  `$ command` lines, each followed by the output it must print (stdout and stderr); it
           must succeed unless a comment says `exit status N`
  sh       one command per line, which must succeed; a comment that says `exit status N`
           expects N, and `"text" on stderr` expects that text on standard error
  c, cpp   compiled with warnings as errors and run: a whole program as it stands, a fragment
           inside main(); a block announced as examples/<file> must also equal that file
  python   doctest examples (>>>), all blocks in order as one session, with the package of
           bindings/python on the build's library

A block of any other kind, or one that cannot run here (a make target that is a step of
make test itself, an install, VBA), is preceded by `<!-- readme_test: skip: <reason> -->`.

Blocks between `<!-- generated: COMMAND -->` and `<!-- end generated -->` must equal the output
of COMMAND; `--write` rewrites them instead (make readme, make docs). Blocks between
`<!-- measured: COMMAND -->` and `<!-- end measured -->` hold times, which do not repeat: COMMAND
prints them from the results a measurement left in the build tree, `--write --measured` rewrites
them (make docs, after measuring), and the test checks only that each block of MEASURED is there
and well formed (its tables whole, numbers in their numeric columns), not its figures. The
error-code table must list the codes of include/aquaprop.h with their meanings, and the tour of
`make demo` (examples/tour.sh) must run.

Usage: readme_test.py [--write [--measured]] [--python PYTHON] SOURCE_DIR BUILD_DIR
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

FENCE = re.compile(r"^```(\w*)\s*$")
SKIP = re.compile(r"<!-- readme_test: skip: (.+?)-->", re.S)
IS_FILE = re.compile(r"<!-- readme_test: the block below is (examples/[\w./-]+)")
GENERATED = re.compile(r"^<!-- generated: (.+?) -->\n(.*?)^<!-- end generated -->\n", re.S | re.M)
MEASURED_BLOCK = re.compile(r"^<!-- measured: (.+?) -->\n(.*?)^<!-- end measured -->\n", re.S | re.M)
# The measured blocks the README must have, by the script that prints each (make docs measures them).
MEASURED = ("bench/dask_bench.py", "tests/calc/cost_report.py")
NUMBER = re.compile(r"[-+]?\d[\d,]*(\.\d+)?(e[-+]?\d+)?( ?(ms|s|µs|ns))?")
EXIT_STATUS = re.compile(r"#.*\bexit status (\d+)")
ON_STDERR = re.compile(r'#.*"([^"]+)" on stderr')
TIMEOUT = 120  # s, per command

failures = []


def fail(what):
    failures.append(what)
    print("failed:", what)


def blocks(text):
    """(line number, language, code, the text between the previous block and this one)."""
    lines = text.split("\n")
    found, i, last_end = [], 0, 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if m and m.group(1):
            start = i
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                i += 1
            found.append((start + 1, m.group(1), "\n".join(lines[start + 1:i]) + "\n",
                          "\n".join(lines[last_end:start])))
            last_end = i + 1
        i += 1
    return found


def indented_code(text):
    """Line numbers of indented code blocks (four spaces after a blank line), which no test runs."""
    found, fenced, previous = [], False, ""
    for n, line in enumerate(text.split("\n"), 1):
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and line.startswith("    ") and previous == "":
            found.append(n)
        previous = line
    return found


def shell(command, cwd, env):
    return subprocess.run(["bash", "-c", command], cwd=cwd, env=env, capture_output=True, text=True,
                          timeout=TIMEOUT)


def console(code, where, cwd, env):
    steps, current = [], None
    for line in code.rstrip("\n").split("\n"):
        if line.startswith("$ "):
            current = [line[2:], []]
            steps.append(current)
        elif current is None:
            fail(f"{where}: output before the first '$ ' command")
            return
        else:
            current[1].append(line)
    for command, expected in steps:
        status = EXIT_STATUS.search(command)
        r = shell("exec 2>&1\n" + command, cwd, env)
        got = [line.rstrip() for line in r.stdout.rstrip("\n").split("\n")]
        want = [line.rstrip() for line in expected]
        if r.returncode != (int(status.group(1)) if status else 0) or got != want:
            fail(f"{where}: `{command}` exited {r.returncode} and printed\n" + "\n".join(got)
                 + "\ninstead of\n" + "\n".join(want))


def sh(code, where, cwd, env):
    for line in code.rstrip("\n").split("\n"):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        status = EXIT_STATUS.search(line)
        status = int(status.group(1)) if status else 0
        stderr = ON_STDERR.search(line)
        r = shell(line, cwd, env)
        if r.returncode != status or (stderr and stderr.group(1) not in r.stderr):
            fail(f"{where}: `{line}` exited {r.returncode} (expected {status}): {r.stderr.strip()!r}")


def c_like(language, code, where, cwd, env, build):
    includes = [line for line in code.split("\n") if line.startswith("#include")]
    body = "\n".join(line for line in code.split("\n") if not line.startswith("#include"))
    if "main(" not in code:  # a fragment of a program that includes the header
        if not any("aquaprop.h" in line for line in includes):
            includes.append('#include "aquaprop.h"')
        code = "\n".join(includes) + "\nint main(void) {\n" + body + "\nreturn 0;\n}\n"
    if language == "c":
        source, compiler = "snippet.c", ["cc", "-std=c99", "-pedantic"]
        libraries = ["-Lbuild", "-laquaprop", f"-Wl,-rpath,{build}"]
    else:
        source, compiler = "snippet.cpp", ["c++", "-std=c++17"]
        libraries = ["build/libaquaprop.a", "-pthread"]
    (cwd / source).write_text(code)
    r = subprocess.run(compiler + ["-Wall", "-Wextra", "-Werror", "-Wno-unused-variable", "-Iinclude", source,
                                   "-o", "snippet"] + libraries, cwd=cwd, capture_output=True, text=True)
    if r.returncode != 0:
        fail(f"{where}: the {language} block does not compile:\n{r.stderr}")
        return
    r = subprocess.run(["./snippet"], cwd=cwd, env=env, capture_output=True, text=True, timeout=TIMEOUT)
    if r.returncode != 0:
        fail(f"{where}: the {language} block exits {r.returncode}: {r.stderr.strip()!r}")


def python(code, where, cwd, env, interpreter):
    """The python blocks, in order, as one session: a reader's one interpreter."""
    runner = ("import doctest, sys\n"
              "test = doctest.DocTestParser().get_doctest(sys.stdin.read(), {}, 'README', 'README.md', 0)\n"
              "runner = doctest.DocTestRunner()\n"
              "runner.run(test)\n"
              "sys.exit(1 if runner.failures or not runner.tries else 0)\n")
    r = subprocess.run([interpreter, "-c", runner], input=code, cwd=cwd, env=env, capture_output=True, text=True,
                       timeout=TIMEOUT)
    if r.returncode != 0:
        fail(f"{where}: the python block fails:\n{r.stdout}{r.stderr}")


def measured_blocks(text, source):
    """Each block of MEASURED is there once, names a script of the tree, and is well formed: text,
    and tables whose rows have the header's cells, with a number (or nothing) in each cell of a
    right-aligned column."""
    found = MEASURED_BLOCK.findall(text)
    for script in MEASURED:
        n = sum(script in command.split() for command, _ in found)
        if n != 1:
            fail(f"README.md has {n} blocks `<!-- measured: ... {script} ... -->` instead of one (make docs writes it)")
    for command, body in found:
        where = f"the README's block measured by `{command}`"
        scripts = [w for w in command.split() if w.endswith(".py")]
        if not scripts or not all((source / w).is_file() for w in scripts):
            fail(f"{where}: names no script of the tree")
        if not body.strip():
            fail(f"{where}: is empty")
        if re.search(r"\b(nan|inf)\b", body, re.I):
            fail(f"{where}: holds a NaN or an infinity")
        tables = re.findall(r"(?:^\|.*\|\n)+", body, re.M)
        for table in tables:
            rows = [[c.strip() for c in line.strip()[1:-1].split("|")] for line in table.splitlines()]
            if len(rows) < 3 or not all(re.fullmatch(r":?-+:?", c) for c in rows[1]):
                fail(f"{where}: a table without a header, its rule and rows:\n{table}")
                continue
            for row in rows[2:]:
                if len(row) != len(rows[0]):
                    fail(f"{where}: a row of {len(row)} cells under a header of {len(rows[0])}: {row}")
                    continue
                for cell, rule, name in zip(row, rows[1], rows[0]):
                    if rule.endswith(":") and cell and not NUMBER.fullmatch(cell):
                        fail(f"{where}: {cell!r} in the column {name!r} is not a number")


def error_table(text, header):
    """The README's error-code table against the STM_ERR_* codes of the header (StmEvaluate's
    own -6000 codes are told in its section)."""
    codes = {int(v): t for v, t in re.findall(r"^#define STM_ERR_\w+ (-\d+)\s*/\* (.*?) \*/", header, re.M)
             if int(v) > -6000}
    section = text[text.index("## Error codes"):]
    section = section[:section.index("\n## ", 1)]
    rows = {int(c): t.strip() for c, t in re.findall(r"^\| (-\d+) \| (.*?) \|$", section, re.M)}
    if rows != codes:
        fail(f"the README's error codes differ from include/aquaprop.h: README {rows}, header {codes}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("build")
    parser.add_argument("--write", action="store_true", help="rewrite the generated blocks")
    parser.add_argument("--measured", action="store_true", help="with --write, also the measured blocks")
    parser.add_argument("--python", default=sys.executable, help="the Python of the doctests (with numpy)")
    args = parser.parse_args()
    source, build = Path(args.source).resolve(), Path(args.build).resolve()
    readme = source / "README.md"
    text = readme.read_text()

    with tempfile.TemporaryDirectory(prefix="readme-test-") as tmp:
        cwd = Path(tmp)
        (cwd / "build").symlink_to(build)
        for name in ("include", "examples", "bindings", "bench", "tests"):
            (cwd / name).symlink_to(source / name)
        env = dict(os.environ, AQUAPROP_LIBRARY=str(build / "libaquaprop.so"),
                   PYTHONPATH=str(source / "bindings" / "python"))

        def regenerate(m):
            r = shell(m.group(1), cwd, env)
            if r.returncode != 0:
                fail(f"generated block `{m.group(1)}` exits {r.returncode}: {r.stderr.strip()!r}")
                return m.group(0)
            if not args.write and r.stdout != m.group(2):
                fail(f"the README's block generated by `{m.group(1)}` is stale; `make readme` rewrites it. "
                     f"Now:\n{r.stdout}")
            return f"<!-- generated: {m.group(1)} -->\n{r.stdout}<!-- end generated -->\n"

        def measure(m):
            r = shell(m.group(1), cwd, env)
            if r.returncode != 0 or not r.stdout.strip():
                fail(f"measured block `{m.group(1)}` exits {r.returncode}: {r.stderr.strip()!r}")
                return m.group(0)
            return f"<!-- measured: {m.group(1)} -->\n{r.stdout}<!-- end measured -->\n"

        updated = GENERATED.sub(regenerate, text)
        if args.write and args.measured:
            updated = MEASURED_BLOCK.sub(measure, updated)
        if args.write:
            if updated != text:
                readme.write_text(updated)
                print("README.md: generated blocks rewritten")
            return 1 if failures else 0

        for n in indented_code(text):
            fail(f"README.md:{n}: an indented code block; fence it so that this test runs it (or skips it)")
        ran = 0
        session, sessions_from = [], []
        for line, language, code, before in blocks(text):
            where = f"README.md:{line}"
            skip = SKIP.search(before)
            if skip:
                continue
            named = IS_FILE.search(before)
            if named and (source / named.group(1)).read_text() != code:
                fail(f"{where}: the block differs from {named.group(1)}")
            if language == "console":
                console(code, where, cwd, env)
            elif language == "sh":
                sh(code, where, cwd, env)
            elif language in ("c", "cpp"):
                c_like(language, code, where, cwd, env, build)
            elif language == "python":
                if ">>>" not in code:
                    fail(f"{where}: a python block without doctest examples (>>>), which nothing runs")
                session.append(code)
                sessions_from.append(where)
            else:
                fail(f"{where}: a {language} block that nothing runs; run it here or mark it skipped, with why")
                continue
            ran += 1
        if session:
            python("".join(session), ", ".join(sessions_from), cwd, env, args.python)
        error_table(text, (source / "include" / "aquaprop.h").read_text())
        measured_blocks(text, source)

        # The tour of make demo.
        r = subprocess.run(["bash", str(source / "examples" / "tour.sh"), "build/bin/aquaprop"], cwd=cwd, env=env,
                           capture_output=True, text=True, timeout=TIMEOUT)
        sections = re.findall(r"^(\d)\. ", r.stdout, re.M)
        if r.returncode != 0 or sections != list("123456") or "-1000 (temperature above range)" not in r.stdout:
            fail(f"examples/tour.sh exits {r.returncode}, sections {sections}: {r.stderr.strip()!r}")

    print(f"readme_test: {ran} blocks run,", "all passed" if not failures else f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
