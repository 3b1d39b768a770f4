// Renders the header's menu of the background alerts (off: one item; on: both; on a desktop
// without a tray: with the line that says what that means), the tray's menu and the balloons of
// a desktop without a notification service to PNG files, for looking at them by eye:
//   captura_segundo_plano <pasta>

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include "apoio_telas.h"
#include "shell/segundo_plano/alertas_segundo_plano.h"
#include "shell/segundo_plano/balao_notificacao.h"
#include "shell/segundo_plano/bandeja_sistema.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// The window with the open menu painted where it pops up, as the user sees it.
void salvar(QWidget* janela, QMenu* menu, const QString& caminho) {
    QPixmap imagem = janela->grab();
    QPainter p(&imagem);
    p.drawPixmap(janela->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
    p.end();
    imagem.copy(QRect(imagem.width() - 520, 0, 520, 200)).save(caminho);
    qInfo("%s", qPrintable(caminho));
}

QMenu* abrirMenu(AmbienteTela& amb) {
    clicar(amb.raiz, "botaoSegundoPlano");
    QMenu* menu = nullptr;
    for (int i = 0; i < 50 && !(menu = amb.raiz->findChild<QMenu*>("menuSegundoPlano")); ++i) {
        QTest::qWait(20);
    }
    QTest::qWait(150);
    // The offscreen screen is narrower than the window and pushes the popup to its edge; put it
    // where a real screen shows it, under the button.
    if (menu) {
        QWidget* botao = amb.raiz->findChild<QWidget*>("botaoSegundoPlano");
        menu->move(botao->mapToGlobal(QPoint(botao->width() - menu->width(), botao->height())));
    }
    return menu;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(pasta);
    // A desktop with a tray, then one without.
    BandejaSistema::simularDisponivel(true);
    AmbienteTela amb;
    amb.servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    amb.abrir();
    for (int i = 0; i < 100 && !dialogoAberto(); ++i) QTest::qWait(20);
    if (dialogoAberto()) clicar(dialogoAberto(), "botaoConcordo");
    QTest::qWait(200);

    QMenu* menu = abrirMenu(amb);
    if (!menu) return 1;
    salvar(amb.janela.get(), menu, QDir(pasta).filePath("menu_segundo_plano_desligado.png"));
    menu->close();
    QTest::qWait(50);

    // Turned on, without the start at log-in (the entry is not written while picturing).
    amb.raiz->segundoPlano()->definirLigado(true);
    menu = abrirMenu(amb);
    if (!menu) return 1;
    salvar(amb.janela.get(), menu, QDir(pasta).filePath("menu_segundo_plano_ligado.png"));
    menu->close();
    amb.raiz->segundoPlano()->definirLigado(false);
    QTest::qWait(50);

    // Which line depends on this session: with a notification service or without one.
    BandejaSistema::simularDisponivel(false);
    menu = abrirMenu(amb);
    if (!menu) return 1;
    salvar(amb.janela.get(), menu, QDir(pasta).filePath("menu_segundo_plano_sem_bandeja.png"));
    menu->close();

    const QList<std::pair<QString, std::pair<QString, QString>>> baloes = {
        {"balao_alvo.png", {"Alerta da Sua Carteira", "WEGE3.SA atingiu o alvo: R$ 45.00"}},
        {"balao_dois.png",
         {"2 novos alertas na sua carteira",
          "PETR4.SA atingiu o alvo: R$ 46.00\nVALE3.SA acionou o stop: R$ 50.00"}},
        {"balao_bandeja.png",
         {"Lumetra Invest",
          "O Lumetra Invest continua em execução na bandeja e avisa quando "
          "uma posição atingir o alvo ou o stop."}},
    };
    for (const auto& [arquivo, textos] : baloes) {
        auto* balao = new BalaoNotificacao(textos.first, textos.second);
        balao->mostrarJuntoA({});
        QTest::qWait(50);
        balao->grab().save(QDir(pasta).filePath(arquivo));
        balao->close();
    }

    BandejaSistema bandeja;
    bandeja.menu()->adjustSize();
    bandeja.menu()->grab().save(QDir(pasta).filePath("menu_bandeja.png"));
    return 0;
}
