# The fuzz targets built with the normal compiler replay their seeds and kept findings.
include(${CMAKE_SOURCE_DIR}/fuzz/alvos.cmake)
set(_fontes_fuzz "")
foreach(alvo ${LUMETRA_ALVOS_FUZZ})
  list(APPEND _fontes_fuzz ${CMAKE_SOURCE_DIR}/fuzz/alvo_${alvo}.cpp)
endforeach()
string(JOIN "," _nomes_fuzz ${LUMETRA_ALVOS_FUZZ})
lumetra_teste(teste_replay_fuzz
  SOURCES unit/teste_replay_fuzz.cpp ${_fontes_fuzz}
  LIBS lumetra_core)
target_include_directories(teste_replay_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
# The scan service's request path is in the service's pieces.
target_link_libraries(teste_replay_fuzz PRIVATE lumetra_varredura_nucleo)
target_compile_definitions(teste_replay_fuzz PRIVATE
  LUMETRA_REPLAY_FUZZ
  LUMETRA_FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz"
  LUMETRA_ALVOS_FUZZ="${_nomes_fuzz}")
