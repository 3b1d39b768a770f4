# Local HTTP server on 127.0.0.1 for tests and the event-loop gap probe (lumetra_test_support).
add_library(lumetra_test_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/servidor_http_teste.h
  ${CMAKE_CURRENT_LIST_DIR}/servidor_http_teste.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sonda_laco.h
  ${CMAKE_CURRENT_LIST_DIR}/sonda_laco.cpp
)
target_include_directories(lumetra_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lumetra_test_support PUBLIC Qt6::Core Qt6::Network Qt6::Test)
target_compile_definitions(lumetra_test_support PRIVATE
  LUMETRA_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
