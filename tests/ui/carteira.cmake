# Screen tests of the portfolio family (offscreen platform): the portfolio tab and its dialogs.
lumetra_teste(teste_carteira_dialogos
  SOURCES ui/teste_carteira_dialogos.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
# The portfolio tab on the main screen: both sides, closing, deleting, sharing.
lumetra_teste(teste_carteira
  SOURCES ui/teste_carteira.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
