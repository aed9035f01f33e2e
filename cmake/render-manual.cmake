# Renders a manual page as plain text for Windows, where man cannot show it:
#   cmake -DGROFF=PATH -DCOL=PATH -DPAGE=PAGE.1 -DOUTPUT=PAGE.txt -P render-manual.cmake
# groff lays the page out in UTF-8 for 80 columns without hyphenation, its
# terminal driver told to write neither escape sequences nor overstrikes
# (-P-cbu), col -bx removes any overstrike that is left and turns tabs into
# blanks, and each line ends in CR LF, as Notepad and a console expect.
foreach(variable GROFF COL PAGE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "render-manual.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${GROFF} -man -Tutf8 -P-cbu -rHY=0 -ww ${PAGE}
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${COL} -bx
  OUTPUT_VARIABLE text
  ERROR_VARIABLE errors
  RESULTS_VARIABLE results)
if(NOT results STREQUAL "0;0" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "${PAGE} did not render (statuses ${results}): ${errors}")
endif()
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.part" "${text}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
