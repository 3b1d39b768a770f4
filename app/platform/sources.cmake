# Sources of app/platform: widget-free, all in LUMETRA_CORE_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/plataforma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configuracao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cliente_http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formatacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_protegido.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relogio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abridor_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compartilhamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ticker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/armazenamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inicio_automatico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rastro_inicio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registros_csv.cpp
)
