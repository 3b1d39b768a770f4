#pragma once

#include <QList>
#include <QWidget>

#include "ui/etiqueta.h"

class QLabel;

namespace lumetra {

// Tab strip on the surface colour with a line in the border colour along its bottom. The selected
// tab's label is gold and underlined by a 3-unit gold indicator; a tab may carry a badge 5 units
// after its label. Left/Right move the selection when the strip has focus.
class BarraAbas : public QWidget {
    Q_OBJECT
  public:
    explicit BarraAbas(const QStringList& rotulos, QWidget* parent = nullptr);

    int atual() const { return _atual; }
    void definirAtual(int indice);

    // Shows `texto` in a badge after the label of tab `indice`; an empty text hides the badge.
    void definirBadge(int indice, const QString& texto, const Etiqueta::Estilo& estilo);
    Etiqueta* badge(int indice) const;

    QSize sizeHint() const override { return QSize(300, 46); }

  signals:
    void atualMudou(int indice);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    struct Aba {
        QWidget* caixa;
        QLabel* rotulo;
        Etiqueta* badge;
    };
    QRect retanguloAba(int indice) const;
    void atualizarCores();

    QList<Aba> _abas;
    int _atual = 0;
};

}  // namespace lumetra
