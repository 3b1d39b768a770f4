# Local HTTP server on 127.0.0.1 and the event-loop gap probe (lumetra_test_support): used by the
# tests and by the measuring programs of tools/medir, so it is defined in every build, the Release
# one (no tests) included. Link it as `lumetra::test_support`: a name with `::` that is not a
# target stops the configure instead of becoming a missing `-l` at link time.
add_library(lumetra_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/servidor_http_teste.h
  ${CMAKE_CURRENT_LIST_DIR}/servidor_http_teste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sonda_laco.h
  ${CMAKE_CURRENT_LIST_DIR}/sonda_laco.cpp
)
add_library(lumetra::test_support ALIAS lumetra_test_support)
target_include_directories(lumetra_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(lumetra_test_support PUBLIC Qt6::Core Qt6::Network Qt6::Test)
target_compile_definitions(lumetra_test_support PRIVATE
  LUMETRA_FIXTURES_DIR="${CMAKE_CURRENT_LIST_DIR}/../fixtures")
