// The start-up trace of lumetra_app, for scripts/medir: the program's own start (the host's window
// and the application, in this process) with the cost of each step up to its first frame and just
// after it (the disclaimer built and painted), and the resident memory after each.
//
// Then the turns of the event loop that took 8 ms or more, with the steps that ended in each (the
// longest stall up to the disclaimer shown, and after the acceptance, is the longest of them).
//
// Usage: rastro_inicio [--quadro ARQUIVO.png] [--aceitar]
//        rastro_inicio --semear AÇÕES
//   --quadro   saves the first frame the user sees (the window as revealed) as a PNG
//   --aceitar  accepts the disclaimer and follows the stored lists to the screen, then to every
//              card of both lists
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
#include "shell/principal/tela_principal.h"
#include "ui/construcao_em_lotes.h"

namespace {

using namespace lumetra;

constexpr int kLimiteMs = 20000;
constexpr int kEmRepousoMs = 100;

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
            // At the next turn (a zero-time timer, after the paint's own): the step ends there,
            // and what follows (the acceptance's click) comes in a turn of its own, as a user's.
            naProximaVolta(qApp, [this] { rastro::marcar(_passo); });
            naProximaVolta(qApp, [this] {
                naProximaVolta(qApp, [this] { _depois(); });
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

// The event loop's long turns: a precise 1 ms timer whose late ticks are the turns that held it.
class VoltasLongas : public QObject {
  public:
    static constexpr qint64 kLimiteNs = 8'000'000;

    VoltasLongas() {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        connect(&_timer, &QTimer::timeout, this, [this] {
            const qint64 agora = rastro::agoraNs();
            // The timer's own millisecond is not the loop's.
            if (agora - _ultimaNs - 1'000'000 >= kLimiteNs) _voltas.push_back({_ultimaNs, agora});
            _ultimaNs = agora;
        });
        _ultimaNs = rastro::agoraNs();
        _timer.start();
    }

    QString tabela() const {
        QString texto = QStringLiteral("turns of 8 ms or more (ms, from .. to): steps ended in them\n");
        for (const auto& [de, ate] : _voltas) {
            QStringList passos;
            for (const rastro::Passo& p : rastro::passos())
                if (p.desdeInicioNs > de && p.desdeInicioNs <= ate)
                    passos << QString::fromUtf8(p.nome);
            texto += QStringLiteral("%1 %2 .. %3: %4\n")
                         .arg(double(ate - de - 1'000'000) / 1e6, 6, 'f', 1)
                         .arg(double(de) / 1e6, 7, 'f', 1)
                         .arg(double(ate) / 1e6, 7, 'f', 1)
                         .arg(passos.join(QStringLiteral("; ")));
        }
        return texto;
    }

  private:
    QTimer _timer;
    qint64 _ultimaNs = 0;
    std::vector<std::pair<qint64, qint64>> _voltas;
};

std::optional<VoltasLongas> g_voltas;

void terminar() {
    std::fputs(qPrintable(rastro::tabela()), stdout);
    if (g_voltas) std::fputs(qPrintable(g_voltas->tabela()), stdout);
    std::fflush(stdout);
    QApplication::quit();
}

// The rest of both lists, built a slice at a time after the first screenful: marks when every card
// is there, then ends a moment later (the paint that follows).
void aguardarListas() {
    auto* tela = qobject_cast<TelaPrincipal*>(widget("TelaPrincipal"));
    if (!tela) return terminar();
    auto* verificacao = new QTimer(qApp);
    QObject::connect(verificacao, &QTimer::timeout, qApp, [tela, verificacao] {
        if (!tela->listasCompletas()) return;
        verificacao->deleteLater();
        rastro::marcar("every card of both lists built");
        QTimer::singleShot(50, qApp, terminar);
    });
    verificacao->start(1);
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

    g_voltas.emplace();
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
            // The memory the program holds while the disclaimer waits for an answer.
            QTimer::singleShot(kEmRepousoMs, qApp, [&] {
                rastro::marcar("at rest, disclaimer open (100 ms later)");
                if (!aceitar) return terminar();
                auto* concordo = qobject_cast<QAbstractButton*>(widget("botaoConcordo"));
                if (!concordo) return terminar();
                lista.emplace("cardAcao", "stored lists painted", aguardarListas);
                concordo->click();
            });
        });
    };
    return host::executar(aplicacao.arguments(), host::fabricaDaAplicacao(), aoMostrar);
}
