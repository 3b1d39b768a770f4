# Platform services: HTTP client (against the local server), formatting, configuration.
lumetra_teste(test_cliente_http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_cliente_http.cpp
  LIBS lumetra_core lumetra_test_support)

lumetra_teste(test_formatacao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_formatacao.cpp
  LIBS lumetra_core)

lumetra_teste(test_configuracao
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_configuracao.cpp
  LIBS lumetra_core)

lumetra_teste(test_servidor_http_teste
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_servidor_http_teste.cpp
  LIBS lumetra_test_support)

lumetra_teste(test_servicos_plataforma
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_servicos_plataforma.cpp
  LIBS lumetra_core)
