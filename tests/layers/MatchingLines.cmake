# What the checks of source text share: the lines of a file that match a pattern, and a check of
# the pattern itself on small texts.

# The numbers of the lines of `text` that match `regex`, lines that begin with a comment (//) left
# out. Each line is matched with a blank before and after it, so that a pattern may ask for what
# surrounds a word.
function(matching_lines out text regex)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(" ${line} " MATCHES "${regex}")
      list(APPEND found "${number}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Fails the check when `regex` finds in `text` other lines than `expected` ("1;3", or "").
function(expect_lines name text regex expected)
  matching_lines(found "${text}" "${regex}")
  if(NOT "${found}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: lines [${found}], expected [${expected}]")
  endif()
endfunction()
