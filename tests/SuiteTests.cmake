# Registers brindle_tests with ctest as one test per GoogleTest suite, each
# suite's tests run in one process. Starting the test program is a large part
# of a short test's time (most of it in the sanitizer builds: loading and
# relocating the program, registering its globals, the leak check at the end),
# so a process per test cost more than the tests themselves. A failed test is
# still named: GoogleTest's output, which ctest shows for a failed suite, lists
# it ("[  FAILED  ] Suite.Test"), and a sanitizer's report follows the "[ RUN ]"
# line of the test that was running.
#
# ctest runs this when it reads the tests (as gtest_discover_tests does in its
# PRE_TEST mode); the list is made again when the program or this file is
# newer than it.
# Set by the file that includes it (CMakeLists.txt writes it):
#   exe         the test program
#   ctest_file  the ctest file to write and include
#   env         the environment the tests run with
#   first       suites that run the real player: they mostly wait on real
#               time and go first, so that a long one does not end a run alone
if(NOT EXISTS "${ctest_file}" OR "${exe}" IS_NEWER_THAN "${ctest_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ctest_file}")
  if(NOT EXISTS "${exe}")
    message(FATAL_ERROR "build the tests first: ${exe}")
  endif()
  execute_process(COMMAND "${exe}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${exe} --gtest_list_tests failed (${result}):\n${listing}")
  endif()
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(suite)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set("count_${suite}" 0)
    elseif(suite AND line MATCHES "^  [A-Za-z0-9_/]")
      math(EXPR "count_${suite}" "${count_${suite}} + 1")
    endif()
  endforeach()
  set(script "")
  foreach(suite IN LISTS suites)
    set(count "${count_${suite}}")
    # A test may take up to 5 minutes, a suite up to 15. A suite that runs
    # the real player may take the 15 minutes whatever its count: one test
    # may start it dozens of times, each start CPU-bound and several times
    # slower under the sanitizers on a loaded machine (each run has its own
    # bound for a hang).
    math(EXPR timeout "${count} * 300")
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    list(FIND first "${bare}" player)
    if(timeout GREATER 900 OR player GREATER -1)
      set(timeout 900)
    endif()
    # ctest starts the costliest first: the player's suites, then by size.
    set(cost "${count}")
    if(player GREATER -1)
      set(cost 100000)
    endif()
    string(APPEND script "add_test([==[${suite}]==] [==[${exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${env}]==] TIMEOUT ${timeout}"
      " COST ${cost})\n")
  endforeach()
  file(WRITE "${ctest_file}" "${script}")
endif()
include("${ctest_file}")
