# Instrumentation of everything built with KRV_FUZZ: coverage for libFuzzer
# and the address and undefined-behaviour checks. Needs clang.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KRV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                    -Wno-overloaded-virtual -Wno-inconsistent-missing-override)
add_link_options(-fsanitize=address,undefined)
# The sanitizer and fuzzer runtimes live in the fuzzing program, not in the
# shared libraries: those may leave the runtime's symbols to it (this comes
# after the platform's own --no-undefined and overrides it).
link_libraries(-Wl,-z,undefs)
