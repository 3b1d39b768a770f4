# Sources of app/portfolio: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ativo_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operacao_historico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_compacto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carteira_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alertas.cpp
)
