# Lowlight: `make play` to play, `make test` to run every test, `make package` for a .deb.
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: play test bench build deps asan soak debug fuzz format lint package compare clean

play: build
	$(BUILD)/lowlight $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	$(BUILD)/bench/lowlight_bench
	bench/render-fps $(BUILD)/lowlight
	bench/level-limits $(BUILD)/lowlight

build: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	@scripts/install-deps

# Sanitizer build and its tests.
asan:
	$(MAKE) test PRESET=asan

# Every level played at random under the sanitizers (tools/soak): SOAK_FRAMES frames in
# all over SOAK_SEEDS seeds of each training level, the fixtures' levels with machinery and
# SOAK_GENERATED generated ones, SOAK_JOBS runs at once; SOAK_WINDOWED training levels are
# also played in a window (offscreen, leak check on, tools/lsan.supp).
SOAK_FRAMES ?= 200000
SOAK_SEEDS ?= 4
SOAK_JOBS ?= 4
SOAK_GENERATED ?= 8
SOAK_WINDOWED ?= 2
soak: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target lowlight
	tools/soak build/asan/lowlight --frames $(SOAK_FRAMES) --seeds $(SOAK_SEEDS) \
		--generated $(SOAK_GENERATED) --windowed $(SOAK_WINDOWED) --jobs $(SOAK_JOBS) \
		--out build/soak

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

# The Debian package of a release build: build/release/lowlight_VERSION_ARCH.deb.
package:
	$(MAKE) build PRESET=release
	cd build/release && cpack

# Every replay's trace and the menu, level and replay screenshots of the working tree
# against REF (default: where the branch left main), naming the first field or pixel that
# moved (tools/compare). Exit 1 when anything moved, 2 when a build or a run failed.
REF ?=
compare: deps
	tools/compare $(REF) --jobs $(JOBS)

clean:
	rm -rf build
