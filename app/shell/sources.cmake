# Sources of app/shell: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/varredura.cpp
)
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tela_principal.cpp
)
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/busca_ativo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busca_empresas.cpp
)
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/card_acao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_aviso_legal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagina_mercado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seletor_empresas.cpp
)
