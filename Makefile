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

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)/quittor

# How well extract reads the real invoices of ../shared/corpus, per field, lines and parties.
extract-score: build
	@scripts/extract-score $(BUILD)/quittor

# Times every command and prints one table (bench/run; `bench/run --quick` for a smoke run).
bench: deps
	@bench/run

clean:
	rm -rf build build-sanitize build-fuzz build-bench

# The program, its manual page, the draft schema and the samples under $(PREFIX).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB

# Every libFuzzer target for FUZZ_SECONDS each, all at once (fuzz/run); built by clang with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz, logs in build-fuzz/logs.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@fuzz/run build-fuzz $(FUZZ_SECONDS)
