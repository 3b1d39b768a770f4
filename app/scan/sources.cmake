# Sources of app/scan (widget-free): the signal scan client and the company search.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busca_ativo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busca_empresas.cpp
)
