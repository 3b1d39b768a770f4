# Tests of the scan service (service/): its pure pieces, scans and serving against the local
# server, and the program itself with the application's scan client.
lumetra_teste(teste_servico_pecas
  SOURCES servico/teste_servico_pecas.cpp
  LIBS lumetra_varredura_nucleo)
target_compile_definitions(teste_servico_pecas PRIVATE
  LUMETRA_UNIVERSO_DIR="${CMAKE_SOURCE_DIR}/app/scan/universo")

lumetra_teste(teste_servico
  SOURCES servico/teste_servico.cpp servico/apoio_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)

lumetra_teste(teste_servico_programa
  SOURCES servico/teste_servico_programa.cpp servico/apoio_servico.h servico/programa_servico.h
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

# lumetra_varredura under hostile clients: refusals, memory, sockets and a well-behaved client's
# answer time, against the running program.
lumetra_teste(teste_servico_hostil
  SOURCES servico/teste_servico_hostil.cpp servico/apoio_servico.h servico/programa_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)
add_dependencies(teste_servico_hostil lumetra_varredura)
target_compile_definitions(teste_servico_hostil PRIVATE
  LUMETRA_VARREDURA_BIN="$<TARGET_FILE:lumetra_varredura>")

# The HTTP pieces: request heads, gzip, dates and the answer's cache headers.
lumetra_teste(teste_servico_http
  SOURCES servico/teste_servico_http.cpp servico/apoio_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)

# The reference deployment of deploy/: nginx in front of lumetra_varredura, and the systemd unit.
# The nginx test drives two external programs and sends its 10,000 requests over TLS; it runs
# none of the service's code that the hostile test does not already run under the sanitizers.
lumetra_teste(teste_servico_nginx SEM_ASAN
  SOURCES servico/teste_servico_nginx.cpp servico/apoio_servico.h servico/programa_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)
add_dependencies(teste_servico_nginx lumetra_varredura)
find_program(LUMETRA_NGINX_BIN nginx PATHS /usr/sbin /sbin)
target_compile_definitions(teste_servico_nginx PRIVATE
  LUMETRA_VARREDURA_BIN="$<TARGET_FILE:lumetra_varredura>"
  LUMETRA_DEPLOY_DIR="${CMAKE_SOURCE_DIR}/deploy")
if(LUMETRA_NGINX_BIN)
  target_compile_definitions(teste_servico_nginx PRIVATE LUMETRA_NGINX="${LUMETRA_NGINX_BIN}")
endif()
# The unit as systemd reads it, pointing at the program of this build (the shipped path exists
# only on a server).
find_program(LUMETRA_SYSTEMD_ANALYZE systemd-analyze)
if(LUMETRA_SYSTEMD_ANALYZE)
  add_test(NAME servico_unidade_systemd
    COMMAND sh -c "mkdir -p \"$1\" && sed \"s|/opt/lumetra_varredura/lumetra_varredura|$2|\" \"$3\" > \"$1/lumetra-varredura.service\" && \"$4\" verify \"$1/lumetra-varredura.service\""
      verificar ${CMAKE_CURRENT_BINARY_DIR}/unidade_systemd $<TARGET_FILE:lumetra_varredura>
      ${CMAKE_SOURCE_DIR}/deploy/lumetra-varredura.service ${LUMETRA_SYSTEMD_ANALYZE})
endif()

# The program's own scan (no scan service configured): the same lists as the service program,
# the stored scan, its schedule, leaving mid-scan and an analysis going ahead of the scan.
lumetra_teste(teste_varredura_local
  SOURCES servico/teste_varredura_local.cpp servico/apoio_servico.h
  LIBS lumetra_varredura_nucleo lumetra_test_support)
add_dependencies(teste_varredura_local lumetra_varredura)
target_compile_definitions(teste_varredura_local PRIVATE
  LUMETRA_VARREDURA_BIN="$<TARGET_FILE:lumetra_varredura>")
