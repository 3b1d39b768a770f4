#pragma once

#include <QColor>
#include <QWidget>

namespace lumetra {

// A rounded box with a fill, an optional border of any (fractional) width and inner margins: the
// base of cards, badges, tags and empty-state boxes. Optionally clickable (mouse, Enter, Space).
class CaixaArredondada : public QWidget {
    Q_OBJECT
  public:
    explicit CaixaArredondada(QWidget* parent = nullptr);

    void definirFundo(const QColor& fundo);
    void definirGradiente(const QColor& inicio, const QColor& fim);  // left to right
    void definirBorda(const QColor& cor, double largura);
    void definirRaio(double raio);
    void definirClicavel(bool clicavel);
    QColor fundo() const { return _fundo; }
    QColor borda() const { return _borda; }
    double larguraBorda() const { return _larguraBorda; }

  signals:
    void clicado();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QColor _fundo = Qt::transparent;
    QColor _fimGradiente;
    QColor _borda = Qt::transparent;
    double _larguraBorda = 0;
    double _raio = 0;
    bool _clicavel = false;
};

}  // namespace lumetra
