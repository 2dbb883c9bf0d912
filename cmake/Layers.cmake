# The folders of src/, one library each, in dependency order: platform <- db <- hospital <-
# components <- the subsystems <- app. One line per top-level folder, lowest first, its
# sub-folders together: a folder includes only headers of the folders before it in this list, and
# a sub-folder only those of the sub-folders before it (cmake/RisModule.cmake checks both).
# src/ adds its libraries in this order, tests/ their tests, and scripts/make-layout orders the
# folder table of docs/layout.md by it.
set(RIS_LAYERS
    platform/runtime platform/settings platform/system platform/fonts platform/ui platform/controls
    platform/richtext platform/print platform/report platform/mail platform/devices
    db
    hospital/names
    hospital
    components
    shared
    department
    security
    patients
    pricing
    fund
    films films/folders
    requests/common requests/slips requests/outpatient requests/inpatient requests/status
    requests/cancellation
    billing/markups billing/cashier billing/followup billing/assessment billing/receivables
    results/spelling results/dictation results/editor results/printing results/templates
    results/entry results/history
    worklist
    ward
    masters/exams
    scheduling
    reports
    app
    tools)

# `cmake -P cmake/Layers.cmake` prints the list, one folder a line.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN RIS_LAYERS "\n" lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
endif()
