# Thin driver over CMake: make demo | test | install | deb | bench | docs | clean
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

# Debian packages the build and the tests need, with a file that shows each is there.
PACKAGES = cmake:/usr/bin/cmake g++:/usr/bin/g++ make:/usr/bin/make \
           libgtest-dev:/usr/include/gtest/gtest.h libgmock-dev:/usr/include/gmock/gmock.h \
           libbenchmark-dev:/usr/include/benchmark/benchmark.h valgrind:/usr/bin/valgrind \
           python3:/usr/bin/python3 python3-pytest:/usr/lib/python3/dist-packages/pytest/__init__.py \
           python3-numpy:/usr/lib/python3/dist-packages/numpy/__init__.py \
           python3-matplotlib:/usr/lib/python3/dist-packages/matplotlib/__init__.py \
           python3-pip:/usr/lib/python3/dist-packages/pip/__init__.py python3-venv:/usr/share/doc/python3-venv \
           python3-pandas:/usr/lib/python3/dist-packages/pandas/__init__.py \
           python3-dask:/usr/lib/python3/dist-packages/dask/dataframe/__init__.py \
           python3-distributed:/usr/lib/python3/dist-packages/distributed/__init__.py \
           pkgconf:/usr/bin/pkg-config dpkg-dev:/usr/bin/dpkg-shlibdeps file:/usr/bin/file

.PHONY: all deps build demo test test-release test-asan test-tsan test-python docs readme count-instructions bench clean \
        install deb test-install test-deb test-python-install test-reference

all: build

deps:
	@missing=""; for pf in $(PACKAGES); do \
	  pkg=$${pf%%:*}; file=$${pf#*:}; [ -e "$$file" ] || missing="$$missing $$pkg"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null; then \
	    echo "installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "missing Debian packages:$$missing (install them, or run make as root)"; exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DAQ_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The library and the command-line tool alone (no tests, no benchmarks, only the compiler and
# CMake installed), the build's output in a log, then a short tour of the tool in bar and degC.
DEMO_PACKAGES = cmake:/usr/bin/cmake g++:/usr/bin/g++ make:/usr/bin/make
demo:
	@$(MAKE) --no-print-directory deps PACKAGES="$(DEMO_PACKAGES)"
	@mkdir -p $(BUILD); log=$(BUILD)/demo-build.log; \
	echo "building the library and the command-line tool in $(BUILD)/ (log: $$log)"; \
	if cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DAQ_TESTS=OFF -DAQ_BENCH=OFF $(CMAKE_FLAGS) >$$log 2>&1 && \
	   cmake --build $(BUILD) -j $(JOBS) --target aquaprop aquaprop_cli >>$$log 2>&1; \
	then echo; bash examples/tour.sh $(BUILD)/bin/aquaprop; \
	else tail -n 30 $$log; echo "make demo: the build failed; the whole log is $$log"; exit 1; fi

# make test: every step below, each run to its end even when another fails, then one summary
# line. The check of the generated tables against ../shared/reference is a step only where that
# folder exists (a clone on its own builds and tests without it).
TEST_STEPS = format-check test-release test-asan test-tsan test-python test-python-install test-install test-deb \
             test-windows test-calc test-fuzz bench-check test-tidy
REFERENCE ?= ../shared/reference
TEST_STEPS += $(if $(wildcard $(REFERENCE)),test-reference)
# Steps that cannot run on this machine (their Debian packages are missing and cannot be
# installed): run all the same, they say why and are counted as skipped.
TEST_SKIP = $(if $(WIN_CAN_INSTALL),,$(if $(WIN_MISSING),test-windows) $(if $(CALC_MISSING),test-calc))

# Steps started in the background as soon as the Debian packages are in place, each logging to
# $(TEST_LOGS)/<step>.log: the fuzz step keeps about one core busy for two and a half minutes (the
# tail of its library's build, then the 60 s run), so it runs beside the steps before it instead of
# after them. Its output and its own time are printed in its place in the order above, once it has
# ended; without the packages it runs in its place like the others.
TEST_BACKGROUND = test-fuzz
TEST_LOGS = $(BUILD)/test-logs

test:
	@start=$$(date +%s); passed=0; skipped=0; failed=""; bg=""; \
	if $(MAKE) --no-print-directory deps; then \
	  mkdir -p $(TEST_LOGS); \
	  for step in $(filter $(TEST_STEPS),$(TEST_BACKGROUND)); do \
	    rm -f $(TEST_LOGS)/$$step.status; \
	    ( t0=$$(date +%s); $(MAKE) --no-print-directory $$step >$(TEST_LOGS)/$$step.log 2>&1; \
	      echo "$$? $$(( $$(date +%s) - t0 ))" >$(TEST_LOGS)/$$step.status ) & \
	    bg="$$bg $$step:$$!"; \
	  done; \
	fi; \
	for step in $(TEST_STEPS); do \
	  pid=""; for sp in $$bg; do [ "$${sp%%:*}" = "$$step" ] && pid=$${sp#*:}; done; \
	  if [ -n "$$pid" ]; then \
	    echo "==== $$step (started in the background with the first step; log: $(TEST_LOGS)/$$step.log)"; \
	    wait $$pid; cat $(TEST_LOGS)/$$step.log; rc=1; secs=0; \
	    read -r rc secs <$(TEST_LOGS)/$$step.status || rc=1; \
	  else \
	    echo "==== $$step"; t0=$$(date +%s); \
	    $(MAKE) --no-print-directory $$step; rc=$$?; secs=$$(( $$(date +%s) - t0 )); \
	  fi; \
	  if [ "$$rc" != 0 ]; then failed="$$failed $$step"; r=FAILED; \
	  else case " $(TEST_SKIP) " in *" $$step "*) skipped=$$((skipped + 1)); r=skipped;; \
	       *) passed=$$((passed + 1)); r=passed;; esac; fi; \
	  echo "==== $$step: $$r in $$secs s"; \
	done; \
	n=$$(echo $$failed | wc -w); t=$$(( $$(date +%s) - start )); \
	echo "make test: $$passed steps passed, $$n failed$${failed:+ (}$${failed# }$${failed:+)}, $$skipped skipped, $$((t / 60)) min $$((t % 60)) s"; \
	[ "$$n" = 0 ]

