#pragma once

#include <QWidget>

namespace lumetra {

class EstadoCarteira;

// Full page of one share, opened over the main screen with its symbol. The title bar carries the
// symbol and the back control (also Esc); closing the page returns to the main screen.
class TelaDetalheAcao : public QWidget {
    Q_OBJECT
  public:
    // `estado` is the shared journal (favourites, positions); it outlives the screen.
    TelaDetalheAcao(const QString& simbolo, EstadoCarteira* estado, QWidget* parent = nullptr);

    const QString& simbolo() const { return _simbolo; }

    // Back control: asks the root to leave the page.
    void fechar();

  signals:
    void fechamentoSolicitado();

  private:
    QString _simbolo;
    EstadoCarteira* _estado;
};

}  // namespace lumetra
