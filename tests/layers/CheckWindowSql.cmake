# cmake -DSOURCE_DIR=... -P CheckWindowSql.cmake
# Windows gather and show; the statements they need are written in their folder's routines. A
# window file (frm*.cpp) outside src/platform whose string literals hold an SQL statement fails.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

# A string literal that starts or holds a statement: SELECT, INSERT INTO, DELETE FROM, or UPDATE
# of a table (DATABASE..table, or a table followed by SET). Upper case only: "Select a name
# first!" is a message.
set(sql "\"[^\"]*(SELECT |INSERT INTO |DELETE FROM |UPDATE [A-Za-z_]+\\.\\.|UPDATE [A-Za-z_]+ SET )")

function(check name text expected)
  expect_lines("${name}" "${text}" "${sql}" "${expected}")
endfunction()

check("a query" "a;\n  db.query(\"SELECT Code FROM X..tbY\");" "2")
check("a statement over several literals"
      "conn.cached(DB_HERE, \"UPDATE DEDUVUROZ..tbLogin \"\n  \"SET A = ? WHERE B = ?\")" "1")
check("an update, an insert and a delete"
      "x(\"UPDATE tbA SET B = 1\");\ny(\"INSERT INTO A..tbB VALUES (1)\");\nz(\"DELETE FROM A..tbB\");"
      "1;2;3")
check("messages, procedure names and comments"
      "MsgBox(\"Select a name first!\");\nMsgBox(\"(DEDUVUROZ..spRadio_Load '%1') failed\");\n// \"SELECT 1\"\nLog(\"Update Successful\");"
      "")

refuse_in_windows(${SOURCE_DIR} "${sql}" "Window files hold SQL; move it into the folder's routines")
