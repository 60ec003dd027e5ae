# The command line's manual page as plain text for Windows users, who have no
# man: ASCII (groff's UTF-8 would turn the options' hyphens into minus signs),
# no hyphenation, no overstriking, lines ending in CRLF.
# Usage: cmake -DGROFF=groff -DSOURCE=page.1 -DOUTPUT=page.txt -P ManualText.cmake
execute_process(
  COMMAND ${GROFF} -man -Tascii -rHY=0 -P-cbou ${SOURCE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR errors)
  message(FATAL_ERROR "groff could not render ${SOURCE}: ${errors}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
