# Live prices of the journal and the alert pop-up on the main screen.
lumetra_teste(teste_alertas_carteira
  SOURCES ui/teste_alertas_carteira.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
