# cmake -DSOURCE_DIR=... -P CheckModuleOrder.cmake
# The module order check on small orders: each case lists folders lowest first ("folder" or
# "folder>declared,declared") and the problems the check must find, in its words.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/CheckModuleOrder.cmake)

function(check name folders expected)
  set(order)
  foreach(entry ${folders})
    string(REPLACE ">" ";" parts "${entry}")
    list(GET parts 0 folder)
    set(DEPENDS_${folder})
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 declared)
      string(REPLACE "," ";" DEPENDS_${folder} "${declared}")
    endif()
    list(APPEND order ${folder})
  endforeach()
  ris_module_order_problems(problems ${order})
  if(NOT "${problems}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}:\n  found    [${problems}]\n  expected [${expected}]")
  endif()
endfunction()

check("folders in order"
      "db;shared>db;results/editor>shared;results/templates>results/editor,db;results/entry>results/templates;app>results/entry,shared"
      "")
check("a folder declared before it stands"
      "db;requests/outpatient>fund,db;fund>db"
      "src/requests/outpatient declares src/fund, which does not stand before it")
check("a sub-folder declared before it stands in its own folder"
      "results/entry>results/templates;results/templates"
      "src/results/entry declares src/results/templates, which does not stand before it")
check("a folder declared nowhere in the order"
      "shared>db"
      "src/shared declares src/db, which does not stand before it")
check("a sub-folder apart from its folder"
      "billing/markups;films;billing/followup"
      "src/billing/followup stands apart from the other folders of src/billing")
