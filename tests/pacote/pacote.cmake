# The Debian package that scripts/pacote builds, installed with dpkg, started and removed again
# (label `pacote`; it needs root, which CI has on its throwaway machine). Skipped when the package
# has not been built. Not part of the sanitizer stage: it runs the packaged Release programs.
set(LUMETRA_PACOTE_DEB
    ${CMAKE_SOURCE_DIR}/build/pacote/lumetra-invest_${PROJECT_VERSION}_amd64.deb
    CACHE FILEPATH "Debian package tested by teste_pacote")
add_test(NAME teste_pacote
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/testar_pacote.sh ${LUMETRA_PACOTE_DEB}
          ${CMAKE_SOURCE_DIR}/packaging/linux/validar.sh
          ${CMAKE_SOURCE_DIR}/tools/demo/servidor_demo.py)
set_tests_properties(teste_pacote PROPERTIES
  LABELS pacote
  SKIP_RETURN_CODE 77
  TIMEOUT 300)
