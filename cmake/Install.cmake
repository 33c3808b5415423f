# Installing: the program, its picture module and its VELUTIX.CFG together in
# lib/velutix (the program finds both beside itself), a link to it in bin, the manual
# pages and the READMEs; cpack -G DEB makes a Debian package of the same.
include(GNUInstallDirs)

install(TARGETS velutix RUNTIME DESTINATION lib/velutix)
install(TARGETS velutix_chafa LIBRARY DESTINATION lib/velutix)
install(FILES config/VELUTIX.CFG DESTINATION lib/velutix)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../lib/velutix/velutix \"\${bin}/velutix\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/velutix -> ../lib/velutix/velutix\")")
install(FILES doc/velutix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/de/velutix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velutix)
install(FILES config/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velutix RENAME README.VELUTIX.CFG.md)

set(CPACK_PACKAGE_NAME velutix)
set(CPACK_PACKAGE_VERSION 3.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Multi-file viewer for text, hex dumps, pictures and archives")
set(CPACK_PACKAGE_CONTACT "Velutix <velutix@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libchafa0, libglib2.0-0, libutf8proc2, libpng16-16, libjpeg62-turbo, libgif7, libwebp7, libwebpdemux2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unzip, arj, lhasa")
include(CPack)
