# ./play's headless demo twice in a row, with a home folder of its own: both runs pass, and
# the player's save folder is never made.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
foreach(run 1 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${WORK}/home PIPORAKKA_APP_DIR=${APP_DIR}
            ${DEMO} ${RUNNER} ${WORK}/out
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "demo run ${run} failed (exit status ${status}):\n${out}${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/home/.local/share/piporakka)
  message(FATAL_ERROR "the demo played on the player's own save folder")
endif()
if(NOT EXISTS ${WORK}/out/shots/title.png)
  message(FATAL_ERROR "the demo wrote no frames")
endif()
