# Fails when a source of MODULE includes a header of a module it does not declare.
# -DCONFIG: a file setting MODULE, KNOWN (the folder under src/ of every module), ALLOWED (the
# module's own folder and those of the modules it declares) and SOURCES; -DSTAMP: touched when
# every include is allowed.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(problems)
foreach(source ${SOURCES})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
    # The module a header belongs to is the longest module folder its path starts with.
    set(owner)
    set(ownerLength 0)
    foreach(folder ${KNOWN})
      string(LENGTH "${folder}" length)
      string(FIND "${header}" "${folder}/" at)
      if(at EQUAL 0 AND length GREATER ownerLength)
        set(owner ${folder})
        set(ownerLength ${length})
      endif()
    endforeach()
    if(owner AND NOT owner IN_LIST ALLOWED)
      list(APPEND problems "${source}: <${header}> belongs to src/${owner}, which ${MODULE} does not declare")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}\nDeclare the module in the folder's CMakeLists.txt, or include no header of it.")
endif()
file(TOUCH ${STAMP})
