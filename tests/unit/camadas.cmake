# The widget-free folders include nothing from ui/ or shell/ (the GUI module itself is kept out
# by the core library's link, see app/CMakeLists.txt).
add_test(NAME camadas_nucleo
  COMMAND ${CMAKE_COMMAND} -DRAIZ=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/verificar_camadas.cmake)
