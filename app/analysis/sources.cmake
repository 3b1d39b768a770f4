# Sources of app/analysis: non-widget files go to LUMETRA_CORE_SOURCES, widgets to LUMETRA_UI_SOURCES.
