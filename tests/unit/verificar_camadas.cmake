# cmake -DRAIZ=<source dir> -P verificar_camadas.cmake
# The widget-free folders build without the GUI module, so the compiler refuses a GUI or widget
# header there; this check covers what the compiler cannot see: an include of the screens' own
# folders (ui/, shell/, whose palette headers build without the GUI module) or a GUI header named
# by its module prefix.
set(_falhas "")
foreach(pasta platform analysis portfolio scan)
  file(GLOB _arquivos "${RAIZ}/app/${pasta}/*.h" "${RAIZ}/app/${pasta}/*.cpp")
  foreach(arquivo ${_arquivos})
    file(STRINGS "${arquivo}" _linhas REGEX "^[ \t]*#[ \t]*include")
    foreach(linha ${_linhas})
      if(linha MATCHES "[\"<](ui|shell)/" OR linha MATCHES "<Qt(Gui|Widgets)/")
        file(RELATIVE_PATH _relativo "${RAIZ}" "${arquivo}")
        list(APPEND _falhas "${_relativo}: ${linha}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_falhas)
  list(JOIN _falhas "\n" _texto)
  message(FATAL_ERROR "widget-free folders include the screen side:\n${_texto}")
endif()
message(STATUS "widget-free folders include nothing of the screen side")
