# Run as a test: the library's dependencies and exports. Of the project's
# files it needs krv_assert_31_x64.dll alone (the platform in particular is
# not one of its entries; the rest are the compiler's and C runtime's
# libraries), and its exported entries are exactly those of EXPECTED, one
# demangled name a line. Constructor and destructor variants count as one
# entry, run-time type information belongs to its class's virtual table, and
# the sanitizers' own symbols are not entries.
execute_process(COMMAND "${READELF}" -d "${LIBRARY}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE rstatus)
execute_process(COMMAND "${NM}" -D -C --defined-only "${LIBRARY}" OUTPUT_VARIABLE symbols RESULT_VARIABLE nstatus)
if(NOT rstatus EQUAL 0 OR NOT nstatus EQUAL 0)
  message(FATAL_ERROR "cannot read ${LIBRARY}")
endif()

string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed_lines "${dynamic}")
set(project_needed)
foreach(line IN LISTS needed_lines)
  string(REGEX REPLACE ".*\\[(.+)\\]" "\\1" name "${line}")
  if(NOT name MATCHES "^lib(stdc\\+\\+|m|gcc_s|c|asan|ubsan)\\.so(\\.[0-9]+)*$")
    list(APPEND project_needed "${name}")
  endif()
endforeach()
if(NOT project_needed STREQUAL "krv_assert_31_x64.dll")
  message(FATAL_ERROR "${LIBRARY} needs '${project_needed}' of its own, not krv_assert_31_x64.dll alone")
endif()

string(REPLACE "\n" ";" lines "${symbols}")
set(entries)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-f]+ [A-Za-z] (.+)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  if(name MATCHES "^(typeinfo for |typeinfo name for |__asan|___asan|__odr_asan|__ubsan|__sancov)")
    continue()
  endif()
  list(APPEND entries "${name}")
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries)

file(STRINGS "${EXPECTED}" expected)
list(SORT expected)
if(NOT entries STREQUAL expected)
  set(extra ${entries})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${entries})
  string(REPLACE ";" "\n  " extra "${extra}")
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "exported entries differ\nnot expected:\n  ${extra}\nmissing:\n  ${missing}")
endif()
list(LENGTH entries count)
message(STATUS "${count} entries, the project dependency krv_assert_31_x64.dll")
