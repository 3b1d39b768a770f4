# Sources of app/scan (widget-free): the scan core shared by the program and the scan service
# (universes, scanner, lists, answer form, schedule, stored scan), the scan client, the scan
# state object and the company search.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/agenda_varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/estado_varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resposta_varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avaliacao_simbolo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/motor_varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repositorio_varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/universo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sinais_publicados.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varredor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/varredura.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busca_empresas.cpp
)
