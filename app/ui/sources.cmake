# Sources of app/ui: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
list(APPEND LUMETRA_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cores.cpp
)
list(APPEND LUMETRA_UI_SOURCES
)
