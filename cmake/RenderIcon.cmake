# Renders SOURCE (SVG) to OUTPUT_DIR/SIZE.png for each of SIZES, with RSVG_CONVERT.
foreach(size IN LISTS SIZES)
  execute_process(
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${OUTPUT_DIR}/${size}.png ${SOURCE}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not render ${SOURCE} at ${size} pixels")
  endif()
endforeach()
