# Sources of app/ui: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cores.cpp
)
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/animacoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area_atualizavel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barra_abas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barra_mensagem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barra_progresso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/barra_titulo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/botao_icone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/botao_dourado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/botao_gradiente.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caixa_arredondada.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camada_modal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campo_texto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cartao_vazio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_sobreposto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/etiqueta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/folha_inferior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicador_progresso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_fluxo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotulo_elidido.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seletor_segmentado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vista_central.cpp
)
