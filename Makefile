# Entry points: `make run` starts the game, `make test` runs every test, `make package` builds the .deb.
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run test bench package fuzz clean web web-test serve-web

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/hookstone $(ARGS)

# Tests forced on, so a tree configured without them can't pass by running nothing.
test:
	./scripts/install-deps.sh --test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHOOKSTONE_SANITIZE=ON -DHOOKSTONE_BENCH=OFF -DHOOKSTONE_TESTS=ON -DHOOKSTONE_WERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --no-tests=error --output-on-failure -j $(JOBS)

bench:
	./scripts/install-deps.sh --bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DHOOKSTONE_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/hookstone_bench

# build/release/hookstone_VERSION_amd64.deb, installing under /usr.
package: build
	./scripts/install-deps.sh --package
	cd build/release && cpack -G DEB

# libFuzzer targets built with clang, ASan and UBSan; each runs FUZZ_SECONDS (or FUZZ_RUNS inputs).
# New inputs go to build/fuzz/corpus, findings to build/fuzz/findings; the tree's corpus is only read.
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
FUZZ_TARGETS ?= tiled_layout object_file settings leaderboard script
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DHOOKSTONE_FUZZ=ON -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/findings && \
	  build/fuzz/fuzz/fuzz_$$t $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) -timeout=10 \
	    -artifact_prefix=build/fuzz/findings/$$t- build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The browser build (build/web) and its test in a headless Chromium.
web: deps
	JOBS=$(or $(WEB_JOBS),4) ./scripts/web/build.sh

web-test: web
	./scripts/web/test.sh

serve-web:
	./scripts/web/serve.sh

clean:
	rm -rf build
