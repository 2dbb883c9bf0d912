# cmake -DBUILD_DIR=... -DSOUND=target -DREFUSED=target,target... -DWHY_<target>=regex...
#       -P CheckBuilds.cmake
# Builds SOUND, which must compile, and each target of REFUSED, which must fail with an error
# matching its WHY_<target>: the refused targets compile what SOUND does but for the one thing
# that must fail the build, so each fails for that alone.
function(build target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

build(${SOUND})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SOUND} does not compile:\n${out}")
endif()

string(REPLACE "," ";" refused "${REFUSED}")
foreach(target ${refused})
  set(why "${WHY_${target}}")
  build(${target})
  if(rc EQUAL 0)
    message(SEND_ERROR "${target} compiled")
  elseif(NOT out MATCHES "${why}")
    message(SEND_ERROR "${target} failed, but not with \"${why}\":\n${out}")
  else()
    message(STATUS "${target} fails the build")
  endif()
endforeach()
