# Sources of app/tax: widget-free and pure, all in LUMETRA_CORE_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/classe_ticker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calendario_bancario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imposto_mensal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/relatorio_imposto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imposto_exterior.cpp
)
