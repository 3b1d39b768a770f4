# The program lumetra_app: its window in-process and the real program started as a process.
lumetra_teste(test_host SOURCES ui/test_host.cpp LIBS lumetra_host app)
target_compile_definitions(test_host PRIVATE LUMETRA_APP_PROGRAMA="$<TARGET_FILE:lumetra_app>")
add_dependencies(test_host lumetra_app)
