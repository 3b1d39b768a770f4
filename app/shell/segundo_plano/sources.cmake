# The alerts in the background: timed refresh, notifications, the tray and the header's menu.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/alertas_segundo_plano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balao_notificacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bandeja_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_segundo_plano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notificador.h
)
# Linux: the desktop's notification service over the session bus (app/CMakeLists.txt links Qt
# D-Bus and defines LUMETRA_DBUS there).
if(UNIX AND NOT APPLE)
  list(APPEND LUMETRA_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/notificador_dbus.cpp)
endif()
