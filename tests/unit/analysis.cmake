# Tests of app/analysis: indicators, the quote client and every step of an analysis against the
# local server, malformed answers, and the lumetra_analise tool on a two-year fixture.
lumetra_teste(teste_indicadores
  SOURCES unit/teste_indicadores.cpp
  LIBS lumetra_core)
lumetra_teste(teste_cliente_cotacoes
  SOURCES unit/teste_cliente_cotacoes.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_sinal_tecnico
  SOURCES unit/teste_sinal_tecnico.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_analise_fundamentalista
  SOURCES unit/teste_analise_fundamentalista.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_resumo_dividendos
  SOURCES unit/teste_resumo_dividendos.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_velas_60m
  SOURCES unit/teste_velas_60m.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_geometria_velas
  SOURCES unit/teste_geometria_velas.cpp
  LIBS lumetra_core)
lumetra_teste(teste_respostas_malformadas
  SOURCES unit/teste_respostas_malformadas.cpp unit/apoio_analise.h unit/apoio_formas.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_respostas_hostis
  SOURCES unit/teste_respostas_hostis.cpp unit/apoio_analise.h unit/apoio_formas.h
  LIBS lumetra_core lumetra_test_support)
lumetra_teste(teste_ferramenta_analise
  SOURCES unit/teste_ferramenta_analise.cpp
  LIBS lumetra_test_support nlohmann_json::nlohmann_json)
add_dependencies(teste_ferramenta_analise lumetra_analise)
target_compile_definitions(teste_ferramenta_analise PRIVATE
  LUMETRA_ANALISE_BIN="$<TARGET_FILE:lumetra_analise>")
lumetra_teste(teste_textos_analise
  SOURCES unit/teste_textos_analise.cpp
  LIBS lumetra_core)
lumetra_teste(teste_historico_sinal
  SOURCES unit/teste_historico_sinal.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
# The central bank's dollar rates against the local server: the period, the lookback, hostile
# answers, the cache.
lumetra_teste(teste_fonte_ptax
  SOURCES unit/teste_fonte_ptax.cpp unit/apoio_analise.h
  LIBS lumetra_core lumetra_test_support)
