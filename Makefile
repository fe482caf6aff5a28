# The two everyday commands: `make play` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup build play test test-asan bench fuzz tsan soak clean web test-web web-serve bench-web sounds

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game's executable and what it links: no tests, benchmarks or tools.
play: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target boxer
	@build/$(PRESET)/src/app/boxer play

test: build
	@ctest --preset $(PRESET) -j $(JOBS)
ifeq ($(ASAN),1)
	@$(MAKE) --no-print-directory test PRESET=asan ASAN=0
endif

bench: build
	@scripts/bench build/$(PRESET)

fuzz:
	@BOXER_SETUP_EXTRA=fuzz scripts/setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/fuzz build/fuzz $(or $(SECONDS),60)

# The audio tests under ThreadSanitizer: the device thread mixing while the
# main thread sends commands. Any report fails the run.
TSAN_TESTS = tests/platform/audio/boxer_audio_engine_tests tests/audio/boxer_audio_tests
tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)
	@for t in $(TSAN_TESTS); do \
	  echo "== $$t"; \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 $$TSAN_OPTIONS" build/tsan/$$t --gtest_brief=1 || exit 1; \
	done

# 300 headless runs of the first level with human-like input, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (optimised, so it fits in
# minutes). SEED=S replays a soak, RUNS=N changes its length, SCENE=scenes/level3.json
# starts it on another level.
soak: setup
	@cmake --preset soak >/dev/null
	@cmake --build --preset soak -j $(JOBS)
	@build/soak/tools/soak/boxer_soak $(if $(SEED),--seed $(SEED)) $(if $(RUNS),--runs $(RUNS)) $(if $(SCENE),--scene $(SCENE))

# The game in a phone's browser (WebAssembly + WebGL 2) in build/web/. The
# libraries it links are built once for wasm from Debian's sources
# (scripts/web_deps, cached in build/web-deps).
WEB_JOBS = $(shell j=$(JOBS); [ $$j -gt 6 ] && j=6; echo $$j)
export NODE_PATH = /usr/share/nodejs
web:
	@BOXER_SETUP_EXTRA=web scripts/setup
	@JOBS=$(WEB_JOBS) scripts/web_deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(WEB_JOBS)

# The unit tests that run under node, then the page in headless Chromium
# emulating a phone, with its figures.
# Left out under node: the app tests that need a native process: they start
# the boxer program, make hard links or a FIFO (node's file system reports
# it as an empty file), open the window and sound device, or name their
# folders by a process id that is the same in every node process.
# The level's golden timelines run here too: node must give the native bytes.
WEB_UNTESTED = BrokenContent|FxSave|PlayWindow|Watch\.|SaveFileTest\.AFileWhereTheFolderGoesOrAFolderOrFifo
test-web: build web
	@ctest --preset web -j $(WEB_JOBS) -E '$(WEB_UNTESTED)'
	@scripts/web_browser_test

# Serves build/web on 127.0.0.1:8080; ADDRESS=0.0.0.0 (or a LAN address) and
# PORT=N to try it from a phone on the same network.
web-serve: web
	@node web/tools/serve.js build/web --address $(or $(ADDRESS),127.0.0.1) --port $(or $(PORT),8080)

# The web goals: node's timelines against the native ones, sizes, load and frame times.
bench-web: build web
	@scripts/web_bench build/$(PRESET)

# Makes the game's sound set in content/audio again with the synthesiser.
sounds: build
	@BOXER_SETUP_EXTRA=sounds scripts/setup
	@build/$(PRESET)/tools/sound_synth/sound_synth content/audio

clean:
	rm -rf build
