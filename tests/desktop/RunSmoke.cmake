# Plays the desktop smoke script in a virtual display on the software GL
# driver, then checks its screenshots, one per screen of a first ride. Runs as
# `cmake -P`, no shell.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{ALSOFT_DRIVERS} null)
# The software GL driver is loaded and unloaded with dlopen and leaves allocations
# LeakSanitizer can only show as "unknown module"; every other test checks for leaks.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
          ${BUSRIDE} --seed 1 --data-dir ${DATA_DIR} --log-file ${DATA_DIR}/busride.log --script ${SCRIPT} --traffic 0
  WORKING_DIRECTORY ${DATA_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the desktop smoke script exited with ${result} (log: ${DATA_DIR}/busride.log)")
endif()
# The pictures smoke.txt takes, in the order a player sees the screens.
set(pictures dashboard bus_selection city_selection route ride result)
set(files)
foreach(picture ${pictures})
  list(APPEND files ${DATA_DIR}/${picture}.png)
endforeach()
execute_process(COMMAND ${PNG_CHECK} ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshots in ${DATA_DIR} failed the check (see png_check's lines above)")
endif()
