# Two entry points: `make run` starts the game, `make test` runs every test.
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run test bench clean web web-test serve-web

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DHOOKSTONE_TESTS=OFF -DHOOKSTONE_BENCH=OFF
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/hookstone $(ARGS)

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHOOKSTONE_SANITIZE=ON -DHOOKSTONE_BENCH=OFF
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DHOOKSTONE_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	./build/bench/bench/hookstone_bench

# The browser build (build/web) and its test in a headless Chromium.
web: deps
	JOBS=$(or $(WEB_JOBS),4) ./scripts/web/build.sh

web-test: web
	./scripts/web/test.sh

serve-web:
	./scripts/web/serve.sh

clean:
	rm -rf build
