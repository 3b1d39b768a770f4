# The detail screen of one share and its blocks.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tela_detalhe_acao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_grafico_velas.cpp
)
