# The journal screens: the add-position dialog, the alert pop-up.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_adicionar_carteira.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_alertas.cpp
)
