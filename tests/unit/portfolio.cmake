# Store and portfolio records: real SQLite files in temporary folders.
lumetra_teste(teste_armazenamento
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_armazenamento.cpp
  LIBS lumetra_core)

# Adds positions to a store file from a separate process, for the test of two running copies.
add_executable(adicionar_posicoes ${CMAKE_CURRENT_LIST_DIR}/adicionar_posicoes.cpp)
target_link_libraries(adicionar_posicoes PRIVATE lumetra_core)

lumetra_teste(teste_carteira_storage
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_carteira_storage.cpp
  LIBS lumetra_core)
add_dependencies(teste_carteira_storage adicionar_posicoes)
target_compile_definitions(teste_carteira_storage PRIVATE
  LUMETRA_ADICIONAR_POSICOES="$<TARGET_FILE:adicionar_posicoes>")
lumetra_teste(teste_alertas
  SOURCES unit/teste_alertas.cpp
  LIBS lumetra_core)
lumetra_teste(teste_estado_carteira
  SOURCES unit/teste_estado_carteira.cpp
  LIBS lumetra_core)

# The demo's journal seeding tool (tools/semear_carteira), run as a program.
lumetra_teste(teste_semear_carteira
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_semear_carteira.cpp
  LIBS lumetra_core)
add_dependencies(teste_semear_carteira lumetra_semear_carteira)
target_compile_definitions(teste_semear_carteira PRIVATE
  LUMETRA_SEMEAR_CARTEIRA_BIN="$<TARGET_FILE:lumetra_semear_carteira>")

# The store survives the writer being killed (SIGKILL) at random moments.
if(UNIX)
  lumetra_teste(teste_queda_abrupta
    SOURCES unit/teste_queda_abrupta.cpp
    LIBS lumetra_core)
  add_dependencies(teste_queda_abrupta adicionar_posicoes)
  target_compile_definitions(teste_queda_abrupta PRIVATE
    LUMETRA_ADICIONAR_POSICOES="$<TARGET_FILE:adicionar_posicoes>")
endif()

# The ledger: exact numbers, the rules of fills and corporate events, the journal over them.
lumetra_teste(teste_apuracao
  SOURCES unit/teste_apuracao.cpp
  LIBS lumetra_core)
lumetra_teste(teste_diario_razao
  SOURCES unit/teste_diario_razao.cpp
  LIBS lumetra_core)

# What the portfolio tab derives and shares: cards, totals, close rules, performance, texts.
lumetra_teste(teste_valores_carteira
  SOURCES unit/teste_valores_carteira.cpp
  LIBS lumetra_core)
lumetra_teste(teste_textos_compartilhamento
  SOURCES unit/teste_textos_compartilhamento.cpp
  LIBS lumetra_core)

# Rules of the add-position dialog: stop and target, the risk calculator, the check on saving.
lumetra_teste(teste_nova_posicao
  SOURCES unit/teste_nova_posicao.cpp
  LIBS lumetra_core)

# The journal as spreadsheet files.
lumetra_teste(teste_exportacao_csv
  SOURCES unit/teste_exportacao_csv.cpp
  LIBS lumetra_core)

# The timed price refresh in the background: when it is due, and which positions crossed a limit.
lumetra_teste(teste_agenda_cotacoes
  SOURCES unit/teste_agenda_cotacoes.cpp
  LIBS lumetra_core)
lumetra_teste(teste_cruzamentos_alerta
  SOURCES unit/teste_cruzamentos_alerta.cpp
  LIBS lumetra_core)
# Backup and restore of the whole journal through a real store file.
lumetra_teste(teste_backup_diario
  SOURCES unit/teste_backup_diario.cpp
  LIBS lumetra_core)
lumetra_teste(teste_preferencias_storage
  SOURCES unit/teste_preferencias_storage.cpp
  LIBS lumetra_core)
# Geometry of the history's results chart.
lumetra_teste(teste_geometria_resultados
  SOURCES unit/teste_geometria_resultados.cpp
  LIBS lumetra_core)
# The ledger's CSV file and its import into the journal.
lumetra_teste(teste_csv_lancamentos
  SOURCES unit/teste_csv_lancamentos.cpp
  LIBS lumetra_core)
lumetra_teste(teste_importacao_lancamentos
  SOURCES unit/teste_importacao_lancamentos.cpp
  LIBS lumetra_core)
# B3's extracts: cells, layouts, the preview against a journal and the write.
lumetra_teste(teste_extrato_b3
  SOURCES unit/teste_extrato_b3.cpp
  LIBS lumetra_core)
