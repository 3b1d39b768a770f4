# Sources of app/sources: widget-free, all in LUMETRA_CORE_SOURCES. The quote-service client,
# the readers that turn its answers into the typed series and figures of app/analysis, and the
# requests that fetch one evaluation.
set(_fontes_nucleo
  ${CMAKE_CURRENT_LIST_DIR}/leitura_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cliente_cotacoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/respostas_cotacoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonte_sinal_tecnico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonte_fundamentos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonte_dividendos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonte_velas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analise_completa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fonte_ptax.cpp
)
list(APPEND LUMETRA_CORE_SOURCES ${_fontes_nucleo})
# The numbers read here feed the signal: compiled like the engine, without fused multiply-add.
set_source_files_properties(${_fontes_nucleo}
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
