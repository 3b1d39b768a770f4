# Tests of app/analysis: indicators, the quote client and every step of an analysis against the
# local server, malformed answers, and the lumetra_analise tool on a two-year fixture.
lumetra_teste(teste_indicadores
  SOURCES unit/teste_indicadores.cpp
  LIBS lumetra_core)
