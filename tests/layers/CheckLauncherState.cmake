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

# The lines of `text` that name the state; most files name none and are not read line by line.
function(state_lines out text)
  set(found)
  if(text MATCHES "(${names})")
    matching_lines(found "${text}" "${named}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/bench/*.cpp
     ${SOURCE_DIR}/bench/*.h)
list(FILTER files EXCLUDE REGEX "^src/shared/(ReportLauncher|frmReport)\\.(h|cpp)$")
string(CONCAT why "Files outside the report launcher name its state; take the report the "
       "launcher's open returns, and hand what the viewer needs over in shared::ShowReportOptions")
refuse_lines(${SOURCE_DIR} "${files}" state_lines "${why}")
