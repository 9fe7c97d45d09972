# Plays one script headless on an empty data folder; the test fails when the
# script does. Runs as `cmake -P` so no shell is involved.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(ENV{ALSOFT_DRIVERS} null)
set(extra)
if(DEFINED TRAFFIC)
  set(extra --traffic ${TRAFFIC})
endif()
execute_process(
  COMMAND ${BUSRIDE} --headless --seed 1 --data-dir ${DATA_DIR} --log-file ${DATA_DIR}/busride.log --script ${SCRIPT} ${extra}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited with ${result}")
endif()
