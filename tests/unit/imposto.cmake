# The monthly tax on B3 sales: the rules on small ledgers, the banks' calendar, the what-if.
lumetra_teste(teste_imposto_mensal
  SOURCES unit/teste_imposto_mensal.cpp
  LIBS lumetra_core)
