# Sources of app/analysis: widget-free and pure (series in, verdicts out), all in
# LUMETRA_CORE_SOURCES.
set(_analise_nucleo
  ${CMAKE_CURRENT_LIST_DIR}/indicadores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sinal_tecnico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/historico_sinal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analise_fundamentalista.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resumo_dividendos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resultado_analise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometria_velas.cpp
)
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/textos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textos_analise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculadora_dividendos.cpp
)
list(APPEND LUMETRA_CORE_SOURCES ${_analise_nucleo})
# The signal must not depend on the target CPU: no fused multiply-add in the indicators, so the
# averages round exactly as written on every machine.
set_source_files_properties(${_analise_nucleo}
  PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
