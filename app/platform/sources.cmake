# Sources of app/platform: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/plataforma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuracao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cliente_http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formatacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relogio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abridor_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area_transferencia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/armazenamento.cpp
)
