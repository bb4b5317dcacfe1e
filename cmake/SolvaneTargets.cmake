# Helpers that put every deliverable where the staged tree expects it and
# give every test the same isolated environment.
include_guard(GLOBAL)

set(SOLVANE_STAGE_DIR ${CMAKE_BINARY_DIR}/stage)
set(SOLVANE_STAGE_BIN ${SOLVANE_STAGE_DIR}/bin)
set(SOLVANE_STAGE_LIB ${SOLVANE_STAGE_DIR}/lib/solvane)
set(SOLVANE_STAGE_SHARE ${SOLVANE_STAGE_DIR}/share/solvane)
set(SOLVANE_STAGE_LIBEXEC ${SOLVANE_STAGE_DIR}/libexec/solvane)
set(SOLVANE_TEST_WRAPPER ${CMAKE_SOURCE_DIR}/tests/support/run-test.sh)
# Installed paths are fixed (not GNUInstallDirs): the RPATHs and platform/bundle
# expect lib/solvane, libexec/solvane and share/solvane under one prefix.

# solvane_public_include(<target> [BASE <dir>] <path>...)
# Lets the target and whoever links it include the given folders or headers by
# their path below BASE (default: the source root), and nothing else of the tree:
# each path is linked into an include root of the target's own under the build tree.
function(solvane_public_include target)
  cmake_parse_arguments(I "" "BASE" "" ${ARGN})
  set(base ${CMAKE_SOURCE_DIR})
  if(I_BASE)
    set(base ${CMAKE_SOURCE_DIR}/${I_BASE})
  endif()
  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  foreach(path IN LISTS I_UNPARSED_ARGUMENTS)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${base}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# solvane_headers_of(<target> PUBLIC|PRIVATE <library>...)
# The target compiles against the libraries' headers without linking them:
# the module's parts are linked whole once, by Tavmod or the test that takes
# them all, and a second, ordinary link of one of them would define it twice.
function(solvane_headers_of target scope)
  foreach(library IN LISTS ARGN)
    target_include_directories(${target} ${scope} $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# A shared library of ours: staged in lib/solvane, finds its siblings by $ORIGIN.
function(solvane_stage_library target)
  # The staged tree is the installed tree, so it carries the installed run
  # path only: a wrong one fails in the build tree, not first after install.
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${SOLVANE_STAGE_LIB}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "\$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION lib/solvane)
endfunction()

# A program: bin/ by default, libexec/solvane with LIBEXEC, never installed with FIXTURE.
# Each finds lib/solvane from its own folder.
function(solvane_stage_program target)
  cmake_parse_arguments(P "LIBEXEC;FIXTURE" "" "" ${ARGN})
  if(P_LIBEXEC OR P_FIXTURE)
    set(dir ${SOLVANE_STAGE_LIBEXEC})
    set(dest libexec/solvane)
    set(rpath "\$ORIGIN/../../lib/solvane")
  else()
    set(dir ${SOLVANE_STAGE_BIN})
    set(dest bin)
    set(rpath "\$ORIGIN/../lib/solvane")
  endif()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${rpath}")
  if(NOT P_FIXTURE)
    install(TARGETS ${target} RUNTIME DESTINATION ${dest})
  endif()
endfunction()

# solvane_add_gtest(NAME n SOURCES ... [LIBS ...] [LABELS unit|integration|ui]
#                   [NETNS] [IPCNS] [TIMEOUT s])
# NETNS runs the test in a network namespace of its own with loopback up,
# IPCNS in an IPC namespace of its own (fixed ports and System V keys).
function(solvane_add_gtest)
  cmake_parse_arguments(T "NETNS;IPCNS" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(flags)
  if(T_NETNS)
    list(APPEND flags --netns)
  endif()
  if(T_IPCNS)
    list(APPEND flags --ipcns)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${SOLVANE_TEST_WRAPPER} ${flags} -- $<TARGET_FILE:${T_NAME}>)
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "SOLVANE_STAGE_DIR=${SOLVANE_STAGE_DIR};SOLVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# solvane_add_fuzzer(NAME n SOURCES ... [LIBS ...] CORPUS dir)
# Built only with SOLVANE_FUZZ; scripts/test runs each listed target on its corpus.
function(solvane_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT SOLVANE_FUZZ)
    return()
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY SOLVANE_FUZZERS "${F_NAME}|${F_CORPUS}")
endfunction()

# Writes build/fuzzers.txt: one "binary<TAB>corpus" line per fuzz target.
function(solvane_write_fuzzer_list)
  get_property(entries GLOBAL PROPERTY SOLVANE_FUZZERS)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 corpus)
    string(APPEND lines "$<TARGET_FILE:${name}>\t${corpus}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${lines}")
endfunction()

# solvane_check_listed(<folder> <file>...)
# Data folders are listed by hand, so a build never re-runs CMake to look for
# new files; this check at configure time turns a file added but not listed
# (or listed but gone) into an error instead of a file silently not staged.
function(solvane_check_listed folder)
  file(GLOB_RECURSE present RELATIVE ${folder} ${folder}/*)
  list(FILTER present EXCLUDE REGEX "\\.py$")
  set(listed ${ARGN})
  list(SORT present)
  list(SORT listed)
  if(NOT present STREQUAL listed)
    set(extra ${present})
    list(REMOVE_ITEM extra ${listed})
    set(gone ${listed})
    list(REMOVE_ITEM gone ${present})
    message(FATAL_ERROR "${folder}: not listed in its CMakeLists.txt: [${extra}]; listed but missing: [${gone}]")
  endif()
endfunction()
