# Records each solution (NN-name.solution plays level NN) as OUT/NN-name.qnr with quillnest-sim.
# Variables: SIM, LEVELS, OUT, SOLUTIONS (a list).
file(MAKE_DIRECTORY ${OUT})
foreach(solution ${SOLUTIONS})
  get_filename_component(name ${solution} NAME_WE)
  string(SUBSTRING ${name} 0 2 number)
  math(EXPR level "${number}")
  execute_process(
    COMMAND ${SIM} --lev ${LEVELS} --level ${level} --script ${solution} --record ${OUT}/${name}.qnr
    OUTPUT_QUIET
    ERROR_VARIABLE problem
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "recording the demo of ${name}: ${problem}")
  endif()
endforeach()
