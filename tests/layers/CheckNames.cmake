# cmake -DSOURCE_DIR=... -P CheckNames.cmake
# Free functions are camelCase, except those that keep the old program's spelling, listed in
# KeptNames.txt, and the test framework's value printer, PrintTo. The tests' helpers live in a
# namespace ending in `tests`: never `test`, a folded name (`dbtest`) or `testing`, the test
# framework's own, which a namespace of ours of that name hides or makes ambiguous. A free
# function here is a declaration or definition that starts a line (as the layout writes
# namespace-scope code) with its return type, then a capitalised name that is not qualified
# (`Type Class::Name(` defines a member) and holds no underscore (event handlers).
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/MatchingLines.cmake)

set(declaration "^ (\\[\\[[a-z_]+\\]\\] )?[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([A-Z][A-Z0-9]*[a-z][A-Za-z0-9]*)\\(")
set(not_a_declaration "^ (return|using|typedef|namespace|friend|case|else|class|struct|enum) ")

# The capitalised free functions of `text` that `kept` does not list.
function(unlisted_functions out text kept)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found)
  foreach(line IN LISTS lines)
    if(" ${line}" MATCHES "${not_a_declaration}")
      continue()
    endif()
    if(" ${line}" MATCHES "${declaration}" AND NOT CMAKE_MATCH_2 IN_LIST kept)
      list(APPEND found "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(check name text expected)
  unlisted_functions(found "${text}" "LoadRadioSetup;CInt")
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: found [${found}], expected [${expected}]")
  endif()
endfunction()

check("a capitalised free function" "QString FormatAmount(double value);" "FormatAmount")
check("one defined, with a template return type"
      "std::vector<std::pair<int, int>> PairsOf(const QString& s)\n{" "PairsOf")
check("kept names" "void LoadRadioSetup(db::Connection& c);\nint CInt(const QVariant& v);" "")
check("camelCase, members, handlers and calls"
      "QString formatAmount(double v);\nQString Form::Caption() const\n    void Show();\nvoid cmdOK_Click();\n    return Total(x);\nTEST_F(PricingTest, Total)\nQ_DECLARE_METATYPE(Item)"
      "")
check("a statement or a type is no function" "using Row = Rows(int);\nreturn Total(x);\nclass Grid(" "")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/KeptNames.txt kept REGEX "^[A-Za-z]")
list(APPEND kept PrintTo)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h
     ${SOURCE_DIR}/bench/*.cpp)
set(problems)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^([A-Za-z_]|\\[\\[).*[ *&][A-Z][A-Z0-9]*[a-z][A-Za-z0-9]*\\(")
  if(NOT lines)
    continue()
  endif()
  list(JOIN lines "\n" text)
  unlisted_functions(found "${text}" "${kept}")
  foreach(name IN LISTS found)
    list(APPEND problems "${file}: ${name}")
  endforeach()
endforeach()

# A namespace of the tests one of whose parts is `test`, `testing` or a folded spelling.
set(test_namespace "^[ \t]*namespace ([A-Za-z_]+::)*(test|testing|[a-z]+_?tests?)(::| |\\{|$)")
expect_lines("test namespaces"
             "namespace dbtest {\nnamespace app::test {\nnamespace richtext_test {\nnamespace db::testing {\nnamespace reporttests {\nnamespace db::tests {\nnamespace tests {\nnamespace ui = platform::ui;\nnamespace platform::ui {\nusing namespace ::testing;\nnamespace platform::ui::tests::detail {"
             "${test_namespace}" "1;2;3;4;5")
file(GLOB_RECURSE test_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
foreach(file IN LISTS test_files)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${test_namespace}")
  foreach(line IN LISTS lines)
    list(APPEND problems "${file}: ${line}")
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " problems)
  message(SEND_ERROR "Free functions are camelCase unless KeptNames.txt lists them as the old "
                     "program's names; test helpers' namespaces end in `tests`:\n  ${problems}")
endif()
