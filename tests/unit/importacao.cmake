# The spreadsheet reader of the imports: workbooks written by a library (tests/fixtures/planilhas/),
# CSV text, files read by their content.
lumetra_teste(teste_planilha
  SOURCES unit/teste_planilha.cpp
  LIBS lumetra_core)
