# The two everyday commands: `make play` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup build play test test-asan bench fuzz clean

setup:
	@scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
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

clean:
	rm -rf build
