# vexlo set-up: `make run` builds the game (only the game and its libraries) and starts it,
# `make test` builds everything and passes the tests. Both install the Debian packages they need
# when they are missing. cpp-httplib is for the online services' client and test server.

PACKAGES := cmake ninja-build g++ libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
  libsdl2-mixer-dev fonts-dejavu-core nlohmann-json3-dev libcli11-dev \
  libspdlog-dev libcpp-httplib-dev libssl-dev ca-certificates libgtest-dev libgmock-dev \
  libbenchmark-dev
JOBS ?= $(shell nproc)
# ccache, when the machine has it, makes rebuilds in several checkouts cheap; CI has none.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The ThreadSanitizer run: the test programs that start threads, one a line, as PROGRAM or
# PROGRAM=GTEST-FILTER naming the tests in it that do (the others gain nothing from the slow run).
TSAN_TESTS += vexlo_levels_tests=LevelGenerator.SameSeed*:LevelGenerator.Climbing*
# The hint worker with its record alone and under the board's controller.
TSAN_TESTS += vexlo_play_tests=Hint*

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

.PHONY: deps build run test asan tsan tool check-packs bench clean web-deps-installed web \
  serve-web web-test

# install-missing PACKAGE...: apt-get installs those not installed yet.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(PACKAGES))

web-deps-installed:
	$(call install-missing,$(WEB_PACKAGES))

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER)

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

# The game alone: no test or benchmark is built before the first start.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target vexlo
	./build/release/app/vexlo

build/asan/build.ninja:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=address -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

build/tsan/build.ninja:
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLO_SANITIZE=thread -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

# Builds only the programs in TSAN_TESTS and runs their tests; a data race fails the run.
tsan: deps build/tsan/build.ninja
	cmake --build build/tsan -j $(JOBS) --target $(foreach t,$(TSAN_TESTS),$(firstword $(subst =, ,$(t))))
	@set -f; for t in $(TSAN_TESTS); do \
	  program=$${t%%=*}; filter=$${t#*=}; [ "$$filter" = "$$t" ] && filter='*'; \
	  echo "== ThreadSanitizer: $$program $$filter"; \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan.supp" \
	    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	    ./build/tsan/tests/$$program --gtest_filter="$$filter" --gtest_brief=1 || exit 1; \
	done

# vexlo-tool alone, in release, from a tree without the engine or the game (core/ and levels/).
build/tool/build.ninja:
	cmake -S . -B build/tool -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLO_GAME=OFF -DVEXLO_BUILD_TESTS=OFF -DVEXLO_BUILD_BENCH=OFF $(LAUNCHER)

tool: deps build/tool/build.ninja
	cmake --build build/tool -j $(JOBS) --target vexlo-tool

check-packs: tool
	./build/tool/tools/vexlo-tool check assets

bench: build
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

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
