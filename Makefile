# The two everyday commands: `make play` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup build play test test-asan bench fuzz tsan soak clean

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

clean:
	rm -rf build
