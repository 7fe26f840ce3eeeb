# Run as a test: the alignment-sections module defines its own string loader,
# keeps it to itself, and no call in it binds to the base module's, which
# reads the base module's table. MODULE is the module file, NM the lister.
execute_process(COMMAND "${NM}" -C "${MODULE}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
execute_process(COMMAND "${NM}" -D -C "${MODULE}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE dstatus)
if(NOT status EQUAL 0 OR NOT dstatus EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${MODULE}")
endif()
if(NOT symbols MATCHES "[0-9a-f]+ t krv_loadResString\\(unsigned int, ")
  message(FATAL_ERROR "${MODULE} does not define its own hidden string loader")
endif()
if(dynamic MATCHES "krv_loadResString\\(")
  message(FATAL_ERROR "${MODULE} exports or imports a string loader of that name")
endif()
