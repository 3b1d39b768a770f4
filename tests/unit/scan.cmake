# Tests of app/scan: the scan client and the company search.
lumetra_teste(teste_varredura_leitura
  SOURCES unit/teste_varredura_leitura.cpp
  LIBS lumetra_core)
# The demo's scan answer must stay one the application reads.
target_compile_definitions(teste_varredura_leitura PRIVATE
  LUMETRA_DEMO_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tools/demo/fixtures")
lumetra_teste(teste_varredura_busca
  SOURCES unit/teste_varredura_busca.cpp
  LIBS lumetra_core lumetra_test_support)

# The demo server's own tests and a check of its fixtures (tools/demo), which runs the
# application's analysis (lumetra_analise) over every demo share.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME servidor_demo
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/demo/teste_servidor_demo.py)
set_tests_properties(servidor_demo PROPERTIES TIMEOUT 300
  ENVIRONMENT "LUMETRA_ANALISE_BIN=$<TARGET_FILE:lumetra_analise>")
lumetra_teste(teste_ticker
  SOURCES unit/teste_ticker.cpp
  LIBS lumetra_core)
lumetra_teste(teste_sinais_publicados
  SOURCES unit/teste_sinais_publicados.cpp
  LIBS lumetra_core)
