# Screen tests of the main screen family (offscreen platform), the entry, the desktop services,
# and the picture tool.
add_executable(captura_telas ${CMAKE_CURRENT_LIST_DIR}/captura_telas.cpp)
target_link_libraries(captura_telas PRIVATE app lumetra_test_support Qt6::Test)
lumetra_teste(teste_tela_principal
  SOURCES ui/teste_tela_principal.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
lumetra_teste(teste_entrada
  SOURCES ui/teste_entrada.cpp
  LIBS app)
lumetra_teste(teste_servicos_sistema
  SOURCES ui/teste_servicos_sistema.cpp
  LIBS app)
