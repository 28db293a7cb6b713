# Thin driver over CMake: make demo | test | bench | clean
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
           python3-pip:/usr/lib/python3/dist-packages/pip/__init__.py \
           python3-setuptools:/usr/lib/python3/dist-packages/setuptools/__init__.py \
           python3-wheel:/usr/lib/python3/dist-packages/wheel/__init__.py

.PHONY: all deps build demo test test-release test-asan test-tsan test-python docs bench clean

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
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@bin=$(BUILD)/bin/aquaprop; \
	printf '%-28s %22s %22s %22s\n' "state (unit system 3)" "h kJ/kg" "s kJ/(kg K)" "v m3/kg"; \
	for st in "3 300" "0.0035 700" "25 650" "30 2000"; do \
	  set -- $$st; \
	  printf '%-28s %22s %22s %22s\n' "p = $$1 MPa, T = $$2 K" \
	    "$$($$bin StmPTH $$1 $$2 3)" "$$($$bin StmPTS $$1 $$2 3)" "$$($$bin StmPTV $$1 $$2 3)"; \
	done

test: test-release test-asan test-tsan test-python

# The Python package against this build's library, and its command-line tool for the C results.
test-python: build
	AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so AQUAPROP_CLI=$(abspath $(BUILD))/bin/aquaprop \
	  /usr/bin/python3 -m pytest -q -p no:cacheprovider bindings/python/tests

# The property diagrams under docs/, drawn from this build's library.
docs: build
	AQUAPROP_LIBRARY=$(abspath $(BUILD))/libaquaprop.so /usr/bin/python3 tools/diagrams.py docs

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

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
