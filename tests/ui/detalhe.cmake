# Screen tests of the detail screen family (offscreen platform, local server as quote service).
lumetra_teste(teste_grafico_velas
  SOURCES ui/teste_grafico_velas.cpp unit/apoio_analise.h
  LIBS app lumetra_test_support)
lumetra_teste(teste_detalhe
  SOURCES ui/teste_detalhe.cpp ui/apoio_detalhe.h ui/apoio_telas.h unit/apoio_analise.h
  LIBS app lumetra_test_support)
