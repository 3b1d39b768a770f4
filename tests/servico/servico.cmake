# Tests of the scan service (service/): its pure pieces, scans and serving against the local
# server, and the program itself with the application's scan client.
lumetra_teste(teste_servico_pecas
  SOURCES servico/teste_servico_pecas.cpp
  LIBS lumetra_varredura_nucleo)
target_compile_definitions(teste_servico_pecas PRIVATE
  LUMETRA_UNIVERSO_DIR="${CMAKE_SOURCE_DIR}/service/universo")

lumetra_teste(teste_servico
  SOURCES servico/teste_servico.cpp servico/apoio_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)

lumetra_teste(teste_servico_programa
  SOURCES servico/teste_servico_programa.cpp servico/apoio_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)
add_dependencies(teste_servico_programa lumetra_varredura lumetra_analise)
target_compile_definitions(teste_servico_programa PRIVATE
  LUMETRA_VARREDURA_BIN="$<TARGET_FILE:lumetra_varredura>"
  LUMETRA_ANALISE_BIN="$<TARGET_FILE:lumetra_analise>"
  LUMETRA_DEMO_DIR="${CMAKE_SOURCE_DIR}/tools/demo")
# The demo's lists, computed by the service against the demo server (Python 3).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  target_compile_definitions(teste_servico_programa PRIVATE
    LUMETRA_PYTHON="${Python3_EXECUTABLE}")
endif()
