# The main screen: header, search, market pages and their cards, the disclaimer, the company picker.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tela_principal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/card_acao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lista_mercado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textos_historico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_aviso_legal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagina_mercado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seletor_empresas.cpp
)
