# Lowlight: `make play` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: play test bench build deps asan debug fuzz format lint clean

play: build
	$(BUILD)/lowlight $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	$(BUILD)/bench/lowlight_bench
	bench/render-fps $(BUILD)/lowlight

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	@scripts/install-deps

# Sanitizer build and its tests.
asan:
	$(MAKE) test PRESET=asan

debug:
	$(MAKE) build PRESET=debug

# libFuzzer targets (clang): each runs FUZZ_SECONDS (default 60) from the seed corpus; fails
# when a crash, a timeout or an out-of-memory input was found (kept in build/fuzz/crashes).
fuzz:
	@scripts/install-deps --fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run build/fuzz

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# clang-format check and clang-tidy (.clang-tidy) over our own sources.
lint: build
	scripts/lint $(BUILD)

clean:
	rm -rf build
