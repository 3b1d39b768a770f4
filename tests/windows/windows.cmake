# The Windows installer made by scripts/windows, installed and used under Wine (label `windows`;
# scripts/test runs it after the Linux stages, when a Qt for Windows SDK was at hand). Skipped
# (77) while the installer has not been made.
find_program(_windows_wine64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
find_program(_windows_wineserver NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
foreach(_ferramenta _windows_wine64 _windows_wineserver)
  if(NOT ${_ferramenta})
    set(${_ferramenta} -)
  endif()
endforeach()
set(LUMETRA_INSTALADOR_WINDOWS
  ${CMAKE_SOURCE_DIR}/build/windows/dist/LumetraInvest-${PROJECT_VERSION}-setup.exe
  CACHE FILEPATH "The Windows installer that the test of label windows installs")

add_test(NAME teste_instalador_windows
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/teste_instalador.sh ${LUMETRA_INSTALADOR_WINDOWS}
          ${CMAKE_CURRENT_BINARY_DIR}/instalador_windows
          ${CMAKE_SOURCE_DIR}/tools/demo/servidor_demo.py
          ${_windows_wine64} ${_windows_wineserver})
set_tests_properties(teste_instalador_windows PROPERTIES
  LABELS windows
  SKIP_RETURN_CODE 77
  TIMEOUT 900)
