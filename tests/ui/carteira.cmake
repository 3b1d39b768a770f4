# Screen tests of the portfolio family (offscreen platform): the portfolio tab and its dialogs.
lumetra_teste(teste_carteira_dialogos
  SOURCES ui/teste_carteira_dialogos.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
# The portfolio tab on the main screen: both sides, closing, deleting, sharing.
lumetra_teste(teste_carteira
  SOURCES ui/teste_carteira.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
# Export, backup and restore from the tab (file dialogs answered by the test), the results chart.
lumetra_teste(teste_diario_arquivos
  SOURCES ui/teste_diario_arquivos.cpp
  LIBS app)
# The same three as options of the program, run without a window.
lumetra_teste(teste_comandos_diario
  SOURCES ui/teste_comandos_diario.cpp
  LIBS app lumetra_test_support)
add_dependencies(teste_comandos_diario lumetra_app)
target_compile_definitions(teste_comandos_diario PRIVATE
  LUMETRA_APP_BIN="$<TARGET_FILE:lumetra_app>")
# The monthly tax page of the tab and the closing dialog's tax line.
lumetra_teste(teste_imposto
  SOURCES ui/teste_imposto.cpp
  LIBS app lumetra_test_support)
