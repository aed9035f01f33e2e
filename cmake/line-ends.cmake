# Copies a text file with CR LF line ends, for the Windows package:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.txt -P line-ends.cmake
foreach(variable INPUT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "line-ends.cmake needs -D${variable}=...")
  endif()
endforeach()
file(READ "${INPUT}" text)
string(REPLACE "\r" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.part" "${text}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
