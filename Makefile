# vexlo set-up: `make run` builds the game (only the game and its libraries) and starts it,
# `make test` builds everything and passes the tests. Both install the Debian packages they need
# when they are missing. libcurl is the online services' client; cpp-httplib only the tests'
# loopback database server.

PACKAGES := cmake ninja-build g++ libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
  libsdl2-mixer-dev fonts-dejavu-core nlohmann-json3-dev libcli11-dev \
  libspdlog-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev ca-certificates \
  libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
# What `make deb` needs besides: dpkg-shlibdeps (dpkg-dev) and file, which cpack runs.
DEB_PACKAGES := dpkg-dev file
# clang and its sanitizer runtimes: the AddressSanitizer build of the tests (it compiles that
# build in about a fifth less time than GCC, which builds the release and ThreadSanitizer ones)
# and the fuzz targets with libFuzzer.
CLANG_PACKAGES := clang-14 libclang-rt-14-dev
CLANG := CC=clang-14 CXX=clang++-14
JOBS ?= $(shell nproc)
# ccache, when the machine has it, makes rebuilds in several checkouts cheap; CI has none.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The ThreadSanitizer run: the tests that start threads, one program a line, as PROGRAM or
# PROGRAM=GTEST-FILTER naming the tests in it that do (the others gain nothing from the slow run).
# The build compiles only the files that hold them: VEXLO_TSAN_TEST_FILES in tests/CMakeLists.txt.
# The solver's stop from another thread, and the worker pattern itself.
TSAN_TESTS += vexlo_core_tests=SolverTest.StopFromAnotherThread*
TSAN_TESTS += vexlo_solve_tests
# The level generator's pool. (pack add runs at the same time are processes, which it cannot
# see into; their lock is tested as such.)
TSAN_TESTS += vexlo_levels_tests=LevelGenerator.SameSeed*:LevelGenerator.Climbing*:LevelGenerator.AnException*
# The hint worker with its record alone and under the board's controller.
TSAN_TESTS += vexlo_play_tests=Hint*
# The editor's live solver, alone and in the editor.
TSAN_TESTS += vexlo_editor_tests=LiveSolver*:LevelEditor*
# The par table's worker, alone and under the level selection; the hint from the tips panel.
TSAN_TESTS += vexlo_flow_tests=ParTable*:Flow*:TipPanel*
# The database client's network thread, its lookups and its loopback servers; push messages;
# the log capture written from several threads; the worker priority; the picture worker.
TSAN_TESTS += vexlo_platform_tests=*Database*:*RefusedEvent*:*HeaderFlood*:*OnlineSession*:*EndpointLog*:*Push*:Log.*:ThreadPriority*:SvgRasteriser*:SpriteTextureCache.PicturesAskedForAhead*
# The data controller, on a loopback database too.
TSAN_TESTS += vexlo_services_tests=DataController*
# No suppressions: ignore_noninstrumented_modules quiets the accesses made inside libraries built
# without ThreadSanitizer (the test server's cpp-httplib, libcurl), which it cannot order, while
# every access of our code, called from them or not, is still checked. The canary
# (tests/tsan/PlantedRace.cpp, a race planted in such a callback) must be reported.
TSAN_OPTIONS_RUN := halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1

# make install: the game into PREFIX (through sudo when PREFIX is not yours), DESTDIR honoured.
PREFIX ?= /usr/local
# What an install holds, built before it (the icon sizes are rendered at build time).
INSTALL_TARGETS := vexlo vexlo-tool vexlo_icons

# The web build (make web, make serve-web, make web-test): Emscripten, Chromium for the test and
# its DevTools client, the headers of the libraries the game compiles from source, the fonts it
# packs. A list of its own, installed only by the web targets.
WEB_PACKAGES := emscripten chromium python3-websocket cmake ninja-build dpkg-dev fonts-dejavu-core \
  nlohmann-json3-dev libcli11-dev libspdlog-dev
