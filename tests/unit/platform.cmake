# Platform services: HTTP client (against the local server), formatting, configuration.
lumetra_teste(teste_cliente_http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_cliente_http.cpp
  LIBS lumetra_core lumetra_test_support)

lumetra_teste(teste_formatacao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_formatacao.cpp
  LIBS lumetra_core)

lumetra_teste(teste_configuracao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_configuracao.cpp
  LIBS lumetra_core)

lumetra_teste(teste_servidor_http_teste
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_servidor_http_teste.cpp
  LIBS lumetra_test_support)

lumetra_teste(teste_json_protegido
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_json_protegido.cpp
  LIBS lumetra_core)

lumetra_teste(teste_compartilhamento
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_compartilhamento.cpp
  LIBS lumetra_core)

# The start-at-log-in entry, in a temporary home.
lumetra_teste(teste_inicio_automatico
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/teste_inicio_automatico.cpp
  LIBS lumetra_core)
