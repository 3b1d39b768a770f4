# The journal screens: the portfolio tab with its two sides and cards, the add-position and
# close dialogs, the alert pop-up, sharing.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aba_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campos_formulario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_operacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_posicao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cartao_resumo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compartilhar_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conteudo_em_aberto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conteudo_historico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/conteudo_imposto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_adicionar_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_comprar_mais.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_dividendo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_encerrar_posicao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_evento_societario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_lancamentos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_importacao_b3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grafico_resultados.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_diario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operacoes_diario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_alertas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resposta_mudanca.cpp
)
