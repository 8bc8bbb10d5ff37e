#!/usr/bin/env bash
# Set-up, build and every test: the command the README gives and CI runs.
#  1. the normal build and the whole test suite;
#  2. the whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan);
#  3. the tests that run threads side by side under ThreadSanitizer (build-tsan; only the
#     libraries, the player and those tests are built);
#  4. every fuzz target, built with clang, for FUZZ_SECONDS (default 10) each (tools/fuzz.sh);
#  5. the play soak's generated stages played by an -O0 build (build-O0; only the soak's tool is
#     built) give the same play-state hashes, frame by frame, as the normal build's.
# Any failure, sanitizer finding or fuzz crash ends the script with an error.
# Each phase's wall time and CPU time (user + system of everything it ran) is
# printed as the phase ends and again as a table at the end, also after a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_rows=() phase_name= phase_wall0= phase_cpu0=
tick=$(getconf CLK_TCK)
cpu_ticks() { # user + system of this shell's finished children, in clock ticks
  local stat
  read -ra stat </proc/$$/stat
  echo $((stat[15] + stat[16]))
}
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
end_phase() { # [status]: closes the phase that is running, if any
  [ -n "$phase_name" ] || return 0
  local wall cpu row
  wall=$((SECONDS - phase_wall0))
  cpu=$(( ($(cpu_ticks) - phase_cpu0) / tick ))
  row=$(printf '%-14s %8s %8s%s' "$phase_name" "$(clock $wall)" "$(clock $cpu)" "${1:+  $1}")
  phase_rows+=("$row")
  echo "== phase time: $row"
  phase_name=
}
phase() { # name: ends the previous phase and starts this one
  end_phase
  phase_name=$1 phase_wall0=$SECONDS phase_cpu0=$(cpu_ticks)
  echo "== phase: $1"
}
run_wall0=$SECONDS run_cpu0=$(cpu_ticks)
phase_table() {
  local status=$?
  [ "$status" -eq 0 ] && end_phase || end_phase FAILED
  local wall=$((SECONDS - run_wall0)) cpu=$(( ($(cpu_ticks) - run_cpu0) / tick ))
  echo "== phase times on $(nproc) cores (wall, CPU = user + system):"
  printf '   %-14s %8s %8s\n' phase wall CPU
  printf '   %s\n' "${phase_rows[@]}"
  printf '   %-14s %8s %8s\n' total "$(clock $wall)" "$(clock $cpu)"
}
trap phase_table EXIT

phase setup
bash tools/setup.sh
jobs=$(nproc)
# Line tables are enough for the sanitizers' and test failures' stack traces,
# and compile and link much faster than full debug information.
lines=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DBRINDLE_PCH=ON)
# The sanitizer builds optimise less: they compile in a good part of the time
# and find as much (their checks stay; less is optimised away).
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DBRINDLE_PCH=ON)
phase build
cmake -S . -B build -G Ninja "${lines[@]}"
cmake --build build -j "$jobs"
phase tests
(cd build && ctest --output-on-failure -j "$jobs")

phase asan-build
cmake -S . -B build-asan -G Ninja "${sanitized[@]}" -DBRINDLE_SANITIZE=ON -DBRINDLE_BENCH=OFF
cmake --build build-asan -j "$jobs"
phase asan-tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/../tools/lsan.supp" ctest --output-on-failure -j "$jobs")

phase tsan-build
cmake -S . -B build-tsan -G Ninja "${sanitized[@]}" -DBRINDLE_TSAN=ON -DBRINDLE_BENCH=OFF
cmake --build build-tsan -j "$jobs" --target brindle_tests brindle4
phase tsan-tests
# The synthesiser's OpenMP runtime is not built for ThreadSanitizer and reports
# its own pool as races: one OpenMP thread. (The second-copy run skips itself
# there: see PlayerRunTest.)
(cd build-tsan && OMP_NUM_THREADS=1 \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions="$PWD/../tools/tsan.supp" \
  ctest --output-on-failure -j "$jobs")

phase fuzz-build
FUZZ_STEPS=build bash tools/fuzz.sh
phase fuzz-runs
FUZZ_STEPS=run bash tools/fuzz.sh "${FUZZ_SECONDS:-10}"

phase soak-O0
# Any difference between the builds is undefined behaviour or a read of
# something unset that the sanitizers did not catch.
cmake -S . -B build-O0 -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -DNDEBUG" -DBRINDLE_BENCH=OFF \
  -DBRINDLE_PCH=ON
cmake --build build-O0 -j "$jobs" --target playsoak
bash tools/playsoak/compare.sh build/playsoak build-O0/playsoak "${SOAK_O0_STAGES:-16}"
