# Tests of the scan service (service/): its pure pieces, scans and serving against the local
# server, and the program itself with the application's scan client.
if(TARGET lumetra_varredura_nucleo)
  lumetra_teste(teste_servico_pecas
    SOURCES servico/teste_servico_pecas.cpp
    LIBS lumetra_varredura_nucleo)
  target_compile_definitions(teste_servico_pecas PRIVATE
    LUMETRA_UNIVERSO_DIR="${CMAKE_SOURCE_DIR}/service/universo")
endif()
if(TARGET lumetra_varredura_nucleo)
  lumetra_teste(teste_servico
    SOURCES servico/teste_servico.cpp servico/apoio_servico.h
    LIBS lumetra_varredura_nucleo lumetra_test_support)
endif()
if(TARGET lumetra_varredura AND TARGET lumetra_analise)
  lumetra_teste(teste_servico_programa
    SOURCES servico/teste_servico_programa.cpp servico/apoio_servico.h
    LIBS lumetra_varredura_nucleo lumetra_test_support)
  add_dependencies(teste_servico_programa lumetra_varredura lumetra_analise)
  target_compile_definitions(teste_servico_programa PRIVATE
    LUMETRA_VARREDURA_BIN="$<TARGET_FILE:lumetra_varredura>"
    LUMETRA_ANALISE_BIN="$<TARGET_FILE:lumetra_analise>")
endif()
