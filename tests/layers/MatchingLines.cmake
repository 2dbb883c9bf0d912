# What the checks of source text share: the window files, the lines of a file that match a
# pattern, and a check of the pattern itself on small texts.

# The window files under `source_dir` (frm*.cpp outside src/platform, whose forms are the
# program's building blocks rather than its windows), relative to it.
function(window_files out source_dir)
  file(GLOB_RECURSE windows RELATIVE ${source_dir} ${source_dir}/src/frm*.cpp)
  list(FILTER windows EXCLUDE REGEX "^src/platform/")
  set(${out} "${windows}" PARENT_SCOPE)
endfunction()

# Fails the check, listing file:line of each line of the window files under `source_dir` that
# `regex` finds.
function(refuse_in_windows source_dir regex why)
  window_files(windows "${source_dir}")
  set(problems)
  foreach(window IN LISTS windows)
    file(READ ${source_dir}/${window} text)
    matching_lines(found "${text}" "${regex}")
    foreach(line IN LISTS found)
      list(APPEND problems "${window}:${line}")
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " problems)
    message(SEND_ERROR "${why}:\n  ${problems}")
  endif()
endfunction()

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
