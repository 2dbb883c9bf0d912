# What the checks of source text share: the window files, the lines of a file that match a
# pattern, and a check of the pattern itself on small texts.

# The window files under `source_dir` (frm*.cpp outside src/platform, whose forms are the
# program's building blocks rather than its windows), relative to it.
function(window_files out source_dir)
  file(GLOB_RECURSE windows RELATIVE ${source_dir} ${source_dir}/src/frm*.cpp)
  list(FILTER windows EXCLUDE REGEX "^src/platform/")
  set(${out} "${windows}" PARENT_SCOPE)
endfunction()

# Fails the check with `why`, listing file:line of each line that the function named `finder`
# refuses in the `files` under `source_dir`: finder(out text) sets `out` to the numbers of the
# lines of `text` it refuses.
function(refuse_lines source_dir files finder why)
  set(problems)
  foreach(file IN LISTS files)
    file(READ ${source_dir}/${file} text)
    cmake_language(CALL ${finder} found "${text}")
    foreach(line IN LISTS found)
      list(APPEND problems "${file}:${line}")
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " problems)
    message(SEND_ERROR "${why}:\n  ${problems}")
  endif()
endfunction()

# The lines of `text` that the pattern refuse_in_windows was given matches.
function(lines_matching_refused out text)
  matching_lines(found "${text}" "${refused_pattern}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Fails the check, listing file:line of each line of the window files under `source_dir` that
# `regex` finds.
function(refuse_in_windows source_dir regex why)
  window_files(windows "${source_dir}")
  set(refused_pattern "${regex}")
  refuse_lines("${source_dir}" "${windows}" lines_matching_refused "${why}")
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
