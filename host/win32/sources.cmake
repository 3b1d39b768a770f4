# The Qt-free Windows code of the host, used by the Windows build of lumetra_app and by the
# cross-compiled test program that runs under Wine.
set(LUMETRA_WIN32_FONTES
  ${CMAKE_CURRENT_LIST_DIR}/argumentos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/com.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometria_dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tema_barra_titulo.cpp
)
# Windows 10 is the oldest system the program supports (its manifest says so).
set(LUMETRA_WIN32_DEFINICOES UNICODE _UNICODE WINVER=0x0A00 _WIN32_WINNT=0x0A00 NOMINMAX)
set(LUMETRA_WIN32_BIBLIOTECAS dwmapi shcore ole32 shell32 user32 advapi32)
