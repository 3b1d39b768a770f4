# The fuzz targets, one per parser: fuzz/alvo_<name>.cpp, seeds in fuzz/sementes/<name>/ and
# kept findings in fuzz/regressao/<name>/. Shared by the fuzz build and the replay test.
set(LUMETRA_ALVOS_FUZZ
  varredura grafico_diario grafico_horario grafico_velas grafico_recente busca_empresas cotacao
  resumo_cotacao dividendos carteira historico favoritos numero_digitado ini sessao
  backup_diario requisicao_http universo csv_lancamentos planilha_xlsx)
