# The portfolio family: the add-position dialog.
list(APPEND LUMETRA_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialogo_adicionar_carteira.cpp
)
