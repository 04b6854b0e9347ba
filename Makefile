# The two ways in: `make run` builds the program alone and starts it, `make test` builds
# everything and runs every test.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)

.PHONY: run test deps configure build sanitize-test tsan-test fuzz-test package clean

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the program needs: its libraries, its images and its info text.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tobrix
	$(BUILD)/tobrix

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) sanitize-test
	$(MAKE) tsan-test
	$(MAKE) fuzz-test

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTOBRIX_SANITIZE=ON -DTOBRIX_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The tests of the Ratgeber's worker under ThreadSanitizer: the core and the shell without Qt,
# whose queue TSan cannot see, and only the program of those tests.
tsan-test: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBRIX_THREAD_SANITIZE=ON \
	  -DTOBRIX_BUILD_APP=OFF -DTOBRIX_BUILD_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target tobrix_worker_tests
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -L worker

# The Debian package of the build: $(BUILD)/package/tobrix_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

# The fuzz targets, built with clang's libFuzzer, each for a fixed number of inputs.
fuzz-test: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOBRIX_FUZZ=ON -DTOBRIX_BUILD_APP=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tobrix_fuzz_targets
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) -L fuzz

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
