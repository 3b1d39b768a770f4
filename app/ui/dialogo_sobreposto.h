#pragma once

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QPixmap>

namespace lumetra {

class CaixaArredondada;

// Modal dialog drawn over its window: a dimmed backdrop and a centred panel on the surface colour
// (corner radius 18, border in the border colour). Clicking the backdrop or pressing Esc cancels
// it, unless the dialog says otherwise. Subclasses fill `painel()`.
class DialogoSobreposto : public QDialog {
    Q_OBJECT
  public:
    explicit DialogoSobreposto(QWidget* janela, int larguraMaxima = 520);

    CaixaArredondada* painel() const { return _painel; }
    void definirFechavelPorFora(bool fechavel) { _fechavelPorFora = fechavel; }

    void reject() override;
    void done(int resultado) override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    void posicionar();

    CaixaArredondada* _painel;
    QPixmap _fundo;  // the window below, as it was when the dialog opened
    int _larguraMaxima;
    bool _fechavelPorFora = true;
};

// Opens `dialogo` (window-modal) and completes with its result once it has closed; the dialog is
// deleted afterwards. A dialog destroyed with its window gives QDialog::Rejected.
QCoro::Task<int> abrirEEsperar(QDialog* dialogo);

}  // namespace lumetra
