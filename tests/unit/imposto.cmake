# The monthly tax on B3 sales: the rules on small ledgers, the banks' calendar, the what-if.
lumetra_teste(teste_imposto_mensal
  SOURCES unit/teste_imposto_mensal.cpp
  LIBS lumetra_core)
# The annual tax on US shares: one small ledger per rule, worked out by hand.
lumetra_teste(teste_imposto_exterior
  SOURCES unit/teste_imposto_exterior.cpp
  LIBS lumetra_core)
