# Live prices of the journal and the alert pop-up on the main screen.
lumetra_teste(teste_alertas_carteira
  SOURCES ui/teste_alertas_carteira.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support)
# Its notifications go to a service of its own on a private session bus (dbus-run-session).
lumetra_teste(teste_segundo_plano
  SOURCES ui/teste_segundo_plano.cpp ui/apoio_telas.h
  LIBS app lumetra_test_support Qt6::DBus)
target_compile_definitions(teste_segundo_plano PRIVATE
  LUMETRA_BARRAMENTO_TESTE="${CMAKE_CURRENT_LIST_DIR}/barramento_teste.conf")
# Pictures of the menus of the background alerts and of the balloon.
add_executable(captura_segundo_plano ${CMAKE_CURRENT_LIST_DIR}/captura_segundo_plano.cpp)
target_link_libraries(captura_segundo_plano PRIVATE app lumetra_test_support Qt6::Test)
