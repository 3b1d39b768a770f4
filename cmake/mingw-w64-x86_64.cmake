# Cross-building the Windows program on Debian with mingw-w64 (posix threads, for std::thread and
# the C++20 coroutine support Qt and QCoro use), against a Qt for Windows SDK given as
# LUMETRA_SDK_WINDOWS: the folder that holds `qt6-mingw/`. The host's Qt tools (moc, rcc) run
# during the build, found through QT_HOST_PATH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(_triplo x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triplo}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplo}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplo}-windres)
set(CMAKE_AR /usr/bin/${_triplo}-ar)
set(CMAKE_RANLIB /usr/bin/${_triplo}-ranlib)

if(NOT LUMETRA_SDK_WINDOWS)
  set(LUMETRA_SDK_WINDOWS "$ENV{LUMETRA_SDK_WINDOWS}")
endif()
if(NOT EXISTS "${LUMETRA_SDK_WINDOWS}/qt6-mingw/lib/cmake/Qt6")
  message(FATAL_ERROR "LUMETRA_SDK_WINDOWS must name the folder that holds qt6-mingw/ "
                      "(an unpacked Qt for Windows SDK; see scripts/sdk-windows)")
endif()
# try_compile projects load this file again and need the SDK too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMETRA_SDK_WINDOWS)

set(CMAKE_FIND_ROOT_PATH /usr/${_triplo} ${LUMETRA_SDK_WINDOWS}/qt6-mingw)
set(CMAKE_PREFIX_PATH ${LUMETRA_SDK_WINDOWS}/qt6-mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine (moc, rcc)")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Its CMake packages")
