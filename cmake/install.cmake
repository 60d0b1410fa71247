# Installation and packages.
#
# `cmake --install BUILD [--prefix DIR]` puts the two programs in bin, the
# README with the pictures and the page it links to in share/doc/ruven (its
# links stay valid there), the example decks beside it in examples, and the
# man page in share/man/man1. `cpack` packs the same tree: a Debian package on
# Linux, a zip on Windows (the cross build of cmake/mingw-w64-x86_64.cmake).
include(GNUInstallDirs)

install(TARGETS ruven ruven-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/ruven-view.md docs/RIVERAA.svg docs/report-page.png docs/workbook-chart.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
# ANNOT.DAT explains every record in its remarks; RIVER.DAT and its depths
# file are the README's example.
install(FILES examples/ANNOT.DAT examples/RIVER.DAT examples/RIVER-depths.csv
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The man page, compressed as Debian keeps man pages (gzip -9n: no name and
# no time stamp in the header, so the package is the same from build to
# build). Windows has no man.
if(NOT WIN32)
  find_program(RUVEN_GZIP gzip REQUIRED)
  set(RUVEN_MAN_PAGE ${CMAKE_BINARY_DIR}/man/ruven.1)
  add_custom_command(OUTPUT ${RUVEN_MAN_PAGE}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/ruven.1 ${RUVEN_MAN_PAGE}
                     COMMAND ${RUVEN_GZIP} -9nf ${RUVEN_MAN_PAGE}
                     DEPENDS ${CMAKE_SOURCE_DIR}/docs/ruven.1
                     COMMENT "Compressing the man page"
                     VERBATIM)
  add_custom_target(ruven_man_page ALL DEPENDS ${RUVEN_MAN_PAGE}.gz)
  install(FILES ${RUVEN_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The packages.
set(RUVEN_PACKAGE_MAINTAINER "RUVEN maintainers <ruven@example.org>"
    CACHE STRING "Maintainer field of the Debian package (name <e-mail>)")
set(CPACK_PACKAGE_NAME ruven)
set(CPACK_PACKAGE_VENDOR "RUVEN")
set(CPACK_PACKAGE_CONTACT "${RUVEN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 72 characters, as the package managers show them.
set(CPACK_PACKAGE_DESCRIPTION
    "From one text input deck, ruven computes design storms of several return
periods, effective rainfall, travel time and time-area diagram, peak
discharges (rational and Kajiyama formulas) and flood hydrographs by
unit-hydrograph methods, with Muskingum routing of an upstream inflow.
It writes a fixed-column report, a summary of peaks and a CAD drawing
script (Korean texts in EUC-KR), and on request CSV tables, a workbook
and an HTML report page. ruven-view replays a drawing script into SVG
pictures and an HTML page.")
set(CPACK_STRIP_FILES TRUE)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
endif()

# ruven_3.0_amd64.deb; the libraries it needs found by dpkg-shlibdeps from
# the executables. The workbook library is loaded only when --xlsx asks for
# it, so the executables do not name it: the package recommends it (named as
# Debian names a library's package, libxlsxwriter.so.4 in libxlsxwriter4).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(RUVEN_WITH_XLSX AND RUVEN_XLSXWRITER_SONAME MATCHES "^(lib[^.]+)\\.so\\.([0-9]+)$")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RUVEN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
