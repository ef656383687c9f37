# Writes the reference afresh and compares it with the checked-in docs/reference.md.
# Arguments: TOOL, NOTES, DOC, OUT, BUILD.
execute_process(COMMAND ${TOOL} ${NOTES} ${OUT} RESULT_VARIABLE Rc)
if(NOT Rc EQUAL 0)
  message(FATAL_ERROR "tavendor-reference failed (exit ${Rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DOC} ${OUT} RESULT_VARIABLE Differs)
if(Differs)
  execute_process(COMMAND diff -u ${DOC} ${OUT})
  message(FATAL_ERROR "docs/reference.md differs from what tavendor-reference writes; "
                      "regenerate it with: cmake --build ${BUILD} --target reference")
endif()
