# The Windows host code (Qt-free), cross-compiled with mingw-w64 into a test program together with
# the program's resource script (so a broken resource breaks the build here), and run under Wine
# in a fresh prefix. Skipped only when the cross compiler or Wine is missing; scripts/test
# installs both.
include(${CMAKE_SOURCE_DIR}/host/win32/sources.cmake)

find_program(_win32_gxx NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ NO_CACHE)
find_program(_win32_windres NAMES x86_64-w64-mingw32-windres NO_CACHE)
find_program(_win32_wine64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)
find_program(_win32_wineserver NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_CACHE)

set(_win32_saida ${CMAKE_CURRENT_BINARY_DIR}/win32)
file(MAKE_DIRECTORY ${_win32_saida})
set(_win32_programa -)

if(_win32_gxx AND _win32_windres)
  set(_win32_programa ${_win32_saida}/teste_win32.exe)
  set(_win32_fontes ${LUMETRA_WIN32_FONTES}
    ${CMAKE_CURRENT_LIST_DIR}/apoio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_argumentos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_com.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_console.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_geometria.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_recursos.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casos_tema.cpp
    ${CMAKE_CURRENT_LIST_DIR}/teste_win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/verificacao.cpp)
  list(TRANSFORM LUMETRA_WIN32_DEFINICOES PREPEND -D OUTPUT_VARIABLE _win32_definicoes)
  list(TRANSFORM LUMETRA_WIN32_BIBLIOTECAS PREPEND -l OUTPUT_VARIABLE _win32_bibliotecas)

  set(_win32_objetos "")
  foreach(_fonte IN LISTS _win32_fontes)
    get_filename_component(_nome ${_fonte} NAME_WE)
    set(_objeto ${_win32_saida}/${_nome}.o)
    add_custom_command(OUTPUT ${_objeto}
      COMMAND ${_win32_gxx} -std=c++20 -Wall -Wextra -Wpedantic ${_win32_definicoes}
              -I${CMAKE_SOURCE_DIR}/host -I${CMAKE_CURRENT_LIST_DIR}
              -MD -MF ${_objeto}.d -c ${_fonte} -o ${_objeto}
      DEPENDS ${_fonte}
      DEPFILE ${_objeto}.d
      COMMENT "Cross-compiling ${_nome}.cpp for Windows"
      VERBATIM)
    list(APPEND _win32_objetos ${_objeto})
  endforeach()

  set(_win32_rc ${CMAKE_SOURCE_DIR}/host/windows/lumetra_app.rc)
  set(_win32_recursos ${_win32_saida}/lumetra_app_rc.o)
  add_custom_command(OUTPUT ${_win32_recursos}
    COMMAND ${_win32_windres} -DLUMETRA_MANIFESTO_NO_RC
            -I${CMAKE_SOURCE_DIR}/host/windows -I${LUMETRA_APP_ICONE_DIR}
            -i ${_win32_rc} -o ${_win32_recursos}
    DEPENDS ${_win32_rc} ${CMAKE_SOURCE_DIR}/host/windows/lumetra_app.manifest
            ${LUMETRA_APP_ICONE_DIR}/lumetra_app.ico lumetra_app_icone
    COMMENT "Cross-compiling the resource script of lumetra_app"
    VERBATIM)

  # Static runtime: Wine needs no DLL of the cross compiler.
  add_custom_command(OUTPUT ${_win32_programa}
    COMMAND ${_win32_gxx} ${_win32_objetos} ${_win32_recursos} -static -static-libgcc
            -static-libstdc++ ${_win32_bibliotecas} -lgdi32 -lversion -o ${_win32_programa}
    DEPENDS ${_win32_objetos} ${_win32_recursos}
    COMMENT "Linking the Windows test program"
    VERBATIM)
  add_custom_target(teste_win32_programa ALL DEPENDS ${_win32_programa})
endif()

# "-" tells the runner that the tool is missing.
foreach(_ferramenta _win32_wine64 _win32_wineserver)
  if(NOT ${_ferramenta})
    set(${_ferramenta} -)
  endif()
endforeach()

add_test(NAME teste_win32
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/executar_wine.sh ${_win32_programa} ${_win32_saida}/prefixo
          ${_win32_wine64} ${_win32_wineserver})
set_tests_properties(teste_win32 PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 600
  WORKING_DIRECTORY ${_win32_saida})
