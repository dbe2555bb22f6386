# Runs one runner script on a fresh save folder; its trace and shots stay in WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PIPORAKKA_APP_DIR=${APP_DIR}
          ${RUNNER} --data ${WORK}/data --trace ${WORK}/trace.jsonl --shots ${WORK}/shots ${SCRIPT}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit status ${status}); trace: ${WORK}/trace.jsonl")
endif()
