# Registers a GoogleTest binary with ctest as one entry per test suite.
#
# Starting the sanitized test binary costs far more than most tests take, so
# a whole suite runs in one process ("--gtest_filter=Suite.*"). The suites
# named in EACH_TEST get one entry per test instead: those whose tests need
# a fresh process, and those whose tests each run for long (starting the
# program), so that they spread over the jobs and start first instead of
# queueing in one.
#
# The suites named in SERIAL run alone: they use what the one display of
# the test run shares between processes (the real pointer, the clipboard),
# which the program's playback and other suites change under them.
#
# The suites whose names match PROGRAM_RUNS (a regular expression) start the
# program. A busy machine makes such a run many times slower than a quiet
# one, and the test harness lets it go on as long as it keeps drawing
# frames (it kills a run that stops drawing within a minute or two): their
# entries get PROGRAM_TIMEOUT seconds per test, so that ctest does not stop
# a run that is slow but passing.
#
# The list comes from the built binary (--gtest_list_tests) after every
# build, so any test source the binary is made of is registered, wherever
# it lives under tests/.
#
#   vorn_add_suite_tests(TARGET [LIST_TIMEOUT seconds] [PROGRAM_RUNS regex] [PROGRAM_TIMEOUT seconds]
#                        [EACH_TEST suite...] [SERIAL suite...])
#
# Used as a script (cmake -P) it writes the ctest file from the listing.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
  execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors
                  RESULT_VARIABLE status TIMEOUT ${LIST_TIMEOUT})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
  endif()

  # A listing is "Suite." lines, each followed by "  Test" lines; comments
  # after "#" name type or value parameters.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^  (.+)$")
      set(test "${CMAKE_MATCH_1}")
      if(suite STREQUAL "" OR test MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_|/DISABLED_")
        continue()
      endif()
      if(NOT suite IN_LIST suites)
        list(APPEND suites "${suite}")
        set(tests_${suite} "")
      endif()
      list(APPEND tests_${suite} "${test}")
    elseif(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(out "")
  macro(add_entry suite name filter size cost)
    # The per-entry time limit grows with the tests it runs, as when each
    # test was its own entry; the cost puts the longest entries first on a
    # fresh build, before ctest has timings of its own.
    set(per_test 300)
    if(NOT "${PROGRAM_RUNS}" STREQUAL "" AND "${suite}" MATCHES "${PROGRAM_RUNS}")
      set(per_test ${PROGRAM_TIMEOUT})
    endif()
    math(EXPR timeout "${per_test} * ${size}")
    string(APPEND out
      "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
      " TIMEOUT ${timeout} COST ${cost})\n")
    if("${name}" IN_LIST SERIAL)
      string(APPEND out "set_tests_properties([==[${name}]==] PROPERTIES RUN_SERIAL TRUE)\n")
    endif()
  endmacro()
  set(count 0)
  foreach(suite IN LISTS suites)
    if(suite IN_LIST EACH_TEST)
      foreach(test IN LISTS tests_${suite})
        # The long ones: started first. A test of these may run the program
        # several times over, one run after another: twice the limit of one
        # test, so that a busy machine does not stop a run that is passing.
        add_entry("${suite}" "${suite}.${test}" "${suite}.${test}" 2 1000)
        math(EXPR count "${count} + 1")
      endforeach()
    else()
      list(LENGTH tests_${suite} n)
      add_entry("${suite}" "${suite}" "${suite}.*" ${n} ${n})
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  foreach(suite IN LISTS EACH_TEST SERIAL)
    if(NOT suite IN_LIST suites)
      message(WARNING "EACH_TEST or SERIAL names '${suite}', which ${TEST_EXECUTABLE} does not list")
    endif()
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test")
  endif()
  file(WRITE "${CTEST_FILE}" "${out}")
  return()
endif()

set(VORN_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(vorn_add_suite_tests target)
  cmake_parse_arguments(A "" "LIST_TIMEOUT;PROGRAM_RUNS;PROGRAM_TIMEOUT" "EACH_TEST;SERIAL" ${ARGN})
  if(NOT A_LIST_TIMEOUT)
    set(A_LIST_TIMEOUT 300)
  endif()
  if(NOT A_PROGRAM_TIMEOUT)
    set(A_PROGRAM_TIMEOUT 300)
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -D CTEST_FILE=${ctest_file}
            -D LIST_TIMEOUT=${A_LIST_TIMEOUT}
            "-DPROGRAM_RUNS=${A_PROGRAM_RUNS}"
            -D PROGRAM_TIMEOUT=${A_PROGRAM_TIMEOUT}
            "-DEACH_TEST=${A_EACH_TEST}"
            "-DSERIAL=${A_SERIAL}"
            -P ${VORN_TEST_SUITES_SCRIPT}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  # Before the first build there is no list yet: ctest then shows one
  # failing entry instead of stopping at a missing file.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${ctest_file}]==])\n"
    "  include([==[${ctest_file}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
