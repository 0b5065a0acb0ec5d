# The two commands of the README, plus the benchmarks.
#   make run    install what is missing, release build, run the main job
#   make test   install what is missing, sanitizer build, run every test; then the clang build's unit tests
#   make bench  install what is missing (with benchmark-only libraries), build and run the benchmarks
#   make clang  the second half of make test alone: build everything with clang, run the unit tests

JOBS ?= $(shell nproc)
BUILD_DIR ?= build
RELEASE_DIR := $(BUILD_DIR)/release
TEST_DIR := $(BUILD_DIR)/test
BENCH_DIR := $(BUILD_DIR)/bench
CLANG_DIR := $(BUILD_DIR)/clang
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

.PHONY: deps run test clang bench clean

deps:
	@bash scripts/install-deps.sh

# The example runs in a build folder with a home of its own, so the user's home stays untouched.
run: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DKIV_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)
	sh examples/fourwheeler/run.sh $(abspath $(RELEASE_DIR))/platform/maya/standin-host \
	  $(abspath $(RELEASE_DIR))/examples/tovrin_example.so $(abspath $(RELEASE_DIR))/examples/report/take-report \
	  $(abspath $(RELEASE_DIR))/examples/take

test: deps
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_BUILD_TESTS=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)
	@$(MAKE) --no-print-directory clang

# The second compiler keeps the tree portable. A release build without sanitizers is enough; the
# host scripts already ran in the sanitizer build.
clang: deps
	@cmake -S . -B $(CLANG_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DKIV_BUILD_TESTS=ON >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)
	cd $(CLANG_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS) -L unit

bench:
	@bash scripts/install-deps.sh --bench
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for program in $(BENCH_DIR)/bench/*_bench; do echo "== $$program"; $$program $(BENCH_ARGS) || exit 1; done

clean:
	rm -rf $(BUILD_DIR)
