# Helpers that keep the layers of src/ apart: every folder is one static library that links
# only what it declares, and every test folder is one test executable.

include(${CMAKE_CURRENT_LIST_DIR}/CheckModuleOrder.cmake)

# Warnings are errors in our own targets; moc's output is compiled with them too.
set(RIS_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror)
if(RIS_UNITY_BUILD)
  # A batch includes its sources as if they were headers, and g++ then flags every type of a
  # source's anonymous namespace used in another type; -DRIS_UNITY_BUILD=OFF still checks it.
  list(APPEND RIS_WARNINGS -Wno-subobject-linkage)
endif()
if(RIS_SANITIZE)
  # The sanitizers' checks confuse g++'s flow analysis into false "may be used uninitialized".
  list(APPEND RIS_WARNINGS -Wno-maybe-uninitialized)
endif()

# Qt headers shared by the modules and tests that draw windows, compiled once for all of them.
set(RIS_QT_PCH <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
               <QtCore/QHash> <QtWidgets/QWidget>)

# ris_use_qt_pch(target): the target reads RIS_QT_PCH precompiled once, by ris_qt_pch, whose
# compiler flags match those of our libraries and tests.
function(ris_use_qt_pch target)
  if(NOT TARGET ris_qt_pch)
    set(source ${CMAKE_BINARY_DIR}/ris_qt_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the precompiled Qt headers.\n")
    add_library(ris_qt_pch STATIC ${source})
    set_target_properties(ris_qt_pch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_compile_options(ris_qt_pch PRIVATE ${RIS_WARNINGS})
    target_link_libraries(ris_qt_pch PRIVATE Qt6::Widgets)
    target_precompile_headers(ris_qt_pch PRIVATE ${RIS_QT_PCH})
  endif()
  target_precompile_headers(${target} REUSE_FROM ris_qt_pch)
  ris_skip_pch_for_moc(${target})
endfunction()

# ris_use_test_pch(target): a test program reads RIS_QT_PCH and GoogleTest's headers, which every
# batch of tests includes, precompiled once by ris_test_pch.
function(ris_use_test_pch target)
  if(NOT TARGET ris_test_pch)
    set(source ${CMAKE_BINARY_DIR}/ris_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the precompiled headers of the tests.\n")
    add_library(ris_test_pch STATIC ${source})
    set_target_properties(ris_test_pch PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_compile_options(ris_test_pch PRIVATE ${RIS_WARNINGS})
    target_link_libraries(ris_test_pch PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
    target_precompile_headers(ris_test_pch PRIVATE ${RIS_QT_PCH} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM ris_test_pch)
  ris_skip_pch_for_moc(${target})
endfunction()

# The file of moc output that AUTOMOC adds to every target is empty but for the few targets with a
# Q_OBJECT class; loading the precompiled headers costs it several times what compiling it takes.
function(ris_skip_pch_for_moc target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY
                              ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# Each library shows only its own folder to the code that links it: a staging folder in the build
# tree holds one link named by the folder's path (include/platform_ui/platform/ui -> src/platform/ui)
# and is the library's public include folder. So <platform/ui/Form.h> resolves only in targets that
# link platform_ui, directly or through what they link, and an undeclared dependency fails the build.
# ris_stage_includes(target folder base): base is the root the include path is taken from.
function(ris_stage_includes target folder base)
  file(RELATIVE_PATH rel ${base} ${folder})
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${stage}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${stage}/${rel} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# Name of the library built from a folder under src/: src/platform/ui -> platform_ui.
function(ris_module_name out dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${dir})
  string(REPLACE "/" "_" name ${rel})
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# ris_add_module([NAME name] [DEPENDS target...] [SOURCES extra...] [PCH])
# Builds every .cpp of the calling folder (not its subfolders) into a static library. A folder of
# headers only (names and constants) is an interface library: what links it compiles nothing of
# it, and sees its headers alone.
function(ris_add_module)
  cmake_parse_arguments(ARG "PCH" "NAME" "DEPENDS;SOURCES" ${ARGN})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  else()
    ris_module_name(name ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(GLOB compiled CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT compiled AND NOT ARG_SOURCES)
    add_library(${name} INTERFACE ${srcs})
    ris_stage_includes(${name} ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPENDS})
  else()
    add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
    ris_stage_includes(${name} ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${RIS_WARNINGS})
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPENDS})
  endif()
  if(ARG_PCH)
    ris_use_qt_pch(${name})
  endif()
  file(GLOB windows ${CMAKE_CURRENT_SOURCE_DIR}/frm*.cpp)
  if(windows)
    set_property(GLOBAL APPEND PROPERTY RIS_WINDOW_MODULES ${name})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY RIS_MODULES ${name})
  set_property(GLOBAL PROPERTY RIS_MODULE_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY RIS_MODULE_DEPENDS_${name} ${ARG_DEPENDS})
  set_property(GLOBAL PROPERTY RIS_MODULE_SOURCES_${name} ${srcs})
endfunction()

# Every module's sources include only its own folder and the modules it declares: the link
# alone would let a module reach whatever its declared modules link. And a module declares only
# modules whose headers it includes, so that it depends on no more than it uses. Called once,
# after every module is added; each module is checked before it compiles, and again whenever a
# source of it changes, by cmake/CheckModuleIncludes.cmake. The modules were added lowest first: a module that
# declares one added after it, or a top-level folder whose modules were not added together, fails
# the configure (cmake/CheckModuleOrder.cmake).
function(ris_check_module_includes)
  get_property(modules GLOBAL PROPERTY RIS_MODULES)
  set(folders)
  foreach(module ${modules})
    get_property(folder GLOBAL PROPERTY RIS_MODULE_FOLDER_${module})
    list(APPEND folders ${folder})
  endforeach()
  foreach(module ${modules})
    get_property(folder GLOBAL PROPERTY RIS_MODULE_FOLDER_${module})
    get_property(depends GLOBAL PROPERTY RIS_MODULE_DEPENDS_${module})
    set(DEPENDS_${folder})
    foreach(dependency ${depends})
      if(dependency IN_LIST modules)
        get_property(dependencyFolder GLOBAL PROPERTY RIS_MODULE_FOLDER_${dependency})
        list(APPEND DEPENDS_${folder} ${dependencyFolder})
      endif()
    endforeach()
  endforeach()
  ris_module_order_problems(problems ${folders})
  if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}\nList the folders in cmake/Layers.cmake lowest first, each "
                        "top-level folder's together.")
  endif()
  foreach(module ${modules})
    get_property(folder GLOBAL PROPERTY RIS_MODULE_FOLDER_${module})
    get_property(depends GLOBAL PROPERTY RIS_MODULE_DEPENDS_${module})
    get_property(sources GLOBAL PROPERTY RIS_MODULE_SOURCES_${module})
    set(declared)
    foreach(dependency ${depends})
      if(dependency IN_LIST modules)
        get_property(dependencyFolder GLOBAL PROPERTY RIS_MODULE_FOLDER_${dependency})
        list(APPEND declared ${dependencyFolder})
      endif()
    endforeach()
    set(dir ${CMAKE_BINARY_DIR}/module-includes)
    # Written only when it changes, so a new configure does not check every module again.
    set(config "set(MODULE \"${module}\")\nset(KNOWN \"${folders}\")\n")
    string(APPEND config "set(ALLOWED \"${folder};${declared}\")\n")
    string(APPEND config "set(DECLARED \"${declared}\")\nset(SOURCES \"${sources}\")\n")
    set(written)
    if(EXISTS ${dir}/${module}.cmake)
      file(READ ${dir}/${module}.cmake written)
    endif()
    if(NOT written STREQUAL config)
      file(WRITE ${dir}/${module}.cmake "${config}")
    endif()
    add_custom_command(
      OUTPUT ${dir}/${module}.checked
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${dir}/${module}.cmake -DSTAMP=${dir}/${module}.checked
              -P ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
      DEPENDS ${sources} ${dir}/${module}.cmake ${CMAKE_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake
      COMMENT "Checking the includes of ${module}"
      VERBATIM)
    add_custom_target(${module}_includes DEPENDS ${dir}/${module}.checked)
    add_dependencies(${module} ${module}_includes)
  endforeach()
endfunction()

# ris_link_every_window(target)
# Links every object of the modules that hold windows into target, so that each window's
# registration is there even when nothing the target calls reaches that window yet.
function(ris_link_every_window target)
  get_property(modules GLOBAL PROPERTY RIS_WINDOW_MODULES)
  set(files)
  foreach(module ${modules})
    list(APPEND files $<TARGET_FILE:${module}>)
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files}
                      "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${modules})
endfunction()

# ris_add_test([NAME name] DEPENDS target... [SOURCES extra...] [LABELS label...] [SLOW regex...])
# Builds every *_test.cpp of the calling folder into one GoogleTest executable, with the tests'
# precompiled headers (PCH, once needed to ask for them, is still accepted). CTest runs it one
# suite a test (cmake/DiscoverSuites.cmake): `ctest -R Suite` picks suites, and
# `program --gtest_filter=Suite.Case` runs one case. The suites whose names match a SLOW regex
# (e.g. "ChargeSlipWorkstations", no backslashes) carry the label `slow`, which `ctest -LE slow`
# leaves out, and start before the others in a parallel run, so that they never end a run alone.
function(ris_add_test)
  cmake_parse_arguments(ARG "PCH" "NAME" "DEPENDS;SOURCES;LABELS;SLOW" ${ARGN})
  if(ARG_NAME)
    set(name ${ARG_NAME})
  else()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" rel ${rel})
    set(name test_${rel})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_executable(${name} ${srcs} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RIS_WARNINGS})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPENDS})
  ris_use_test_pch(${name})
  string(JOIN "|" slow ${ARG_SLOW})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "\
set(RIS_SUITE_EXE [==[$<TARGET_FILE:${name}>]==])
set(RIS_SUITE_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(RIS_SUITE_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(RIS_SUITE_LABELS [==[${ARG_LABELS}]==])
set(RIS_SUITE_SLOW [==[${slow}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/DiscoverSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Adds every listed subfolder that has a CMakeLists.txt, so a layer can land before its neighbours.
function(ris_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