# The generated coefficient and check tables against the reference data.
test-reference:
	/usr/bin/python3 tools/gen_tables.py --check --reference $(REFERENCE)

# The Python package against this build's library, and its command-line tool for the C results.
test-python: build
	AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so AQUAPROP_CLI=$(abspath $(BUILD))/bin/aquaprop \
	  /usr/bin/python3 -m pytest -q -p no:cacheprovider bindings/python/tests

# The property diagrams under docs/, drawn from this build's library, and the README's generated
# parts with the benchmark times (bench/check/check_budgets.py --times), the Dask benchmark
# (make bench-dask, a few minutes) and the Calc add-in's cost per cell (the Calc tests): the
# README's blocks "<!-- measured: ... -->", which tests/readme_test.py --measured rewrites from
# the results these leave in $(BUILD).
docs: readme
	AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so /usr/bin/python3 tools/diagrams.py docs
	cmake -S . -B $(BUILD) -DAQ_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target bench_budgets
	$(BUILD)/bench/bench_budgets --benchmark_min_time=0.5 --benchmark_repetitions=3 \
	  --benchmark_report_aggregates_only=true --benchmark_format=json >$(BUILD)/bench_budgets.json
	/usr/bin/python3 bench/check/check_budgets.py $(BUILD)/count_instructions --readme README.md --write \
	  --times $(BUILD)/bench_budgets.json
	cmake -S . -B $(BUILD) -DAQ_BENCH=OFF >/dev/null
	rm -f $(BUILD)/dask_bench.json $(CALC_COST)
	$(MAKE) --no-print-directory bench-dask BENCH_DASK_ARGS=
	$(MAKE) --no-print-directory test-calc
	/usr/bin/python3 tests/readme_test.py --write --measured . $(BUILD)

# The README's generated parts without the times: the blocks marked "generated"
# (tests/readme_test.py --write) and the instruction counts of the budget table; make test
# checks both (readme_test, bench-check).
readme: build count-instructions
	/usr/bin/python3 tests/readme_test.py --write . $(BUILD)
	/usr/bin/python3 bench/check/check_budgets.py $(BUILD)/count_instructions --readme README.md --write

# Installation: the header(s), the shared library (SONAME libaquaprop.so.1), the static library,
# the command-line tool, aquaprop.pc and the CMake package under PREFIX (DESTDIR is honoured).
# ldconfig runs after an install into /usr or /usr/local as root.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ] && [ "$$(id -u)" = 0 ]; then \
	  case "$(PREFIX)" in /usr|/usr/|/usr/local|/usr/local/) ldconfig;; esac; \
	fi

