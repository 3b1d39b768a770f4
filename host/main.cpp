#include <QApplication>
#include <QMainWindow>

#include "shell/main.h"
#include "shell/my_app.h"

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    QStringList argumentos = QApplication::arguments();
    if (!argumentos.isEmpty()) argumentos.removeFirst();
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Lumetra Invest"));
    janela.setCentralWidget(lumetra::app::main(argumentos).release());
    janela.setGeometry(10, 10, 1280, 720);
    janela.show();
    return aplicacao.exec();
}
