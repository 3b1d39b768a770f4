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
