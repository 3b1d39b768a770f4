// lumetra_semear_carteira FOLDER FILE — writes the positions and closed trades of FILE into the
// store in FOLDER (the application's data folder), through the application's own storage, so they
// are stored exactly as the application stores them. A store that already holds a portfolio or a
// history is left as it is: the tool never replaces a journal.
//
// FILE is a JSON object whose keys are the store keys of the portfolio and of the history, each
// an array of record objects, e.g. {"lumetra_carteira_v1": [{"ticker": "PETR4.SA", ...}],
// "lumetra_historico_v1": [...]}; a missing key counts as an empty array.
//
// Exit codes: 0 written (or left as it was), 1 failure, 2 usage error.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"

namespace {

using lumetra::AtivoCarteira;
using lumetra::CarteiraStorage;
using lumetra::OperacaoHistorico;

constexpr int kFalha = 1;
constexpr int kErroDeUso = 2;

void erro(const QString& texto) {
    std::fprintf(stderr, "lumetra_semear_carteira: %s\n", texto.toLocal8Bit().constData());
}

template <typename Registro>
QList<Registro> lerRegistros(const nlohmann::json& arquivo, const QString& chave) {
    QList<Registro> registros;
    const auto it = arquivo.find(chave.toStdString());
    if (it == arquivo.end()) return registros;
    for (const nlohmann::json& item : it->get_ref<const nlohmann::json::array_t&>())
        registros.append(Registro::fromJson(item));
    return registros;
}

QCoro::Task<int> semear(QList<AtivoCarteira> carteira, QList<OperacaoHistorico> historico) {
    co_await CarteiraStorage::salvarCarteira(carteira);
    co_await CarteiraStorage::salvarHistorico(historico);
    // The storage does not report a failed write: reading back does.
    const QList<AtivoCarteira> carteiraLida = co_await CarteiraStorage::carregarCarteira();
    const QList<OperacaoHistorico> historicoLido = co_await CarteiraStorage::carregarHistorico();
    if (carteiraLida != carteira || historicoLido != historico) {
        erro(QStringLiteral("the store did not keep what was written"));
        co_return kFalha;
    }
    std::printf("%lld positions and %lld closed trades written\n",
                static_cast<long long>(carteira.size()), static_cast<long long>(historico.size()));
    co_return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() != 2) {
        std::fputs("uso: lumetra_semear_carteira PASTA_DE_DADOS ARQUIVO_JSON\n", stderr);
        return kErroDeUso;
    }
    const QString pasta = argumentos[0];
    const QString caminhoArquivo = argumentos[1];

    QList<AtivoCarteira> carteira;
    QList<OperacaoHistorico> historico;
    try {
        QFile arquivo(caminhoArquivo);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro(QStringLiteral("cannot read %1: %2").arg(caminhoArquivo, arquivo.errorString()));
            return kFalha;
        }
        const QByteArray texto = arquivo.readAll();
        const nlohmann::json j = nlohmann::json::parse(texto.constBegin(), texto.constEnd());
        if (!j.is_object()) throw std::runtime_error("the top level is not an object");
        carteira = lerRegistros<AtivoCarteira>(j, CarteiraStorage::chaveCarteira);
        historico = lerRegistros<OperacaoHistorico>(j, CarteiraStorage::chaveHistorico);
    } catch (const std::exception& e) {
        erro(QStringLiteral("%1 is not a journal: %2").arg(caminhoArquivo, e.what()));
        return kFalha;
    }

    // The store's connection must close while Qt still runs, whichever way main returns.
    struct FecharServicos {
        ~FecharServicos() { lumetra::trocarPlataforma(lumetra::Plataforma{}); }
    } fecharServicos;
    lumetra::Plataforma& p = lumetra::plataforma();
    try {
        // The file name the application uses inside its data folder.
        p.armazenamento = std::make_shared<lumetra::ArmazenamentoChaveValor>(
            QDir(pasta).filePath(QStringLiteral("lumetra.sqlite")));
    } catch (const std::exception& e) {
        erro(QString::fromUtf8(e.what()));
        return kFalha;
    }
    if (p.armazenamento->contem(CarteiraStorage::chaveCarteira) ||
        p.armazenamento->contem(CarteiraStorage::chaveHistorico)) {
        std::printf("the store in %s already holds a journal; left as it is\n",
                    QDir::toNativeSeparators(pasta).toLocal8Bit().constData());
        return 0;
    }

    // Started inside the event loop: the store is local, so the work may end before any wait,
    // and exit() only ends a loop that runs.
    int codigo = kFalha;
    QTimer::singleShot(0, &app, [&] {
        QCoro::connect(semear(carteira, historico), &app, [&codigo](int resultado) {
            codigo = resultado;
            QCoreApplication::exit(0);
        });
    });
    app.exec();
    return codigo;
}
