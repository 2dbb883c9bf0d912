# Read by ctest (through the include file ris_add_test writes for each test program): adds one
# test per GoogleTest suite of the program, run as `program --gtest_filter=Suite.*`.
#
# A suite's cases share one process, and each case still makes its own fixture (its own copy of
# the ready database, its own program object), so they are as separate as before; what they no
# longer pay is a process start each, which is most of a short test's time. The list of suites
# is read from `program --gtest_list_tests` once per build of the program.
#
# Set by the caller: RIS_SUITE_EXE, RIS_SUITE_DIR (working folder), RIS_SUITE_LIST (cache file),
# RIS_SUITE_LABELS, RIS_SUITE_SLOW (a regex of slow suites, may be empty).

if(NOT EXISTS "${RIS_SUITE_EXE}")
  get_filename_component(_ris_name "${RIS_SUITE_EXE}" NAME)
  add_test("${_ris_name}_NOT_BUILT" "${_ris_name}_NOT_BUILT")
else()
  if(NOT EXISTS "${RIS_SUITE_LIST}" OR NOT "${RIS_SUITE_LIST}" IS_NEWER_THAN "${RIS_SUITE_EXE}")
    execute_process(COMMAND "${RIS_SUITE_EXE}" --gtest_list_tests
                    WORKING_DIRECTORY "${RIS_SUITE_DIR}"
                    OUTPUT_VARIABLE _ris_out RESULT_VARIABLE _ris_rc TIMEOUT 60)
    if(NOT _ris_rc EQUAL 0)
      message(FATAL_ERROR "${RIS_SUITE_EXE} --gtest_list_tests failed (${_ris_rc}):\n${_ris_out}")
    endif()
    # Suites start a line ("Suite." or "Prefix/Suite.  # TypeParam = ..."), cases are indented.
    string(REPLACE ";" "\\;" _ris_out "${_ris_out}")
    string(REPLACE "\n" ";" _ris_lines "${_ris_out}")
    set(_ris_suites "")
    set(_ris_counts "")
    set(_ris_count 0)
    foreach(_ris_line IN LISTS _ris_lines)
      if(_ris_line MATCHES "^([^ #][^ ]*)\\.")
        if(_ris_suites)
          list(APPEND _ris_counts ${_ris_count})
        endif()
        list(APPEND _ris_suites "${CMAKE_MATCH_1}")
        set(_ris_count 0)
      elseif(_ris_line MATCHES "^  [^ ]")
        math(EXPR _ris_count "${_ris_count} + 1")
      endif()
    endforeach()
    if(_ris_suites)
      list(APPEND _ris_counts ${_ris_count})
    endif()
    file(WRITE "${RIS_SUITE_LIST}.tmp"
         "set(_ris_suites [==[${_ris_suites}]==])\nset(_ris_counts [==[${_ris_counts}]==])\n")
    file(RENAME "${RIS_SUITE_LIST}.tmp" "${RIS_SUITE_LIST}")
  endif()
  include("${RIS_SUITE_LIST}")
  list(LENGTH _ris_suites _ris_n)
  if(_ris_n GREATER 0)
    math(EXPR _ris_last "${_ris_n} - 1")
    foreach(_ris_i RANGE ${_ris_last})
      list(GET _ris_suites ${_ris_i} _ris_suite)
      list(GET _ris_counts ${_ris_i} _ris_cases)
      add_test("${_ris_suite}" "${RIS_SUITE_EXE}" "--gtest_filter=${_ris_suite}.*")
      set(_ris_labels "${RIS_SUITE_LABELS}")
      # Until ctest has timed a run, the suites with most cases start first, the slow ones
      # before all, so that no long suite is left to end a parallel run alone.
      set(_ris_cost ${_ris_cases})
      if(RIS_SUITE_SLOW AND _ris_suite MATCHES "${RIS_SUITE_SLOW}")
        list(APPEND _ris_labels slow)
        set(_ris_cost 1000)
      endif()
      set_tests_properties("${_ris_suite}" PROPERTIES
                           WORKING_DIRECTORY "${RIS_SUITE_DIR}"
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                           LABELS "${_ris_labels}"
                           COST ${_ris_cost})
    endforeach()
  endif()
endif()
