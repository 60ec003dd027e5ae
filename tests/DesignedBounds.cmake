# designed_bounds.h for a test target: the bounds of res/uniVemtaro.ui's
# controls, read from the form file at build time (tests/form_bounds.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(vemtaro_designed_bounds target)
  set(form ${PROJECT_SOURCE_DIR}/res/uniVemtaro.ui)
  set(output_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_bounds)
  set(header ${output_dir}/designed_bounds.h)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/form_bounds.py ${header} ${form}
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/form_bounds.py ${form}
    COMMENT "Reading the designed bounds from uniVemtaro.ui"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${output_dir})
endfunction()
