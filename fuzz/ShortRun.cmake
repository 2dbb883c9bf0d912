# cmake -DFUZZER=... -DSCRATCH=... -DCORPUS=... -DSECONDS=... -DFINDINGS=... -P ShortRun.cmake
# A short run of a fuzz target from its checked-in corpus: fails, naming the input, when an input
# crashes it, trips a sanitizer, runs longer than ten seconds or takes too much memory.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${FINDINGS})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -use_value_profile=1 -seed=1
                        -max_len=65536 -timeout=10 -rss_limit_mb=2048
                        -artifact_prefix=${FINDINGS} ${SCRATCH} ${CORPUS}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
file(REMOVE_RECURSE ${SCRATCH})
string(REGEX MATCH "#[0-9]+[ \t]+DONE[^\n]*" done "${output}")
if(NOT result EQUAL 0 OR NOT done)
  message(FATAL_ERROR "${FUZZER} failed (${result}):\n${output}")
endif()
message(STATUS "${done}")
