# Sources of app/importacao: widget-free, all in LUMETRA_CORE_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/planilha.cpp
  ${CMAKE_CURRENT_LIST_DIR}/planilha_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/planilha_xlsx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/planilha_zip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/celulas_b3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extrato_b3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/previa_b3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textos_previa_b3.cpp
)
