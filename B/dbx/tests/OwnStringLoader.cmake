# Run as a test: the reinforcement module defines its own string loader and
# no call in it binds to the base module's, which reads the base module's
# table. MODULE is the module file, NM the symbol lister.
execute_process(COMMAND "${NM}" -D -C "${MODULE}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${MODULE}")
endif()
if(NOT symbols MATCHES "[0-9a-f]+ T krv_loadResString\\(unsigned int, ")
  message(FATAL_ERROR "${MODULE} does not define its string loader")
endif()
if(symbols MATCHES "U krv_loadResString\\(int, ")
  message(FATAL_ERROR "${MODULE} calls the base module's string loader")
endif()
