# cmake -DSOURCE_DIR=... -P CheckDatabaseNames.cmake
# A hospital database is named through its constant (src/hospital/names/Databases.h), so that one
# search lists every use of a database. A file of src/ above the database layer that writes a
# database's name as a text of its own fails:
# - a name that means nothing but its database (PATIENT_DATA, BILLING, ...), in any case;
# - DEDUVUROZ in capitals, but as the name of a settings application (`app = ...`), which it also
#   is; written otherwise it is the program's name;
# - any database's name where a database goes: the first of several arguments (after the
#   connection, in a registration), or what a `database` is set to. NUCLEAR and CARDIO also name
#   a section, PASSWORD and INVENTORY a key or a caption, and are found only there.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

set(constants_file src/hospital/names/Databases.h)
file(READ ${SOURCE_DIR}/${constants_file} constants)
string(REGEX MATCHALL "QStringLiteral\\(\"[A-Za-z_]+\"\\)" literals "${constants}")
set(names)
foreach(literal IN LISTS literals)
  string(REGEX REPLACE "QStringLiteral\\(\"([A-Za-z_]+)\"\\)" "\\1" name "${literal}")
  string(TOLOWER "${name}" name)
  list(APPEND names "${name}")
endforeach()
if(NOT "deduvuroz" IN_LIST names OR NOT "patient_data" IN_LIST names)
  message(FATAL_ERROR "No database names read from ${constants_file}")
endif()
set(shared_names deduvuroz nuclear cardio password inventory)
set(own_names ${names})
list(REMOVE_ITEM own_names ${shared_names})
list(JOIN own_names "|" own)
list(JOIN names "|" all)

# Matched on the lower-cased line; the capitals rule on the line as written.
set(own_name "\"(${own})\"")
set(where_a_database_goes "([(]|[(]conn, |database = ) *\"(${all})\" *,")
set(capitals "\"DEDUVUROZ\"")
set(settings_application "[aA]pp = QStringLiteral\\(\"DEDUVUROZ\"\\)")

# The numbers of the lines of `text` that write a database's name.
function(database_lines out text)
  # Most files write none of the names: only those that do are read line by line.
  string(TOLOWER "${text}" lower)
  if(NOT lower MATCHES "\"(${all})\"")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  # A statement's end is not taken for an argument's, nor QStringLiteral's parenthesis for a call's.
  string(REPLACE ";" " SEMICOLON " text "${text}")
  string(TOLOWER "${text}" lower)
  string(REGEX REPLACE "q(stringliteral|latin1string)[(](\"[^\"]*\")[)]" "\\2" lower "${lower}")
  matching_lines(own_lines "${lower}" "${own_name}")
  matching_lines(argument_lines "${lower}" "${where_a_database_goes}")
  string(REGEX REPLACE "${settings_application}" "" written "${text}")
  matching_lines(capital_lines "${written}" "${capitals}")
  set(found ${own_lines} ${argument_lines} ${capital_lines})
  list(REMOVE_DUPLICATES found)
  list(SORT found COMPARE NATURAL)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(check name text expected)
  database_lines(found "${text}")
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: lines [${found}], expected [${expected}]")
  endif()
endfunction()

check("a call, a report's database and a local constant"
      "conn.call(QStringLiteral(\"DEDUVUROZ\"), QStringLiteral(\"spA\"), {});\nOpenReport(path, QStringLiteral(\"Patient_data\"));\nconst QString kDb = QStringLiteral(\"BILLING\");"
      "1;2;3")
check("a shared name where a database goes"
      "conn.call(\"STATION\", \"Nurse_A\", {});\nx.call(QStringLiteral(\"Deduvuroz\"), p, {});\n{.database = \"NUCLEAR\", .file = f},\nreg(conn, QStringLiteral(\"CARDIO\"), n, {1});"
      "1;2;3;4")
check("a section, a caption, the program's name, a settings application and a comment"
      "if (form == QLatin1String(\"NUCLEAR\"))\nui::Label l{this, \"Password\", {1, 2}};\nsetCaption(QStringLiteral(\"Deduvuroz\"));\nconst QString kColumnsApp = QStringLiteral(\"DEDUVUROZ\");\n// conn.call(\"DEDUVUROZ\", p)\nq(\"SELECT A FROM DEDUVUROZ..tbA\");"
      "")
check("the constants" "conn.call(hospital::Database::Deduvuroz, QStringLiteral(\"spA\"), {});" "")

# The layers below the hospital databases (platform, db) know none of them.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
list(FILTER files EXCLUDE REGEX "^src/(platform|db)/")
list(REMOVE_ITEM files ${constants_file})
refuse_lines(${SOURCE_DIR} "${files}" database_lines
             "Files write a database's name; name it through hospital::Database (${constants_file})")
