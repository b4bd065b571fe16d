# Quick start: `make demo` and `make test`. Both install what is missing first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(SANITIZE),1)
  BUILD := build-sanitize
  CMAKE_FLAGS += -DQUITTOR_SANITIZE=ON
endif

.PHONY: all deps build test demo clean install package bench fuzz extract-score

all: build

# Every package that any target below needs; each target installs its own share first.
deps:
	@scripts/install-deps build test bench fuzz

# The program and its tests.
build:
	@scripts/install-deps test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUITTOR_TESTS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The program alone, which needs only the build tools.
demo:
	@scripts/install-deps build
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUITTOR_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target quittor quittor-pdf quittor-pdf-writer
	@scripts/demo $(BUILD)/quittor

# How well extract reads the real invoices of ../shared/corpus, per field, lines and parties.
extract-score: build
	@scripts/extract-score $(BUILD)/quittor

# Times every command and prints one table (bench/run; `bench/run --quick` for a smoke run).
bench:
	@scripts/install-deps bench
	@bench/run

clean:
	rm -rf build build-sanitize build-fuzz build-bench

# The program, its manual page, the draft schema and the samples under $(PREFIX).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A Debian package in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

# Every libFuzzer target for FUZZ_SECONDS each, all at once (fuzz/run); built by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, logs in build-fuzz/logs.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps fuzz
	@CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@fuzz/run build-fuzz $(FUZZ_SECONDS)
