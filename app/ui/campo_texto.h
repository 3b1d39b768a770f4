#pragma once

#include <QLineEdit>

#include "ui/caixa_arredondada.h"
#include "ui/icones.h"

namespace lumetra {

// Line edit whose hint may use a smaller font than the typed text.
class LinhaEdicao : public QLineEdit {
    Q_OBJECT
  public:
    explicit LinhaEdicao(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void definirDica(const QString& dica, const QFont& fonte, QRgb cor);
    QString dica() const { return _dica; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString _dica;
    QFont _fonteDica;
    QRgb _corDica = 0;
};

// Single-line field on a rounded box: optional leading icon, hint, a border in the border colour
// that turns into a thicker gold border while the field has focus.
class CampoTexto : public CaixaArredondada {
    Q_OBJECT
  public:
    CampoTexto(QWidget* parent = nullptr);

    LinhaEdicao* linha() const { return _linha; }
    void definirIcone(icones::Icone icone, QRgb cor);

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    void atualizarBorda();

    LinhaEdicao* _linha;
};

}  // namespace lumetra
