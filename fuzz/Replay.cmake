# Every fuzz target's committed seeds, replayed by ctest through the target's
# own checks: by the libFuzzer binary itself in a fuzzing build, else by the
# target built with a plain main of its own (replay_main.cpp).
function(vemtaro_replay_seeds target)
  set(name ${target})
  string(REPLACE "fuzz_" "" seeds ${target})
  file(GLOB inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/seeds/${seeds}/*)
  if(NOT VEMTARO_FUZZ)
    set(name replay_${seeds})
    add_executable(${name} ${PROJECT_SOURCE_DIR}/fuzz/${target}.cpp ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN})
  endif()
  add_test(NAME fuzz_seeds_${seeds} COMMAND ${name} ${inputs})
  set_tests_properties(fuzz_seeds_${seeds} PROPERTIES TIMEOUT 300)
endfunction()
