#pragma once

#include <QWidget>

namespace lumetra {

// Full page of one share, opened over the main screen with its symbol. The title bar carries the
// symbol and the back control (also Esc); closing the page returns to the main screen.
class TelaDetalheAcao : public QWidget {
    Q_OBJECT
  public:
    explicit TelaDetalheAcao(const QString& simbolo, QWidget* parent = nullptr);

    const QString& simbolo() const { return _simbolo; }

    // Back control: leaves the page.
    void fechar();

  private:
    QString _simbolo;
};

}  // namespace lumetra
