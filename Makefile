BUILD_DIR ?= build
RUN_DIR ?= build-run
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
BENCH_DIR ?= build-bench
PACKAGE_DIR ?= build-package
ARM64_DIR ?= build-arm64
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZERS := calendar settings sealed_header journal drip_csv clue_json flo_json periodical \
  apple_health quindra_csv date_list

.PHONY: all deps build run test test-sanitize test-arm64 fuzz bench package clean

all: build

deps:
	@./scripts/install-deps.sh

# The team's builds turn warnings into errors; a plain CMake build only warns. This build
# compiles the program's layers in batches, as `make run` does; the sanitizer build compiles
# every source on its own, without precompiled headers (cmake/QuindraFastBuild.cmake).
build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
	  -DQUINDRA_UNITY_BUILD=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and what building it needs: no tests, no test frameworks. A directory of
# its own, so that neither this nor `make test` reconfigures and rebuilds the other's.
run:
	@./scripts/install-deps.sh --run
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUINDRA_UNITY_BUILD=ON
	cmake --build $(RUN_DIR) -j $(JOBS) --target quindra
	./$(RUN_DIR)/app/quindra

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUINDRA_SANITIZE=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUINDRA_PRECOMPILED_HEADERS=OFF -DQUINDRA_UNITY_BUILD=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each fuzzer runs for FUZZ_SECONDS on a copy of its committed corpus; new inputs and crash
# files stay in $(FUZZ_DIR).
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDRA_FUZZ=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZERS:%=%_fuzzer)
	@set -e; for f in $(FUZZERS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$f $(FUZZ_DIR)/crashes/$$f; \
	  cp fuzz/corpus/$$f/* $(FUZZ_DIR)/corpus/$$f/; \
	  echo "== $${f}_fuzzer for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/$${f}_fuzzer -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/$$f.dict \
	    -artifact_prefix=$(FUZZ_DIR)/crashes/$$f/ $(FUZZ_DIR)/corpus/$$f; \
	done

# Built for size, as the package is. The window's start-up and resident memory are measured
# beside a bare Qt window, each a process of its own on an X server the benchmark starts.
bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DQUINDRA_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target quindra_bench quindra_import_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/quindra_bench
	$(BENCH_DIR)/bench/quindra_import_bench

# The core and view layers and their tests, cross-built for arm64 and run under qemu-aarch64:
# the statistics give the same bits there as on x86. Not part of `make test`.
test-arm64: deps
	@./scripts/install-deps.sh --arm64
	cmake -S tests/cross -B $(ARM64_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tests/cross/aarch64-linux-gnu.cmake \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(ARM64_DIR) -j $(JOBS)
	cd $(ARM64_DIR) && ctest --output-on-failure -j $(JOBS)

# As a packager builds it: built for size, without the tests, with the distribution's hardening
# flags (dpkg-buildflags); then the package's binaries are checked for that hardening.
package: deps
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
	  -DQUINDRA_HARDENING=ON
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -f $(PACKAGE_DIR)/quindra_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB
	sh tests/install/check_package.sh $(PACKAGE_DIR)/quindra_*.deb

clean:
	rm -rf $(BUILD_DIR) $(RUN_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(PACKAGE_DIR) $(ARM64_DIR)
