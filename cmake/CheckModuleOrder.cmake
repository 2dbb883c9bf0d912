# ris_module_order_problems(out folder...): the folders of src/ that hold a module, in the build's
# order (lowest first), with DEPENDS_<folder> listing the module folders that `folder` declares.
# Answers in `out` each declared folder that does not stand before the folder declaring it, and
# each folder that stands apart from the other folders of its top-level folder. With neither, the
# top-level folders stand in one order in which each includes only headers of the ones before it.
function(ris_module_order_problems out)
  set(problems)
  set(seen)
  set(tops)
  set(currentTop)
  foreach(folder ${ARGN})
    foreach(dependency ${DEPENDS_${folder}})
      if(NOT dependency IN_LIST seen)
        list(APPEND problems "src/${folder} declares src/${dependency}, which does not stand before it")
      endif()
    endforeach()
    string(REGEX REPLACE "/.*$" "" top "${folder}")
    if(NOT top STREQUAL currentTop)
      if(top IN_LIST tops)
        list(APPEND problems "src/${folder} stands apart from the other folders of src/${top}")
      endif()
      list(APPEND tops ${top})
      set(currentTop ${top})
    endif()
    list(APPEND seen ${folder})
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()
