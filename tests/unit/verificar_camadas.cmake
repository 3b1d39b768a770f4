# cmake -DRAIZ=<source dir> -P verificar_camadas.cmake
# The widget-free folders build without the GUI module, so the compiler refuses a GUI or widget
# header there; this check covers what the compiler cannot see: an include of the screens' own
# folders (ui/, shell/, whose palette headers build without the GUI module) or a GUI header named
# by its module prefix.
set(_falhas "")
foreach(pasta platform analysis sources portfolio importacao tax scan)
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
# The analysis is pure: series in, verdicts out. It reaches no data source, no HTTP client, no
# platform service and no coroutine; app/sources/ reads the answers and calls it.
file(GLOB _puros "${RAIZ}/app/analysis/*.h" "${RAIZ}/app/analysis/*.cpp")
foreach(arquivo ${_puros})
  file(STRINGS "${arquivo}" _linhas REGEX "^[ \t]*#[ \t]*include")
  foreach(linha ${_linhas})
    if(linha MATCHES "[\"<](sources|scan|portfolio)/" OR linha MATCHES "[\"<]qcoro/"
       OR linha MATCHES "platform/(cliente_http|plataforma)\\.h")
      file(RELATIVE_PATH _relativo "${RAIZ}" "${arquivo}")
      list(APPEND _falhas "${_relativo}: ${linha}")
    endif()
  endforeach()
endforeach()
if(_falhas)
  list(JOIN _falhas "\n" _texto)
  message(FATAL_ERROR "layers crossed:\n${_texto}")
endif()
message(STATUS "widget-free folders include nothing of the screen side; the analysis is pure")
