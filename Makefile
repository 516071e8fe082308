# `make run` and `make test` set everything up from a fresh checkout: packages, configure, build.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/ombrix

# The fuzz targets are built before the suite (the test "fuzz" only runs them); up to date, that is quick.
test: build
	@if command -v clang++ >/dev/null; then scripts/fuzz --build; fi
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets alone (a clang build in build-fuzz/), built and run; the test suite runs them too.
fuzz: deps
	@scripts/fuzz

clean:
	rm -rf $(BUILD) build-fuzz
