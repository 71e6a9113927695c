# The two everyday commands: `make run` and `make test`. Both install what they
# need first (scripts/bootstrap), then build with CMake and Ninja.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: run test bench bootstrap build build-test build-fuzz format clean

bootstrap:
	@bash scripts/bootstrap

build: bootstrap
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target orvantis orvantis-cli

# Starts the program; with no device attached it starts the built-in simulator. Without a
# display it monitors the simulator from the terminal instead.
run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	  bash scripts/run-headless $(RELEASE_DIR)/src/cli/orvantis-cli $(ARGS); \
	else \
	  $(RELEASE_DIR)/src/gui/orvantis --simulate=auto $(ARGS); \
	fi

build-test: bootstrap
	cmake -S . -B $(TEST_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
	  -DORV_SANITIZE=ON -DORV_WERROR=ON -DORV_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

build-fuzz: bootstrap
	cmake -S . -B $(FUZZ_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DORV_FUZZ_ONLY=ON -DORV_WERROR=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Every test: unit, simulator, pty integration and offscreen GUI tests under
# ASan/UBSan, then the fuzz targets for a fixed number of inputs.
test: build-test build-fuzz
	ctest --test-dir $(FUZZ_DIR) --output-on-failure -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS) --timeout 300

bench: bootstrap
	cmake -S . -B build/bench $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# The long soak of online monitoring: 200 units sending every 10 s for 48 virtual hours through
# the in-memory simulator, in an optimised build of its own. Prints what went through.
SOAK_DIR := build/soak
.PHONY: soak
soak: bootstrap
	cmake -S . -B $(SOAK_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_BENCH=OFF
	cmake --build $(SOAK_DIR) -j $(JOBS) --target test_integration
	ORV_SOAK=long $(SOAK_DIR)/tests/test_integration --gtest_filter='MonitoringSoakTest.Long*'
