# Store and portfolio records: real SQLite files in temporary folders.
lumetra_teste(test_armazenamento
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_armazenamento.cpp
  LIBS lumetra_core)

# Adds positions to a store file from a separate process, for the test of two running copies.
add_executable(adicionar_posicoes ${CMAKE_CURRENT_LIST_DIR}/adicionar_posicoes.cpp)
target_link_libraries(adicionar_posicoes PRIVATE lumetra_core)

lumetra_teste(test_carteira_storage
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_carteira_storage.cpp
  LIBS lumetra_core)
add_dependencies(test_carteira_storage adicionar_posicoes)
target_compile_definitions(test_carteira_storage PRIVATE
  LUMETRA_ADICIONAR_POSICOES="$<TARGET_FILE:adicionar_posicoes>")
lumetra_teste(teste_alertas
  SOURCES unit/teste_alertas.cpp
  LIBS lumetra_core)
