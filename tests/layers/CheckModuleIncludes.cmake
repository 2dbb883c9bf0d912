# cmake -DSOURCE_DIR=... -DWORK_DIR=... -P CheckModuleIncludes.cmake
# The include check of the modules on small sources written into WORK_DIR: each case gives the
# includes of one source of the module `department`, the folders it declares, and the problems
# the check must find, in its words.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/CheckModuleIncludes.cmake)

set(known db hospital/names hospital department)

function(check name includes declared expected)
  set(text)
  foreach(header ${includes})
    string(APPEND text "#include <${header}>\n")
  endforeach()
  set(source ${WORK_DIR}/Source.cpp)
  file(WRITE ${source} "${text}")
  ris_module_include_problems(problems department "${known}" "department;${declared}"
                              "${declared}" "${source}")
  string(REPLACE "${source}: " "" problems "${problems}")
  if(NOT "${problems}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}:\n  found    [${problems}]\n  expected [${expected}]")
  endif()
endfunction()

check("the names, declared alone"
      "hospital/names/Databases.h;db/Connection.h;QString" "hospital/names;db" "")
check("the rest of the hospital, declared"
      "hospital/names/Databases.h;hospital/Schema.h" "hospital/names;hospital" "")
check("the rest of the hospital through the names"
      "hospital/names/Databases.h;hospital/Schema.h" "hospital/names"
      "<hospital/Schema.h> belongs to src/hospital, which department does not declare")
check("all of the hospital for its names"
      "hospital/names/Databases.h;db/Connection.h" "hospital;db"
      "<hospital/names/Databases.h> belongs to src/hospital/names, which department does not declare;department declares src/hospital but includes none of its headers")
check("a module declared and never included"
      "db/Connection.h" "db;hospital/names"
      "department declares src/hospital/names but includes none of its headers")
