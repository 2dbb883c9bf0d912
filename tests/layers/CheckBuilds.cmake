# cmake -DBUILD_DIR=... -DHEADER=db/Connection.h -P CheckLayers.cmake
# Builds layers_declared, which must compile, and layers_undeclared, which must fail because HEADER
# is not found: the include folders of an undeclared module are out of its reach.
function(build target)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

build(layers_declared)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The include of a declared module does not compile:\n${out}")
endif()

build(layers_undeclared)
if(rc EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled in a target that does not declare its module")
endif()
string(REPLACE "." "\\." header_pattern "${HEADER}")
if(NOT out MATCHES "${header_pattern}: No such file or directory")
  message(FATAL_ERROR "The build failed, but not for want of ${HEADER}:\n${out}")
endif()
message(STATUS "${HEADER} is out of reach of a target that does not declare its module")
