# Builds TARGET in BUILD_DIR and passes when the compile fails with an
# error (or its note on the candidates) that names KIND, the index kind
# planted where another is taken.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(_result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: the planted mix of index kinds went through")
endif()
if(NOT _out MATCHES "(error|note):[^\n]*${KIND}")
  message(FATAL_ERROR "${TARGET} failed, but not on ${KIND}:\n${_out}")
endif()
message(STATUS "${TARGET} refused, as it must: the mixed ${KIND} does not compile")
