# The zip reader of the spreadsheet import: minizip over zlib, as the target `lumetra_minizip`.
# On Linux, Debian's libminizip-dev through pkg-config (the program then needs libminizip1, which
# the package's dependencies name). The Windows build links a static minizip that scripts/windows
# cross-builds from Debian's source package into LUMETRA_MINIZIP_WINDOWS (include/minizip/,
# lib/libminizip.a), and the static zlib of libz-mingw-w64-dev, so no DLL is added to the folder.
if(WIN32)
  if(NOT LUMETRA_MINIZIP_WINDOWS)
    set(LUMETRA_MINIZIP_WINDOWS "$ENV{LUMETRA_MINIZIP_WINDOWS}")
  endif()
  set(_minizip_biblioteca "${LUMETRA_MINIZIP_WINDOWS}/lib/libminizip.a")
  if(NOT EXISTS "${_minizip_biblioteca}"
     OR NOT EXISTS "${LUMETRA_MINIZIP_WINDOWS}/include/minizip/unzip.h")
    message(FATAL_ERROR "LUMETRA_MINIZIP_WINDOWS must name the folder that holds "
                        "include/minizip/unzip.h and lib/libminizip.a (scripts/windows builds it)")
  endif()
  # The static archive, not libz.dll.a: the import library would bring zlib1.dll along.
  find_library(LUMETRA_ZLIB_ESTATICA NAMES libz.a REQUIRED)
  add_library(lumetra_minizip STATIC IMPORTED GLOBAL)
  set_target_properties(lumetra_minizip PROPERTIES
    IMPORTED_LOCATION "${_minizip_biblioteca}"
    INTERFACE_INCLUDE_DIRECTORIES "${LUMETRA_MINIZIP_WINDOWS}/include/minizip"
    INTERFACE_LINK_LIBRARIES "${LUMETRA_ZLIB_ESTATICA}")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
  add_library(lumetra_minizip INTERFACE)
  target_link_libraries(lumetra_minizip INTERFACE PkgConfig::MINIZIP)
endif()