# Debian packages in $(DEB_BUILD)/packages: libaquaprop1 (the shared library), libaquaprop-dev
# (headers, static library, aquaprop.pc, CMake package) and aquaprop (the command-line tool),
# from a build for the prefix /usr (multiarch library folder).
DEB_BUILD ?= build-deb
deb: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DAQ_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS)
	rm -rf $(DEB_BUILD)/packages
	cd $(DEB_BUILD) && cpack -G DEB >cpack.log || { cat cpack.log; exit 1; }
	@ls $(DEB_BUILD)/packages/*.deb

# An installed tree (make install into a scratch prefix) and the Debian packages (unpacked into a
# scratch root, and installed with dpkg -i into a throwaway overlay of / where the machine allows
# it) as users see them: files, SONAME, one version, and a C program built against them with
# pkg-config, find_package and a plain cc ... -laquaprop (tests/install/).
INSTALL_CHECK = $(BUILD)/install-check
test-install: build
	rm -rf $(INSTALL_CHECK) && mkdir -p $(INSTALL_CHECK)/consumers
	$(MAKE) --no-print-directory install PREFIX=$(abspath $(INSTALL_CHECK))/prefix >/dev/null
	bash tests/install/check_consumers.sh $(INSTALL_CHECK)/prefix $(INSTALL_CHECK)/consumers include/aquaprop.h
	rm -rf $(INSTALL_CHECK)

test-deb: deb
	rm -rf $(DEB_BUILD)/check && mkdir -p $(DEB_BUILD)/check/unpacked $(DEB_BUILD)/check/dpkg
	bash tests/install/check_debs.sh $(DEB_BUILD)/packages $(DEB_BUILD)/check/unpacked include/aquaprop.h
	bash tests/install/check_dpkg_install.sh $(DEB_BUILD)/packages $(DEB_BUILD)/check/dpkg include/aquaprop.h
	rm -rf $(DEB_BUILD)/check

# pip install ./bindings/python into a fresh virtual environment of every Python 3.9+ here.
PYTHON_CHECK = $(BUILD)/python-install
test-python-install: build
	rm -rf $(PYTHON_CHECK) && mkdir -p $(PYTHON_CHECK)
	bash tests/install/check_python.sh . $(abspath $(BUILD))/libaquaprop.so $(PYTHON_CHECK)
	rm -rf $(PYTHON_CHECK)

test-release: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_FLAGS_SANITIZE=-O1 \
	  -DCMAKE_C_FLAGS_SANITIZE=-O1 -DAQ_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

# The threaded tests (batch evaluation, caller-owned engines) under ThreadSanitizer; any report
# fails the run.
TSAN_BUILD ?= build-tsan
TSAN_FLAGS = -fsanitize=thread -fno-omit-frame-pointer
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread $(CMAKE_FLAGS) >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target batch_test cxx_api_test
	TSAN_OPTIONS="halt_on_error=1 exitcode=66 $(TSAN_OPTIONS)" \
	  ctest --test-dir $(TSAN_BUILD) -R '^(batch_test|cxx_api_test)$$' --output-on-failure

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DAQ_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# StmPHT over 1e8 states: a Dask LocalCluster of one worker per core against the numpy path and a
# Python loop (bench/dask_bench.py; a few minutes, not part of make test). BENCH_DASK_ARGS passes
# options, e.g. BENCH_DASK_ARGS="--states 1e7 --workers 4". The results go to $(BUILD)/dask_bench.json,
# which make docs writes into the README (at the default size: make docs passes no options).
BENCH_DASK_ARGS ?=
.PHONY: bench-dask
bench-dask: build
	AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so /usr/bin/python3 bench/dask_bench.py \
	  --json $(BUILD)/dask_bench.json $(BENCH_DASK_ARGS)

# Windows: aquaprop.dll for 32-bit (i686) and 64-bit (x86_64) Windows, cross-built with
# MinGW-w64 and tested under wine. `make dll` leaves both DLLs and the VBA module in
# $(WIN_DIST) (x86/aquaprop.dll, x64/aquaprop.dll, aquaprop.bas, aquaprop.h) and the module in
# bindings/vba/. The Windows tests are skipped, with a message, only where the packages below
# are missing and cannot be installed (not root, or no apt-get).
WIN_BUILD ?= build-windows
WIN_DIST  ?= $(WIN_BUILD)/dist
WIN_PACKAGES = cmake=/usr/bin/cmake python3=/usr/bin/python3 g++-mingw-w64-i686-posix=/usr/bin/i686-w64-mingw32-g++-posix \
               g++-mingw-w64-x86-64-posix=/usr/bin/x86_64-w64-mingw32-g++-posix \
               wine=/usr/bin/wine wine64=/usr/lib/wine/wine64 wine32:i386=/usr/lib/wine/wine
WIN_MISSING = $(strip $(foreach pf,$(WIN_PACKAGES),$(if $(wildcard $(lastword $(subst =, ,$(pf)))),,$(firstword $(subst =, ,$(pf))))))
WIN_CAN_INSTALL = $(shell [ "$$(id -u)" = 0 ] && command -v apt-get >/dev/null && echo yes)
# Both architectures run their tests in one wine prefix, $(WIN_BUILD)/wineprefix.
WIN_CMAKE = -DCMAKE_BUILD_TYPE=Release -DAQ_TESTS=OFF -DAQ_BENCH=OFF -DAQ_WINEPREFIX=$(abspath $(WIN_BUILD))/wineprefix \
            $(CMAKE_FLAGS)

.PHONY: dll deps-windows test-windows windows-check windows-build-i686 windows-build-x86_64

deps-windows:
	@if [ -n "$(WIN_MISSING)" ]; then \
	  if [ -n "$(WIN_CAN_INSTALL)" ]; then \
	    echo "installing for the Windows DLLs: $(WIN_MISSING)"; \
	    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(WIN_MISSING) >/dev/null || exit 1; \
	  else \
	    echo "missing Debian packages: $(WIN_MISSING) (install them, or run make as root)"; exit 1; \
	  fi; \
	fi

windows-build-i686 windows-build-x86_64: windows-build-%: deps-windows
	cmake -S . -B $(WIN_BUILD)-$* -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-$*-w64-mingw32.cmake $(WIN_CMAKE) >/dev/null
	cmake --build $(WIN_BUILD)-$* -j $(JOBS)

dll: windows-build-i686 windows-build-x86_64
	rm -rf $(WIN_DIST) && mkdir -p $(WIN_DIST)/x86 $(WIN_DIST)/x64
	cp $(WIN_BUILD)-i686/bin/aquaprop.dll $(WIN_DIST)/x86/
	cp $(WIN_BUILD)-x86_64/bin/aquaprop.dll $(WIN_DIST)/x64/
	cp $(WIN_BUILD)-x86_64/bin/aquaprop.bas include/aquaprop.h $(WIN_DIST)/
	cp $(WIN_DIST)/aquaprop.bas bindings/vba/aquaprop.bas
	@echo "Windows files in $(WIN_DIST): x86/aquaprop.dll (32-bit Office), x64/aquaprop.dll (64-bit Office), aquaprop.bas"

test-windows:
	@if [ -n "$(WIN_MISSING)" ] && [ -z "$(WIN_CAN_INSTALL)" ]; then \
	  echo "SKIPPED: the Windows DLL tests need the Debian packages $(WIN_MISSING), which cannot be installed here (not root, or no apt-get)"; \
	else \
	  $(MAKE) --no-print-directory windows-check; \
	fi

windows-check: windows-build-i686 windows-build-x86_64
	ctest --test-dir $(WIN_BUILD)-i686 -j $(JOBS) --output-on-failure
	ctest --test-dir $(WIN_BUILD)-x86_64 -j $(JOBS) --output-on-failure

# ---- Fuzzing, instruction budgets and static checks ---------------------------------------
# clang with its libFuzzer runtime for the fuzz harness, clang-tidy for the static checks.
PACKAGES += clang:/usr/bin/clang++ clang-format:/usr/bin/clang-format \
            libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a \
            clang-tidy:/usr/bin/run-clang-tidy

.PHONY: fuzz test-fuzz bench-check test-tidy grid-check format format-check

# The libFuzzer harness of the exports (tests/fuzz/fuzz_exports.cpp) over the library's counted
# build (aquaprop_counted: every call held to its budget of evaluations) by clang with coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer at -O1, run for FUZZ_SECONDS on the seed corpus
# tests/fuzz/corpus. New inputs are kept in $(FUZZ_BUILD)/corpus from run to run, failing ones
# land in $(FUZZ_BUILD)/crashes; the first failure ends the run and fails make. -timeout=10 is
# the coarse backstop of time: an input that runs for seconds fails, whatever its count.
# FUZZ_OPTIONS passes more libFuzzer options (e.g. -fork=8).
FUZZ_BUILD   ?= build-fuzzer
FUZZ_SECONDS ?= 600
FUZZ_OPTIONS ?=
FUZZ_SAN      = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Fuzz \
	  -DCMAKE_CXX_FLAGS_FUZZ="-O1 -g -fsanitize=fuzzer-no-link $(FUZZ_SAN)" -DAQ_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target aquaprop_counted
	clang++ -std=c++17 -O1 -g -fsanitize=fuzzer $(FUZZ_SAN) -Wall -Wextra -Werror -DAQUAPROP_COUNT_EVALUATIONS \
	  -Iinclude -Isrc -Itests tests/fuzz/fuzz_exports.cpp $(FUZZ_BUILD)/libaquaprop_counted.a -o $(FUZZ_BUILD)/fuzz_exports
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/crashes; log=$(FUZZ_BUILD)/fuzz.log; \
	echo "fuzzing for $(FUZZ_SECONDS) s (log: $$log)"; \
	if $(FUZZ_BUILD)/fuzz_exports -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	     -artifact_prefix=$(FUZZ_BUILD)/crashes/ $(FUZZ_OPTIONS) $(FUZZ_BUILD)/corpus tests/fuzz/corpus >$$log 2>&1; \
	then grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added|worst evaluations|  )' $$log; \
	else grep -E '^Stm|ERROR|SUMMARY|runtime error|Test unit written' $$log; tail -n 5 $$log; exit 1; fi

test-fuzz:
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

# Instructions per call of the exports of bench/budget_rows.h, counted by callgrind, against
# their budgets (bench/check/check_budgets.py). The budgets hold for this Release build (gcc -O3).
bench-check: count-instructions
	/usr/bin/python3 bench/check/check_budgets.py $(BUILD)/count_instructions --readme README.md

count-instructions: build
	$(CXX) -std=c++17 -O2 -Wall -Wextra -Werror -Iinclude -Isrc -Ibench bench/check/count_instructions.cpp \
	  $(BUILD)/libaquaprop.a -o $(BUILD)/count_instructions

# The C and C++ sources in the layout of .clang-format (clang-format 14). Left out: the public
# header, aligned by hand and read by the generators and the Python package, and the fitted start
# tables, which tools/fit_ifc67.py and tools/fit_region3_start.py write and check. Generated
# coefficient and check tables sit between clang-format off and on, one printed row per line.
FORMAT_FILES = $(shell find src tests bench cli tools \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) \
                 ! -path 'tests/fuzz/corpus/*' ! -name fitted_tables.h ! -name region3_start_table.h | sort)
format-check: deps
	@clang-format --dry-run -Werror $(FORMAT_FILES) && echo "clang-format: $(words $(FORMAT_FILES)) sources formatted"
format:
	clang-format -i $(FORMAT_FILES)

# Every export's results over the dense grid of tools/result_grid.cpp against the committed digest
# tests/data/result_grid.digest. A change that alters results on purpose regenerates it with
# `$(BUILD)/bin/result_grid digest > tests/data/result_grid.digest` and names the change;
# `result_grid dump` and `result_grid compare` list the calls that differ between two builds.
grid-check: build
	@$(BUILD)/bin/result_grid digest | diff -u tests/data/result_grid.digest - >$(BUILD)/grid.diff && \
	  echo "result grid: identical to tests/data/result_grid.digest" || \
	  { head -n 40 $(BUILD)/grid.diff; echo "result grid: differs from tests/data/result_grid.digest"; exit 1; }

# clang-tidy (checks in .clang-tidy) over the library's sources under src/, with the compile
# database of the Release build; any finding fails.
test-tidy: build
	cmake -S . -B $(BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	@echo "clang-tidy over src/"; log=$(BUILD)/clang-tidy.log; \
	run-clang-tidy -quiet -p $(BUILD) -j $(JOBS) '$(abspath src)/.*\.cpp$$' >$$log 2>&1; rc=$$?; \
	grep -vE '^clang-tidy|^[0-9]+ warnings? generated' $$log; exit $$rc

# Every build tree the targets above make, the Windows trees and their wine prefix included.
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(WIN_BUILD) $(WIN_BUILD)-i686 \
	  $(WIN_BUILD)-x86_64 bindings/python/build

# ---- LibreOffice Calc add-in ---------------------------------------------------------------
# `make oxt` builds $(OXT): the exports as Calc cell functions (=STMPTH(1;500;3)), a Python UNO
# component (bindings/calc/aquaprop_addin.py) over the Python package and the library, both
# carried inside the extension. The interface (IDL, compiled to a type library by the SDK's
# unoidl-write) and the Function Wizard text come from include/aquaprop.h (tools/gen_calc.py).
# `make test-calc` installs it into a throwaway profile of a headless LibreOffice and checks the
# cells against the library; it installs the packages below with apt-get when run as root and
# skips, saying so, where they are missing and cannot be installed.
CALC_BUILD   ?= $(BUILD)/calc
OXT          ?= $(BUILD)/aquaprop.oxt
LO_DIR       ?= /usr/lib/libreoffice
UNOIDL_WRITE  = $(LO_DIR)/sdk/bin/unoidl-write
CALC_PACKAGES = libreoffice-calc-nogui=$(LO_DIR)/program/libsclo.so \
                libreoffice-script-provider-python=$(LO_DIR)/program/pythonscript.py \
                python3-uno=/usr/lib/python3/dist-packages/uno.py \
                libreoffice-dev=$(UNOIDL_WRITE)
CALC_MISSING = $(strip $(foreach pf,$(CALC_PACKAGES),$(if $(wildcard $(lastword $(subst =, ,$(pf)))),,$(firstword $(subst =, ,$(pf))))))
CALC_TESTS   ?= tests/calc

.PHONY: oxt deps-calc test-calc calc-check examples

# Installs what is missing where it can (root with apt-get: WIN_CAN_INSTALL), without the
# recommended packages (about 300 more).
deps-calc:
	@if [ -n "$(CALC_MISSING)" ]; then \
	  if [ -n "$(WIN_CAN_INSTALL)" ]; then \
	    echo "installing for the Calc add-in: $(CALC_MISSING)"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $(CALC_MISSING) >/dev/null || exit 1; \
	  else \
	    echo "missing Debian packages: $(CALC_MISSING) (install them, or run make as root)"; exit 1; \
	  fi; \
	fi

oxt: build deps-calc
	rm -rf $(CALC_BUILD) && mkdir -p $(CALC_BUILD)/pythonpath/aquaprop
	/usr/bin/python3 tools/gen_calc.py include/aquaprop.h $(CALC_BUILD)
	$(UNOIDL_WRITE) $(LO_DIR)/program/types.rdb $(CALC_BUILD)/XAquaProp.idl $(CALC_BUILD)/aquaprop.rdb
	cp bindings/calc/aquaprop_addin.py $(CALC_BUILD)/
	cp bindings/python/aquaprop/*.py include/aquaprop.h $(CALC_BUILD)/pythonpath/aquaprop/
	cp -L $(BUILD)/libaquaprop.so $(CALC_BUILD)/pythonpath/aquaprop/libaquaprop.so
	rm -f $(OXT) && cd $(CALC_BUILD) && /usr/bin/python3 -m zipfile -c $(abspath $(OXT)) META-INF description.xml \
	  aquaprop.components aquaprop.rdb AquaPropFunctions.xcu aquaprop_addin.py pythonpath
	@echo "Calc extension: $(OXT)"

test-calc:
	@if [ -n "$(CALC_MISSING)" ] && [ -z "$(WIN_CAN_INSTALL)" ]; then \
	  echo "SKIPPED: the Calc add-in tests need the Debian packages $(CALC_MISSING), which cannot be installed here (not root, or no apt-get)"; \
	else \
	  $(MAKE) --no-print-directory calc-check; \
	fi

# The example workbooks of examples/, written by examples/make_workbooks.py (tests/calc checks
# that the committed files are what it writes).
examples:
	/usr/bin/python3 examples/make_workbooks.py examples

# The add-in in a headless LibreOffice (tests/calc); -s shows the cost per cell, which the test
# also saves in $(CALC_COST) for the README (make docs).
CALC_COST ?= $(BUILD)/calc_cost.json
calc-check: oxt
	AQUAPROP_OXT=$(abspath $(OXT)) AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so AQUAPROP_CALC_COST=$(abspath $(CALC_COST)) \
	  /usr/bin/python3 -m pytest -q -s -p no:cacheprovider $(CALC_TESTS)
