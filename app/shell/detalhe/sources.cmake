# The detail screen of one share and its blocks.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tela_detalhe_acao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_grafico_velas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cards_analise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_veredito.cpp
  ${CMAKE_CURRENT_LIST_DIR}/banner_destaque.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grade_indicadores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_dividendos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_historico_sinal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calculadora_dividendos_box.cpp
)
