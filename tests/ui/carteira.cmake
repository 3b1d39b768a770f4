# Screen tests of the portfolio family (offscreen platform): the portfolio tab and its dialogs.
lumetra_teste(teste_carteira_dialogos
  SOURCES ui/teste_carteira_dialogos.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
