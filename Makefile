# The two commands of the README, and a few more for developers.
#   make play    build the game and open its window (ARGS="--mode time" passes options)
#   make test    check the formatting, build and run the whole suite (the include rules
#                too), then again under ASan and UBSan
#   make bench   run the benchmarks (Release)
#   make fuzz    run every fuzz target for FUZZ_SECONDS (default 60)
#   make debug   a Debug build in build/debug
#   make format  clang-format every source file (format-check only reports)
#   make package a Debian package of the game in build/release (test-package installs and
#                starts it, as root)
#   make web     the browser edition in build/web (serve-web serves it, test-web tests it,
#                bench-web measures its size and speed)
#   make serve   the games server on loopback (PORT, default 8370), with SQLite in
#                build/serve-data (seeded with 30 simulated players when new) and the browser
#                edition's files from build/web

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
ARGS ?=
CMAKE_CONFIGURE = cmake -S . -G Ninja -Wno-dev

RELEASE = build/release
ASAN = build/asan
DEBUG = build/debug
FUZZ = build/fuzz

.PHONY: deps play test test-release test-asan fuzz-smoke bench fuzz debug format format-check clean \
        package test-package web serve-web test-web bench-web serve

deps:
	@tools/setup-deps.sh

$(RELEASE)/build.ninja: | deps
	$(CMAKE_CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release

$(ASAN)/build.ninja: | deps
	$(CMAKE_CONFIGURE) -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BENCH=OFF

$(DEBUG)/build.ninja: | deps
	$(CMAKE_CONFIGURE) -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug

$(FUZZ)/build.ninja: | deps
	CC=clang CXX=clang++ $(CMAKE_CONFIGURE) -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DZT_SANITIZE=ON -DZT_FUZZ=ON -DZT_TESTS=OFF -DZT_BENCH=OFF

play: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target zentarow
	$(RELEASE)/bin/zentarow $(ARGS)

test: deps format-check test-release test-asan fuzz-smoke test-package test-web

test-release: $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)
	tools/run-tests.sh $(RELEASE) $(JOBS)

test-asan: $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	    tools/run-tests.sh $(ASAN) $(JOBS)

fuzz-smoke: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target zt_fuzz_all
	tools/run-fuzz.sh $(FUZZ) 5

package: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target package

test-package: package
	tools/test-package.sh $(RELEASE)

fuzz: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target zt_fuzz_all
	tools/run-fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

bench: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target zt_bench zt_server_bench
	tools/run-bench.sh $(RELEASE)

debug: deps $(DEBUG)/build.ninja
	cmake --build $(DEBUG) -j $(JOBS)

# The browser edition. serve-web listens on the loopback address; BIND=0.0.0.0 (or this
# machine's address) lets a phone on the same network in, PORT picks the port.
web: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target zt_iconart
	JOBS=$(JOBS) tools/web/build-web.sh

serve-web: web
	tools/web/serve.py $(if $(BIND),--bind $(BIND)) $(if $(PORT),--port $(PORT))

serve: web $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target zentarow-server zt-load
	mkdir -p build/serve-data
	@# A new database gets 30 simulated players first, so the ranking has others to show.
	[ -f build/serve-data/zentarow.sqlite ] || \
	    ($(RELEASE)/bin/zt-load --port $(or $(PORT),8370) --scenario seed --players 30 --wait 30 &); \
	$(RELEASE)/bin/zentarow-server --listen 127.0.0.1 --port $(or $(PORT),8370) \
	    --data-dir build/serve-data --database sqlite:build/serve-data/zentarow.sqlite \
	    --web-root build/web

test-web: web $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target zentarow zentarow-server
	tools/web/run-node.sh --test tools/web/web-test.mjs tools/web/app-test.mjs

bench-web: web
	tools/web/run-node.sh tools/web/web-bench.mjs

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
