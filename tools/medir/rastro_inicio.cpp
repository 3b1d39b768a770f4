// The start-up trace of lumetra_app, for scripts/medir: the program's own start (the host's window
// and the application, in this process) with the cost of each step up to its first frame and just
// after it (the disclaimer built and painted), and the resident memory after each.
//
// Usage: rastro_inicio [--quadro ARQUIVO.png] [--aceitar]
//        rastro_inicio --semear AÇÕES
//   --quadro   saves the first frame the user sees (the window as revealed) as a PNG
//   --aceitar  accepts the disclaimer and follows the stored lists to the screen
//   --semear   only stores a scan of AÇÕES shares per market, finished now, for a later --aceitar
// Configuration comes from the environment as for the program (scripts/medir gives it an empty
// store folder and cache folder).
#include "platform/rastro_inicio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <optional>

#include "executar_host.h"
#include "fabrica_aplicacao.h"
#include "janela_host.h"
#include "platform/configuracao.h"
#include "scan/estado_varredura.h"
#include "scan/listas.h"
#include "scan/repositorio_varredura.h"

namespace {

using namespace lumetra;

constexpr int kLimiteMs = 20000;

// A stored scan of `acoes` shares per market, finished now, so the program shows it without
// scanning: a third eligible, a third to watch, the rest judged neutral.
void semearVarredura(int acoes) {
    const ConfiguracaoVarredura config =
        configuracaoVarreduraLocal(Configuracao::carregar(QCoreApplication::applicationDirPath()));
    QDir().mkpath(QFileInfo(config.banco).absolutePath());
    RepositorioVarredura repositorio(config.banco);
    for (Bolsa bolsa : {Bolsa::B3, Bolsa::Nasdaq}) {
        std::vector<AvaliacaoSimbolo> avaliacoes;
        for (int i = 0; i < acoes; ++i) {
            AvaliacaoSimbolo a;
            a.ticker = bolsa == Bolsa::B3 ? QStringLiteral("ACAO%1.SA").arg(i)
                                          : QStringLiteral("ACAO%1").arg(i);
            a.situacao = i % 3 == 0   ? Situacao::Apta
                         : i % 3 == 1 ? Situacao::Observacao
                                      : Situacao::Neutra;
            a.atual = 10 + i * 0.37;
            a.comprarEm = a.atual * 1.01;
            a.variacaoDia = (i % 7) - 3;
            a.forcaTendencia = 1 + i % 11;
            a.historico =
                TotaisHistorico{.operacoes = 5 + i % 9, .ganhos = 3, .somaResultados = 0.2};
            avaliacoes.push_back(a);
        }
        repositorio.gravar(bolsa, montarBloco(avaliacoes, QDateTime::currentDateTimeUtc()));
    }
}

QWidget* widget(const char* nome) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// Marks the step `passo` once the widget named `nome` has been painted (right after its paint
// event), then calls `depois`.
class AposPintura : public QObject {
  public:
    AposPintura(const char* nome, const char* passo, std::function<void()> depois)
        : _nome(nome), _passo(passo), _depois(std::move(depois)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (!_feito && evento->type() == QEvent::Paint &&
            objeto->objectName() == QLatin1String(_nome)) {
            _feito = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [this] {
                rastro::marcar(_passo);
                _depois();
            });
        }
        return false;
    }

  private:
    const char* _nome;
    const char* _passo;
    std::function<void()> _depois;
    bool _feito = false;
};

void terminar() {
    std::fputs(qPrintable(rastro::tabela()), stdout);
    std::fflush(stdout);
    QApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
    rastro::ligar();
    QCoreApplication::setApplicationName(QStringLiteral("lumetra_app"));
    QApplication aplicacao(argc, argv);
    rastro::marcar("QApplication (platform plugin)");

    QString quadro;
    bool aceitar = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--semear") == 0 && i + 1 < argc) {
            semearVarredura(std::atoi(argv[i + 1]));
            return 0;
        }
        if (std::strcmp(argv[i], "--quadro") == 0 && i + 1 < argc)
            quadro = QString::fromLocal8Bit(argv[++i]);
        if (std::strcmp(argv[i], "--aceitar") == 0) aceitar = true;
    }

    std::optional<AposPintura> aviso, lista;
    QTimer::singleShot(kLimiteMs, [] {
        std::fputs("rastro_inicio: the screen did not get there in time\n", stderr);
        std::fputs(qPrintable(rastro::tabela()), stdout);
        QApplication::exit(1);
    });
    const auto aoMostrar = [&](host::JanelaHost& janela) {
        if (!quadro.isEmpty()) {
            // The window's pixels as they were flushed, not a new rendering of its widgets.
            const QImage imagem =
                janela.windowHandle()->screen()->grabWindow(janela.winId()).toImage();
            if (!imagem.save(quadro)) std::fputs("rastro_inicio: frame not saved\n", stderr);
        }
        aviso.emplace("dialogoAvisoLegal", "disclaimer painted", [&] {
            if (!aceitar) return terminar();
            auto* concordo = qobject_cast<QAbstractButton*>(widget("botaoConcordo"));
            if (!concordo) return terminar();
            lista.emplace("cardAcao", "stored lists painted", terminar);
            concordo->click();
        });
    };
    return host::executar(aplicacao.arguments(), host::fabricaDaAplicacao(), aoMostrar);
}
