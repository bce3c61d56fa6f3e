# Runs one benchmark program once for the least time each case allows: a crash, a failed exit or a case that
# reports an error fails; a time never does; a run that outlives LIMIT seconds (default 240, inside ctest's timeout)
# is ended and fails with what it printed. Usage: cmake -DPROGRAM=path [-DLIMIT=seconds] -P SmokeRun.cmake
if(NOT LIMIT)
  set(LIMIT 240)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env GRUM_BENCH_SMOKE=1 ${PROGRAM} --benchmark_min_time=0 --benchmark_format=json
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors TIMEOUT ${LIMIT})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status} (limit ${LIMIT} s)\n${errors}\n${report}")
endif()
string(REGEX MATCHALL "\"name\": \"[^\"]*\",[^}]*\"error_occurred\": true,[^}]*\"error_message\": \"[^\"]*\"" failed
       "${report}")
if(failed)
  set(lines "")
  foreach(case IN LISTS failed)
    string(REGEX REPLACE "^\"name\": \"([^\"]*)\".*\"error_message\": \"([^\"]*)\"$" "\\1: \\2" line "${case}")
    string(APPEND lines "\n  ${line}")
  endforeach()
  message(FATAL_ERROR "${PROGRAM}: cases reported errors:${lines}")
endif()
