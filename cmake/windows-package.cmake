# The Windows package: one ZIP, tabulon-VERSION-win64.zip, that a sysop
# unpacks anywhere. It holds the five programs at its top, the licence, the
# manual pages as plain text in manual/ (rendered here with groff, for
# Windows has no man), and in examples/ the sample control file, the sample
# board file and the sample area. The sample control file stays in
# examples/: unpacked over an earlier version, the package never replaces
# the tabulon.ctl that the sysop keeps beside tabulon.exe.
#   cpack --preset windows     (or the package step of the windows workflow)
# Included by the top CMakeLists.txt for a Windows build only.

find_program(TABULON_GROFF groff)
find_program(TABULON_COL col)
if(NOT TABULON_GROFF OR NOT TABULON_COL)
  message(STATUS "groff or col not found (Debian's groff-base and bsdextrautils): "
                 "no Windows package")
  return()
endif()

set(TABULON_MANUAL_PAGES tabulon tabulon-view tabulon-audit tabulon-board tabulon-mend)
set(manual_texts)
foreach(page ${TABULON_MANUAL_PAGES})
  set(text ${PROJECT_BINARY_DIR}/manual/${page}.txt)
  add_custom_command(
    OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${TABULON_GROFF} -DCOL=${TABULON_COL}
            -DPAGE=${PROJECT_SOURCE_DIR}/docs/${page}.1 -DOUTPUT=${text}
            -P ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/${page}.1 ${PROJECT_SOURCE_DIR}/cmake/render-manual.cmake
    COMMENT "Rendering the manual page ${page}(1) as text"
    VERBATIM)
  list(APPEND manual_texts ${text})
endforeach()
set(licence_text ${PROJECT_BINARY_DIR}/manual/LICENSE.txt)
add_custom_command(
  OUTPUT ${licence_text}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${licence_text}
          -P ${PROJECT_SOURCE_DIR}/cmake/line-ends.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/line-ends.cmake
  VERBATIM)
add_custom_target(manual-text ALL DEPENDS ${manual_texts} ${licence_text})

install(TARGETS tabulon tabulon-view tabulon-audit tabulon-board tabulon-mend
        RUNTIME DESTINATION .)
install(FILES ${licence_text} DESTINATION .)
install(FILES ${manual_texts} DESTINATION manual)
install(FILES examples/tabulon.ctl examples/board.ctl DESTINATION examples)
install(DIRECTORY examples/sample DESTINATION examples)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tabulon)
set(CPACK_PACKAGE_VENDOR "the tabulon authors")
set(CPACK_PACKAGE_FILE_NAME tabulon-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
set(TABULON_WINDOWS_PACKAGE ${PROJECT_BINARY_DIR}/tabulon-${PROJECT_VERSION}-win64.zip)