# Emscripten's tools run on node and want Debian's node modules (acorn), wherever node comes from.
WEB_ENV := NODE_PATH=/usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH)) EMCC_SKIP_SANITY_CHECK=1
WEB_DEPS := build/web-deps
WEB_OUT := $(CURDIR)/build/web
WEB_PORT ?= 8022

.PHONY: deps clang-deps build run test asan tsan fuzz tool check-packs bench install uninstall deb \
  screenshots clean web-deps-installed web serve-web web-test

# $(call apt-install,PACKAGES): installs those of the Debian packages that are missing.
define apt-install
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call apt-install,$(PACKAGES))

clang-deps: deps
	$(call apt-install,$(CLANG_PACKAGES))

web-deps-installed:
	$(call apt-install,$(WEB_PACKAGES))

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

# The game alone: no test or benchmark is built before the first start.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target vexlo
	./build/release/app/vexlo

build/asan/build.ninja:
	$(CLANG) cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=address -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

asan: clang-deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

build/tsan/build.ninja:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=thread -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

# Builds only the programs in TSAN_TESTS (and the canary) and runs their tests; a data race
# fails the run, and so does a canary whose planted race goes unreported.
tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target vexlo_tsan_canary $(foreach t,$(TSAN_TESTS),$(firstword $(subst =, ,$(t))))
	@echo "== ThreadSanitizer: the planted race must be reported"; \
	TSAN_OPTIONS="$(TSAN_OPTIONS_RUN)" ./build/tsan/tests/vexlo_tsan_canary > build/tsan/canary.log 2>&1; \
	status=$$?; if [ $$status -ne 66 ] || ! grep -q "PlantedRace.cpp" build/tsan/canary.log; then \
	  echo "the planted race was not reported (exit status $$status): the run would hide races in our code"; \
	  cat build/tsan/canary.log; exit 1; fi
	@set -f; for t in $(TSAN_TESTS); do \
	  program=$${t%%=*}; filter=$${t#*=}; [ "$$filter" = "$$t" ] && filter='*'; \
	  echo "== ThreadSanitizer: $$program $$filter"; \
	  for pattern in $$(echo "$$filter" | tr ':' ' '); do \
	    SDL_VIDEODRIVER=dummy ./build/tsan/tests/$$program --gtest_list_tests --gtest_filter="$$pattern" \
	      | grep -q '^  ' || { echo "no test of $$program matches $$pattern: is its file in the build?"; exit 1; }; \
	  done; \
	  TSAN_OPTIONS="$(TSAN_OPTIONS_RUN)" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	    ./build/tsan/tests/$$program --gtest_filter="$$filter" --gtest_brief=1 || exit 1; \
	done

# The fuzz targets (tests/fuzz/), built by clang with libFuzzer, ASan and UBSan, each run for
# FUZZ_SECONDS over its seed corpus, FUZZ_JOBS at a time; a finding fails the run and is kept
# under build/fuzz/findings/.
FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= $(JOBS)
build/fuzz/build.ninja:
	$(CLANG) cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=fuzzer -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

fuzz: clang-deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target vexlo_fuzzers
	tests/fuzz/run-fuzzers build/fuzz/fuzzers build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# vexlo-tool alone, in release, from a tree without the engine or the game (core/ and levels/).
build/tool/build.ninja:
	cmake -S . -B build/tool -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLO_GAME=OFF -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

tool: deps build/tool/build.ninja
	cmake --build build/tool -j $(JOBS) --target vexlo-tool

check-packs: tool
	./build/tool/tools/vexlo-tool check assets

bench: build
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

# The release build installed: bin/vexlo and bin/vexlo-tool, the assets under share/vexlo/, the
# desktop entry, icons and AppStream metadata. The installed game finds its assets from its own
# prefix. `make uninstall` removes what the last install wrote.
install: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target $(INSTALL_TARGETS)
	@dest="$(DESTDIR)$(PREFIX)"; probe="$$dest"; \
	while [ ! -e "$$probe" ]; do probe=$$(dirname "$$probe"); done; \
	run=""; [ -w "$$probe" ] || run="$(SUDO)"; \
	echo "installing into $$dest"; \
	$$run env DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"; \
	[ -z "$$run" ] || $$run chown "$$(id -u):$$(id -g)" build/release/install_manifest.txt; \
	printf '%s' "$(DESTDIR)" > build/release/install_destdir.txt

uninstall:
	@test -f build/release/install_manifest.txt || { echo "nothing installed from build/release"; exit 1; }
	@dest=$$(cat build/release/install_destdir.txt 2>/dev/null); run=""; \
	while read -r f; do [ -w "$$(dirname "$$dest$$f")" ] || run="$(SUDO)"; done < build/release/install_manifest.txt; \
	sed "s|^|$$dest|" build/release/install_manifest.txt | $$run xargs -d '\n' rm -fv

# The Debian package of the same files under /usr, its dependencies found by dpkg-shlibdeps:
# build/deb/vexlo_VERSION_ARCH.deb, for `sudo apt install ./build/deb/vexlo_*.deb`.
deb: deps build/release/build.ninja
	$(call apt-install,$(DEB_PACKAGES))
	cmake --build build/release -j $(JOBS) --target $(INSTALL_TARGETS)
	cd build/release && cpack -G DEB -B $(CURDIR)/build/deb
	@ls build/deb/*.deb

# The README's pictures: each docs/scenarios/*.scenario runs headless from docs/ (its .args
# beside it) and writes its shots there; SCALE=2 takes them at twice the pixels.
SCALE ?= 1
screenshots: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target vexlo
	@set -e; cd docs; for s in scenarios/*.scenario; do \
	  args=""; [ -f "$${s%.scenario}.args" ] && args=$$(cat "$${s%.scenario}.args"); \
	  data=$$(mktemp -d); \
	  SDL_AUDIODRIVER=dummy ../build/release/app/vexlo --headless --script "$$s" --data-dir "$$data" --scale $(SCALE) $$args \
	    || { rm -rf "$$data"; exit 1; }; \
	  rm -rf "$$data"; \
	done

# The web build: SDL2 and its libraries from Debian's sources, built once per flavour into
# build/web-deps (web/deps.sh; the stamps make a second run rebuild nothing), then the game for
# the page with threads (build/web-mt) and without (build/web-st), both writing into build/web.
$(WEB_DEPS)/src/.fetched: | web-deps-installed
	web/deps.sh $(WEB_DEPS) fetch

$(WEB_DEPS)/%/.done: web/deps.sh $(WEB_DEPS)/src/.fetched
	$(WEB_ENV) JOBS=$(JOBS) web/deps.sh $(WEB_DEPS) $*
	touch $@

build/web-%/build.ninja: $(WEB_DEPS)/%/.done
	$(WEB_ENV) emcmake cmake -S . -B build/web-$* -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DVEXLO_WEB_DEPS=$(CURDIR)/$(WEB_DEPS)/$*/prefix -DVEXLO_WEB_OUTPUT=$(WEB_OUT) \
	  -DVEXLO_WEB_THREADS=$(if $(filter mt,$*),ON,OFF) -DVEXLO_BUILD_TESTS=OFF \
	  -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER) > /dev/null

# The two flavours' libraries build side by side: most of their time goes to SDL2's configure
# checks, one compiler start after another.
web: web-deps-installed
	$(MAKE) --no-print-directory -j 2 build/web-mt/build.ninja build/web-st/build.ninja
	$(WEB_ENV) cmake --build build/web-mt -j $(JOBS) --target vexlo
	$(WEB_ENV) cmake --build build/web-st -j $(JOBS) --target vexlo
	@echo "build/web holds the page: make serve-web serves it at http://127.0.0.1:$(WEB_PORT)/"

serve-web: web
	/usr/bin/python3 web/serve.py --port $(WEB_PORT) --scenarios tests/web build/web

# In headless Chromium at a phone's shape: a level cleared by swipes and its best found again
# after a reload, with threads and without, and one saving tab per profile (web/test.py).
web-test: web
	/usr/bin/python3 web/test.py build/web

clean:
	rm -rf build
