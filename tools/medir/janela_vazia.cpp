// A bare Qt Widgets window of the program's size and background that quits once its first frame
// is shown: the reference that scripts/medir compares lumetra_app's start-up and memory with.
// It reaches the screen the way the host does (native window, shown, first expose painted).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/cores.h"

namespace {

class JanelaVazia : public QWidget {
  public:
    JanelaVazia() {
        setWindowTitle(QStringLiteral("Lumetra Invest"));
        QPalette paleta = palette();
        paleta.setColor(QPalette::Window, QColor::fromRgba(lumetra::cores::kFundoJanela));
        setPalette(paleta);
        setAutoFillBackground(true);
        resize(1280, 720);
        create();
        windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // As in the host: the expose is painted while it is handled; quit right after it.
        if (objeto == windowHandle() && evento->type() == QEvent::Expose &&
            windowHandle()->isExposed()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QWidget::eventFilter(objeto, evento);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    JanelaVazia janela;
    janela.show();
    return QApplication::exec();
}
