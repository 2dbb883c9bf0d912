# cmake -DSOURCE_DIR=... -P CheckLauncherState.cmake
# A report is a value: opening one returns it, and showing, printing or exporting takes it. What
# the report launcher keeps of its own (src/shared/ReportLauncher.*, and its viewer window
# src/shared/frmReport.*) no other file names: a file of src/, tests/ or bench/ that names the
# launcher's state, or the open report, its flag or the hand-over a shared state once held, fails.
cmake_minimum_required(VERSION 3.25)

set(state_names reportState ReportState CurrentReport ReportOpenOK NurseRequestToPrint
                ReportExcelExport)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

# One of the names as a whole word.
list(JOIN state_names "|" names)
set(named "[^A-Za-z0-9_](${names})[^A-Za-z0-9_]")

function(check name text expected)
  expect_lines("${name}" "${text}" "${named}" "${expected}")
endfunction()

check("a read and a reset"
      "if (shared::reportState().ReportOpenOK)\n  x();\nstate.CurrentReport.reset();" "1;3")
check("the hand-over and the state's type"
      "reports.NurseRequestToPrint = n;\nshared::ReportState& s = f();" "1;2")
check("longer names, a comment and the values that replace the state"
      "w.NurseRequest = n;\nbool ReportOpenOKAY;\n// CurrentReport\nconst OpenedReport r = f();"
      "")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/bench/*.h)
set(problems)
foreach(file IN LISTS files)
  if(file MATCHES "^src/shared/(ReportLauncher|frmReport)\\.(h|cpp)$")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${file} text)
  # Most files name none of them: only those that do are read line by line.
  if(NOT text MATCHES "(${names})")
    continue()
  endif()
  matching_lines(found "${text}" "${named}")
  foreach(line IN LISTS found)
    list(APPEND problems "${file}:${line}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n  " problems)
  message(SEND_ERROR "Files outside the report launcher name its state; take the report the "
                     "launcher's open returns, and hand what the viewer needs over in "
                     "shared::ShowReportOptions:\n  ${problems}")
endif()
