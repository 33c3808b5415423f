# Installing: the program, its picture module and its VELUTIX.CFG together in
# lib/velutix (the program finds both beside itself), a link to it in bin, the manual
# pages and the READMEs. cpack -G DEB makes a Debian package of the same, with the
# configuration as a conffile in /etc/velutix and lib/velutix/VELUTIX.CFG a link to it.
include(GNUInstallDirs)

set(VELUTIX_MAINTAINER "Velutix-Entwickler <entwickler@velutix.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(VELUTIX_COPYRIGHT "2026 Velutix-Entwickler")
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)

# gzip -9n: no name and no time stamp in the header, so the result depends on the text
# alone.
function(velutix_gzip source output)
  get_filename_component(directory ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${directory})
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
    DEPENDS ${source} VERBATIM)
endfunction()

velutix_gzip(${CMAKE_SOURCE_DIR}/doc/velutix.1 ${packaging_out}/man/velutix.1.gz)
velutix_gzip(${CMAKE_SOURCE_DIR}/doc/de/velutix.1 ${packaging_out}/man/de/velutix.1.gz)
velutix_gzip(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${packaging_out}/changelog.Debian.gz)
add_custom_target(velutix_packaging ALL DEPENDS
  ${packaging_out}/man/velutix.1.gz ${packaging_out}/man/de/velutix.1.gz ${packaging_out}/changelog.Debian.gz)

# The Debian copyright file carries LICENSE's text below its copyright line, one blank
# in front of each line and "." for an empty one.
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines)
set(VELUTIX_LICENSE_TEXT "")
set(past_copyright FALSE)
foreach(line IN LISTS license_lines)
  if(past_copyright)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND VELUTIX_LICENSE_TEXT " ${line}\n")
  elseif(line MATCHES "^Copyright")
    set(past_copyright TRUE)
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" VELUTIX_LICENSE_TEXT "${VELUTIX_LICENSE_TEXT}")
string(REGEX REPLACE "\n$" "" VELUTIX_LICENSE_TEXT "${VELUTIX_LICENSE_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${packaging_out}/copyright @ONLY)

install(TARGETS velutix RUNTIME DESTINATION lib/velutix)
install(TARGETS velutix_chafa velutix_codecs_module LIBRARY DESTINATION lib/velutix)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../lib/velutix/velutix \"\${bin}/velutix\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/velutix -> ../lib/velutix/velutix\")")
install(FILES ${packaging_out}/man/velutix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_out}/man/de/velutix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velutix)
install(FILES config/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velutix RENAME README.VELUTIX.CFG.md)

# A plain install keeps the configuration beside the program; the package keeps it in
# /etc, where dpkg keeps the user's edits over an upgrade, and links it there.
install(FILES config/VELUTIX.CFG DESTINATION lib/velutix COMPONENT prefix)
install(FILES config/VELUTIX.CFG DESTINATION /etc/velutix COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/velutix/VELUTIX.CFG\")
  file(CREATE_LINK /etc/velutix/VELUTIX.CFG \"\${link}\" SYMBOLIC)
  message(STATUS \"Installing: \${link} -> /etc/velutix/VELUTIX.CFG\")"
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${packaging_out}/copyright ${packaging_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velutix COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME velutix COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME velutix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multi-file viewer for text, hex dumps, pictures and archives")
set(CPACK_PACKAGE_DESCRIPTION "\
Velutix shows any number of files, each in a window of its own on a text-mode
desktop in the terminal: windows can be moved, resized, zoomed, tiled,
cascaded and closed, with the keyboard or the mouse. All texts of the program
are German.

Text files are shown line by line (UTF-8 as UTF-8, anything else as CP437),
any file as a hexadecimal dump, PCX, PNG, JPEG, GIF, BMP and WebP pictures
over the whole terminal (sixel, kitty or symbols). ZIP, ARJ and LZH archives
are unpacked by the configured unpackers in a window of their own; tar, 7z,
cpio, Debian and RPM packages, ISO 9660 and cab archives by the program
itself. Files can be printed.")
set(CPACK_PACKAGE_CONTACT "${VELUTIX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package of the default component and the debian one; the prefix one stays out.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6, libchafa0, libglib2.0-0, libutf8proc2, libpng16-16, libjpeg62-turbo, libgif7, libwebp7, libwebpdemux2, zlib1g, libbz2-1.0, libacl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "unzip, arj, lhasa, cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
