# The program lumetra_app: its window in-process and the real program started as a process.
lumetra_teste(teste_host SOURCES ui/teste_host.cpp LIBS lumetra_host app)
target_compile_definitions(teste_host PRIVATE LUMETRA_APP_PROGRAMA="$<TARGET_FILE:lumetra_app>")
add_dependencies(teste_host lumetra_app)
