# The alerts in the background: timed refresh, notifications, the tray and the header's menu.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/alertas_segundo_plano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bandeja_sistema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_segundo_plano.cpp
  ${CMAKE_CURRENT_LIST_DIR}/notificador.h
)
