# krv_add_deliverable(<target> FILE <file name> SOURCES <src...>)
#   A shared object whose file name is exactly <file name> (also its SONAME),
#   built with hidden visibility; what it exports is marked with its export
#   macro. Libraries it links are found beside it through $ORIGIN.
#   Its functions (inline and template code included), type information,
#   type names, vtables and VTTs, and the statics of the standard library's
#   and Boost's header code bind to its own copies (module-data-list.sh),
#   never to those of a module that happened to be mapped before it in its
#   lookup scope: a module loaded as another's prerequisite would otherwise
#   bind to the copies of the one that loads it and keep that one mapped
#   after its unload. Exceptions and dynamic_cast still match across
#   modules, since the runtime compares type information by name. The rest
#   of its data is bound as before, so that the data a program takes by copy
#   relocation, or a static member another module names, stays one object.
set(KRV_MODULE_DATA_LIST "${CMAKE_CURRENT_LIST_DIR}/module-data-list.sh")
function(krv_add_deliverable target)
  cmake_parse_arguments(ARG "" "FILE" "SOURCES" ${ARGN})
  if(NOT ARG_FILE)
    message(FATAL_ERROR "krv_add_deliverable(${target}): FILE is required")
  endif()
  string(REGEX MATCH "\\.[^.]+$" suffix "${ARG_FILE}")
  string(REGEX REPLACE "\\.[^.]+$" "" base "${ARG_FILE}")
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${base}"
    SUFFIX "${suffix}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  # Statics of inline and template code as plain weak data, not the
  # process-wide unique kind, which binds every module to the first copy
  # loaded (and keeps the module holding it mapped) whatever its list says.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
  set(bindings "${CMAKE_CURRENT_BINARY_DIR}/${target}.dynamic-list")
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND "${KRV_MODULE_DATA_LIST}" "${bindings}" "$<TARGET_OBJECTS:${target}>"
    COMMAND_EXPAND_LISTS VERBATIM)
  target_link_options(${target} PRIVATE "-Wl,--no-undefined" "-Wl,--enable-new-dtags"
                      "-Wl,--dynamic-list=${bindings}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${KRV_MODULE_DATA_LIST}")
  set_property(GLOBAL APPEND PROPERTY KRV_DELIVERABLES ${target})
endfunction()

# krv_add_tests(<target> SOURCES <src...> LIBS <libs...>)
#   One GoogleTest executable, its cases registered with CTest one by one.
function(krv_add_tests target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    BUILD_RPATH "${KRV_OUTPUT_DIR}")
  # krv_bindir.h: the module folder for programs run without KRV_BIN_DIR.
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/common/testsupport")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    PROPERTIES ENVIRONMENT "KRV_BIN_DIR=${KRV_OUTPUT_DIR}"
    DISCOVERY_TIMEOUT 60)
  set_property(GLOBAL APPEND PROPERTY KRV_TEST_PROGRAMS ${target})
endfunction()

# The targets defined in folder and the folders below it.
function(krv_targets_below folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    krv_targets_below("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# krv_add_phase_targets(): after every folder is added, the targets the
# scripts build instead of everything:
#   krv_installation  cadhost and every deliverable of bin/ (what an
#                     installation holds; deliverables built elsewhere are
#                     test modules)
#   krv_tests         every test program, the benchmarks (built, not run)
#                     and everything the tests load
# Every program and library written to bin/ (the sample makers and the
# fuzzing programs too) carries the run path $ORIGIN alone, as DT_RPATH,
# which LD_LIBRARY_PATH does not override (it does DT_RUNPATH).
function(krv_add_phase_targets)
  get_property(deliverables GLOBAL PROPERTY KRV_DELIVERABLES)
  get_property(tests GLOBAL PROPERTY KRV_TEST_PROGRAMS)
  set(installed cadhost)
  foreach(target IN LISTS deliverables)
    get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    if(folder STREQUAL KRV_OUTPUT_DIR)
      list(APPEND installed ${target})
    endif()
  endforeach()
  # What bin/ holds finds its libraries beside itself only ($ORIGIN), never
  # in this build folder nor where LD_LIBRARY_PATH points (another copy's
  # platform library would run under this copy's modules): a copy runs on
  # its own files, and a copy lacking one names it.
  krv_targets_below("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(folder STREQUAL KRV_OUTPUT_DIR)
      set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
      set_property(TARGET ${target} APPEND PROPERTY LINK_OPTIONS "-Wl,--disable-new-dtags")
    endif()
  endforeach()
  add_custom_target(krv_installation)
  add_dependencies(krv_installation ${installed})
  add_custom_target(krv_tests)
  add_dependencies(krv_tests cadhost ${deliverables} ${tests})
endfunction()
