# make run: install what is missing, build, start the program in data/.
# make test: install what is missing, build, run every test (also under the sanitizers).
# make gallery: build, and show examples/gallery.dfm (every control of the library) live.
BUILD ?= build
JOBS ?= $(shell nproc)
# A compiler cache where one is installed; nothing depends on it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Our own builds: warnings are errors, and the program links the C++ runtime in for its start-up
# (both off for packagers, see CMakeLists.txt). make bench adds the benchmarks.
OPTIONS := -DTAV_WERROR=ON -DTAV_STATIC_LIBSTDCXX=ON
BENCH_OPTION := -DTAV_BENCH=OFF

.PHONY: all deps build run gallery test test-fast test-sanitize fuzz-smoke bench clean

all: build

deps:
	@./tools/install-deps.sh

build: deps
	@cmake -G Ninja -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OPTIONS) $(BENCH_OPTION) $(LAUNCHER) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@BUILD=$(BUILD) ./tools/run.sh

gallery: build
	@BUILD=$(BUILD) RUN_PROGRAM=tavendor-form RUN_TITLE="Tavendor controls" RUN_SHOT=gallery.png \
		./tools/run.sh "$(CURDIR)/examples/gallery.dfm"

test-fast: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-sanitize: deps
	@cmake -G Ninja -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DTAV_SANITIZE=ON -DTAV_WERROR=ON $(LAUNCHER) >/dev/null
	@cmake --build $(BUILD)-asan -j$(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j$(JOBS) -E '^e2e\.'

fuzz-smoke: deps
	@CC=clang CXX=clang++ cmake -G Ninja -S . -B $(BUILD)-fuzz -DTAV_FUZZ=ON -DTAV_SANITIZE=ON -DTAV_TESTS=OFF -DTAV_WERROR=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j$(JOBS) --target $$(cmake --build $(BUILD)-fuzz --target help | grep -o "^fuzz_[a-z_]*" | tr "\n" " ")
	@./tools/fuzz-smoke.sh $(BUILD)-fuzz

test: test-fast test-sanitize fuzz-smoke

# The bench packages come before the build is configured with the benchmarks, which need FLTK.
bench:
	@./tools/install-deps.sh --bench
	@$(MAKE) --no-print-directory build BENCH_OPTION=-DTAV_BENCH=ON
	@./tools/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
