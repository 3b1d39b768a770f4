#pragma once

#include <QLineEdit>

#include "ui/caixa_arredondada.h"
#include "ui/estilos.h"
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

// A labelled field: the label above (a text role of form labels), the text on a CampoTexto of
// height `altura` in the role `estilo`. `nome` names the line edit, which is what tests and the
// dialog reach; the block that holds label and field is its parent's parent.
QLineEdit* campoRotulado(QWidget* parent, const QString& rotulo, const char* nome,
                         const estilos::Texto& estilo, const QString& dica, int altura);

}  // namespace lumetra
