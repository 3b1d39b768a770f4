#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lumetra::host {

class JanelaHost;

// A script of steps that drives the real window with input events, for the tests of the
// installed program (where no test code can run inside the process: the Windows installer under
// Wine). One step per line; blank lines and lines starting with # are skipped. NOME is a widget's
// object name; the first visible widget of that name in any window is used.
//   esperar NOME [SEGUNDOS]        until such a widget is visible (default 60 s)
//   esperar_texto NOME TEXTO...    until its text (label, button or field) contains TEXTO
//   clicar NOME                    a left click at its centre
//   escrever NOME TEXTO...         focus it and type TEXTO, key by key, where the focus lands
//   tecla NOME Enter|Escape|F5     one key press sent to it
//   capturar ARQUIVO.png           the window, as drawn, to a PNG file
//   fechar                         closes the window as a user would
//   fechar_pelo_sistema            asks the window to close as the desktop does (its close
//                                  button; Windows only): with the background alerts on it goes to
//                                  the tray
//   pausar SEGUNDOS                lets that many seconds pass
//   sair                           ends the program (as the tray menu's "Sair")
// Each step done prints "roteiro: <step>" on standard output; a step that cannot be done prints
// "roteiro falhou: <step>: <reason>" on standard error, keeps a picture of the window beside the
// script (<script>.falha.png) and ends the program with exit code 3.
class RoteiroTeste : public QObject {
  public:
    RoteiroTeste(JanelaHost& janela, QStringList passos);

    // Runs the steps in turn from the event loop; waiting steps never block it.
    void iniciar();

  private:
    enum class Resultado { Feito, Aguardar, Falhou };

    void avancar();
    Resultado executar(const QStringList& partes, QString& motivo);
    void falhar(const QString& passo, const QString& motivo);

    JanelaHost& _janela;
    QStringList _passos;
    int _atual = 0;
    QElapsedTimer _desdeInicioDoPasso;
    QTimer _pulso;
};

// Reads the script named by LUMETRA_HOST_TESTE_ROTEIRO; empty when the variable is not set.
// A file that cannot be read gives one step that fails, so the test sees why.
QStringList passosDoRoteiro();

}  // namespace lumetra::host
