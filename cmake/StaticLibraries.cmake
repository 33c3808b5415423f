# The libraries for compressed data, archives and regular expressions, linked in
# statically: each shared library costs every start its loading and relocation (together
# about 1 ms, and libarchive's would bring libxml2 and ICU, another 1 ms, for formats never
# read), while linked in only the parts the program uses come along. zlib and bzip2 stay
# shared, as Debian wants them (a copy of them in a program is an error of its packages).

# velutix_static_library(TARGET FILE [DEPENDENCIES...]): an imported target for the static
# library FILE (found among the system's libraries) and what it needs.
function(velutix_static_library target file)
  string(MAKE_C_IDENTIFIER ${file} id)
  find_library(VELUTIX_STATIC_${id} NAMES ${file} REQUIRED)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(${target} INTERFACE ${VELUTIX_STATIC_${id}} ${ARGN})
endfunction()

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(BZip2 REQUIRED)
pkg_check_modules(ACL REQUIRED IMPORTED_TARGET libacl)
velutix_static_library(Velutix::LZMA liblzma.a Threads::Threads)
velutix_static_library(Velutix::Zstd libzstd.a Threads::Threads)
velutix_static_library(Velutix::LZ4 liblz4.a)
velutix_static_library(Velutix::Nettle libnettle.a)
velutix_static_library(Velutix::PCRE2 libpcre2-8.a)
velutix_static_library(Velutix::LibArchive libarchive.a Velutix::Nettle PkgConfig::ACL Velutix::LZMA Velutix::Zstd
                       Velutix::LZ4 BZip2::BZip2 ZLIB::ZLIB)
