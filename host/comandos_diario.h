#pragma once

#include <QStringList>
#include <optional>

namespace lumetra::host {

// The journal's options for scripts, run without opening the window:
//   --exportar-csv PASTA   the positions, the closed trades and the ledger as three CSV files in
//                          PASTA
//   --backup ARQUIVO       the whole journal as one backup file
//   --restaurar ARQUIVO    replaces the journal with a checked backup (the current one is kept
//                          aside in the store)
//   --importar-lancamentos ARQUIVO
//                          adds the rows of a ledger CSV file that the journal does not hold yet;
//                          a file with any bad row is refused whole, every problem listed
//   --imposto ANO          the year's monthly tax on B3 sales and the annual tax on US shares
//                          as JSON on standard output (the dollar's rates fetched when missing)
// They work on the same store as the window (the data folder of the settings). One line goes to
// standard output on success, to standard error on failure (a refused import: a line for each
// problem after it).
//
// nullopt when the arguments hold none of them (the window opens as usual); otherwise the exit
// code: 0 done (an import whose rows were all in the journal already is done), 1 failed or
// misused. Makes its own QCoreApplication, so call it before the program's QApplication exists.
std::optional<int> executarComandoDiario(const QStringList& argumentos, int& argc, char** argv);

}  // namespace lumetra::host
