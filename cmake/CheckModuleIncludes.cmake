# Fails when a source of MODULE includes a header of a module it does not declare, or when MODULE
# declares a module none of whose headers its sources include (it would depend on all of that
# module for nothing: a module that needs only the hospital databases' names declares
# hospital_names, not hospital).
# -DCONFIG: a file setting MODULE, KNOWN (the folder under src/ of every module), ALLOWED (the
# module's own folder and those of the modules it declares), DECLARED (the folders of the modules
# it declares) and SOURCES; -DSTAMP: touched when every include is allowed and every declared
# module included.
cmake_minimum_required(VERSION 3.25)

# ris_module_include_problems(out module known allowed declared sources): what is wrong with the
# includes of `sources`, the sources of `module`, in words.
function(ris_module_include_problems out module known allowed declared sources)
  set(problems)
  set(included)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>.*$" "\\1" header "${line}")
      # The module a header belongs to is the longest module folder its path starts with.
      set(owner)
      set(ownerLength 0)
      foreach(folder ${known})
        string(LENGTH "${folder}" length)
        string(FIND "${header}" "${folder}/" at)
        if(at EQUAL 0 AND length GREATER ownerLength)
          set(owner ${folder})
          set(ownerLength ${length})
        endif()
      endforeach()
      if(owner AND NOT owner IN_LIST allowed)
        list(APPEND problems "${source}: <${header}> belongs to src/${owner}, which ${module} does not declare")
      endif()
      list(APPEND included ${owner})
    endforeach()
  endforeach()
  foreach(folder ${declared})
    if(NOT folder IN_LIST included)
      list(APPEND problems "${module} declares src/${folder} but includes none of its headers")
    endif()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED CONFIG)
  include(${CONFIG})
  ris_module_include_problems(problems "${MODULE}" "${KNOWN}" "${ALLOWED}" "${DECLARED}"
                              "${SOURCES}")
  if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}\nDeclare the module in the folder's CMakeLists.txt, or include "
                        "no header of it; declare no module whose headers the folder does not "
                        "include.")
  endif()
  file(TOUCH ${STAMP})
endif()
