# Sources of app/portfolio: widget-free, all in LUMETRA_CORE_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/decimal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lancamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/apuracao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/razao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campos_lancamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ativo_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/operacao_historico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_compacto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/carteira_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/alertas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nova_posicao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/estado_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/valores_posicao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encerramento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desempenho_historico.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textos_compartilhamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cotacoes_locais.cpp
  ${CMAKE_CURRENT_LIST_DIR}/agenda_cotacoes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cruzamentos_alerta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferencias_storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exportacao_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_lancamentos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/importacao_lancamentos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/backup_diario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometria_resultados.cpp
)
