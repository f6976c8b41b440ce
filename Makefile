# The two commands of the README. Each first installs what is missing (tools/setup.sh).
#   make run    builds the game and opens its window
#   make test   builds and runs every test, also under AddressSanitizer and UBSan
#   make bench  builds and runs the benchmarks
#   make bench-desktop  measures the real game window on its own Xvfb (tools/bench/desktop/bench.py;
#               installs Xvfb, xdotool and xwd from tools/bench/desktop/packages.txt; about 3 minutes)
#   make check  the quick inner loop: the dev build and its tests, no sanitizers
#   make format formats every C++ source with the project's .clang-format
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup run test check format test-dev test-asan bench bench-desktop clean

setup:
	@tools/setup.sh

run: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target vexilune -j $(JOBS)
	./build/release/vexilune $(ARGS)

test: setup test-dev test-asan

check: setup test-dev

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

test-dev:
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  ctest --preset asan

bench: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target vexilune_bench -j $(JOBS)
	./build/release/tools/bench/vexilune_bench $(ARGS)

bench-desktop: setup
	python3 tools/bench/desktop/bench.py --jobs $(JOBS) $(ARGS)

clean:
	rm -rf build
