# The two everyday commands: `make run` and `make test`. Both install what they
# need first (scripts/bootstrap), then build with CMake and Ninja.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
CMAKE_COMMON := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

.PHONY: run test bench bootstrap build build-test build-fuzz format clean package install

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

# A Debian package of the release build (installs under /usr), checked by unpacking it and
# running its programs. `make test` checks the newest one again (and skips that without one).
PACKAGE_DIR ?= build/package
package: bootstrap
	cmake -S . -B $(PACKAGE_DIR) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORV_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target orvantis orvantis-cli orv_desktop_files
	rm -f $(PACKAGE_DIR)/orvantis-plus_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB
	bash packaging/check-package.sh $(PACKAGE_DIR)/orvantis-plus_*.deb

# Installs the release build into PREFIX (default /usr/local; DESTDIR stages it elsewhere).
PREFIX ?= /usr/local
install: build
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target orvantis orvantis-cli orv_desktop_files
	cmake --install $(RELEASE_DIR)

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
