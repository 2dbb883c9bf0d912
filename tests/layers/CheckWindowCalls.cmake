# cmake -DSOURCE_DIR=... -P CheckWindowCalls.cmake
# Windows gather and show; the procedures they need are called by their folder's routines, which
# take typed arguments. A window file (as MatchingLines.cmake's window_files has it) that calls a
# procedure (conn.call) or runs a statement it keeps prepared (conn.cached) fails.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

set(call "[.](call|cached)[(]")

function(check name text expected)
  expect_lines("${name}" "${text}" "${call}" "${expected}")
endfunction()

check("calls through a connection, the program's and a member's"
      "rows = conn.call(hospital::Database::Deduvuroz, p, {a});\nx();\nshared::prog().db().call(\n    d, p);\nconn().call(d, p, {});"
      "1;3;5")
check("a prepared statement" "db::Statement& s = conn.cached(DB_HERE, sql);" "1")
check("routines, other calls and a comment"
      "rows = ListBookings(conn, id, first, last);\nstd::invoke(f);\ncallback(x);\n// conn.call(d, p)"
      "")

refuse_in_windows(${SOURCE_DIR} "${call}"
                  "Window files call procedures; move each call into the folder's routines")
