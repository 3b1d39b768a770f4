# Sources of app/shell: the entry, the root and the desktop's own services; each screen family
# has its own fragment in its subfolder.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/my_app.cpp
  ${CMAKE_CURRENT_LIST_DIR}/servicos_sistema.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/principal/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/detalhe/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/carteira/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/segundo_plano/sources.cmake)
