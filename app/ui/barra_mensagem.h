#pragma once

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include "ui/cores.h"

class QLabel;
class QTimer;

namespace lumetra {

// Transient message bar along the bottom of the window. One at a time: a new message replaces
// the one on screen. Green confirms, orange rejects input, red reports a failure.
class BarraMensagem : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDuracaoPadraoMs = 4000;

    // Shows `texto` at the bottom of the window that holds `origem`.
    static BarraMensagem* mostrar(QWidget* origem, const QString& texto,
                                  QRgb cor = cores::kMensagemSucesso,
                                  int duracaoMs = kDuracaoPadraoMs);

    // The bar now on screen in the window of `origem`, or null.
    static BarraMensagem* atual(const QWidget* origem);

    QString texto() const;
    QRgb cor() const { return _cor; }
    int duracaoMs() const { return _duracaoMs; }

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    BarraMensagem(QWidget* janela, const QString& texto, QRgb cor, int duracaoMs);
    void posicionar();

    QLabel* _rotulo;
    QRgb _cor;
    int _duracaoMs;
};

}  // namespace lumetra
