# Screen tests of the detail screen family (offscreen platform).
lumetra_teste(teste_grafico_velas
  SOURCES ui/teste_grafico_velas.cpp unit/apoio_analise.h
  LIBS app lumetra_test_support)
