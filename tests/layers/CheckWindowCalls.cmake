# cmake -DSOURCE_DIR=... -P CheckWindowCalls.cmake
# Windows gather and show; the procedures and statements they need are called and run by their
# folder's routines, which take typed arguments. A window file (as MatchingLines.cmake's
# window_files has it) fails on every way it could call a procedure or run a statement itself:
# - a call of a connection's or a statement's member that sends a statement or a procedure call
#   (call, cached, prepare, query, execute, executeLater, executeScript, insertRows, loadCopy,
#   saveCopy, createDatabases, createFunctionDefinitions), on whatever name or pointer the
#   connection or statement is reached through, or a pointer to such a member;
# - a name of the database layer other than those a window hands to its routines or reads their
#   answers with: the connection, result sets, the reads sent ahead it keeps (db::ReadAhead), the
#   backend's kind, the stored form of texts and a save's failure text. A prepared statement (db::Statement), a transaction (db::Transaction,
#   db::withImmediateTransaction...), a counter drawn (db::drawCounter) or a name search
#   (db::namesBeginning) runs statements of its own.
# A window still hands the connection to its routines (a read ahead or a write sent along with
# the next read, Connection::readAhead and Connection::writeAlong, takes routines and sends
# nothing of the window's own).
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

set(sends "(call|cached|prepare|query|execute|executeLater|executeScript|insertRows|loadCopy|saveCopy|createDatabases|createFunctionDefinitions)")
set(member_call "(\\.|->)[ \t]*${sends}[ \t]*[(]")
set(member_pointer "&[ \t]*(db::)?(Connection|Statement)::${sends}[^A-Za-z0-9_]")
set(db_names_allowed Connection Recordset ReadAhead BackendKind toStored fromStored saveFailureText)

# The numbers of the lines of `text` that call a procedure or run a statement.
function(window_call_lines out text)
  matching_lines(found "${text}" "${member_call}|${member_pointer}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//" OR NOT line MATCHES "db::")
      continue()
    endif()
    string(REGEX MATCHALL "db::[A-Za-z_]+" names "${line}")
    foreach(name IN LISTS names)
      string(REPLACE "db::" "" name "${name}")
      if(NOT name IN_LIST db_names_allowed)
        list(APPEND found ${number})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES found)
  list(SORT found COMPARE NATURAL)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(check name text expected)
  window_call_lines(found "${text}")
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: lines [${found}], expected [${expected}]")
  endif()
endfunction()

check("calls through a connection, the program's and a member's"
      "rows = conn.call(hospital::Database::Deduvuroz, p, {a});\nx();\nshared::prog().db().call(\n    d, p);\nconn().call(d, p, {});"
      "1;3;5")
check("a prepared statement, kept or not"
      "db::Statement& s = conn.cached(DB_HERE, sql);\nauto s = c.prepare(sql);\ns.bind(1, x).query();\nauto st = db::Statement(c, sql);"
      "1;2;3;4")
check("statements run through other names and pointers"
      "user.SQLConnection().query(sql);\nConnection->execute(sql, {a});\nc->executeLater(sql);\nc . insertRows(t, columns, rows);\nstd::invoke(&db::Connection::query, c, sql);\nfn = &Connection::executeScript;"
      "1;2;3;4;5;6")
check("transactions, counters and searches of the database layer"
      "db::withImmediateTransaction(conn, [&] { save(conn); });\ndb::Transaction tx(conn);\nconst auto n = db::drawCounter(conn, t, c);\nauto names = db::namesBeginning(conn, where, typed);"
      "1;2;3;4")
check("routines, the connection handed over, answers read and a comment"
      "rows = ListBookings(conn, id, first, last);\ndb::Connection& conn = prog().db();\nconst db::Recordset rs = loadRows(conn);\nstd::invoke(f);\ncallback(x);\n// conn.call(d, p)\nif (c.kind() == db::BackendKind::Postgres && c.State() != db::Connection::StateOpen)\nMsgBox(db::saveFailureText(e));\nt = db::fromStored(rs.text(0));\nconn.writeAlong([&] { markRow(conn, n); }, told);\nquery.setText(x);\nexecuteButton.Click();"
      "")

window_files(windows "${SOURCE_DIR}")
refuse_lines(${SOURCE_DIR} "${windows}" window_call_lines
             "Window files call procedures or run statements; move each into the folder's routines")
