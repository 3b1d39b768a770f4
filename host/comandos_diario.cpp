/*
 * Runs one journal command from the command line without a window and turns its outcome into an
 * exit code. The arguments are checked first, and only then are the Qt application, the
 * configuration and the store set up. The command itself is a coroutine started from the event
 * loop; its result ends the loop and becomes the return value. The commands reach the journal
 * through the shared platform, which must therefore be in place before the loop starts and is
 * emptied after it ends. Answers go to stdout with code 0, refusals and failures to stderr with
 * code 1.
 */
#include "comandos_diario.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "importacao/extrato_b3.h"
#include "importacao/previa_b3.h"
#include "importacao/textos_previa_b3.h"
#include "platform/armazenamento.h"
#include "platform/cliente_http.h"
#include "platform/configuracao.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/csv_lancamentos.h"
#include "portfolio/exportacao_csv.h"
#include "portfolio/importacao_lancamentos.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/razao.h"
#include "portfolio/textos_diario.h"
#include "sources/fonte_ptax.h"
#include "tax/imposto_exterior.h"
#include "tax/imposto_mensal.h"
#include "tax/relatorio_imposto.h"

namespace lumetra::host {

namespace {

enum class Comando { ExportarCsv, Backup, Restaurar, ImportarLancamentos, ImportarB3, Imposto };

// valor is the argument right after the option, and arquivos the run of arguments up to the next
// one that starts with "--". For "--importar-b3 a b", valor is a and arquivos holds a and b.
struct Pedido {
    Comando comando;
    QString valor;
    // --importar-b3 takes one file or more (the trades and the movements together).
    QStringList arquivos;
};

// Every line to one stream.
int responder(bool ok, const QStringList& linhas);

// Prints the text as UTF-8 and gives back the exit code, so a command can answer and finish in one
// co_return.
int responder(bool ok, const QString& linha) {
    std::FILE* saida = ok ? stdout : stderr;
    std::fputs(linha.toUtf8().constData(), saida);
    std::fputc('\n', saida);
    std::fflush(saida);
    return ok ? 0 : 1;
}

int responder(bool ok, const QStringList& linhas) {
    return responder(ok, linhas.join(QLatin1Char('\n')));
}

// B3's extracts as the preview sees them, with no choice made: possible duplicates stay out, a
// bonus keeps its cost to be given, an opening balance cannot be given here (its sales are bad
// lines then).
QCoro::Task<int> importarB3(QStringList caminhos) {
    // Taken once, so that the reading, the preview and the import agree on the day even if
    // midnight passes between them.
    const QDate hoje = QDate::currentDate();
    QList<previa_b3::ArquivoLido> arquivos;
    for (const QString& c : caminhos)
        arquivos.append({QFileInfo(c).fileName(), extrato_b3::lerArquivo(c, hoje)});
    const std::optional<Diario> diario = co_await CarteiraStorage::carregarDiario();
    // An unreadable journal stops the import; it is not treated as an empty one, against which no
    // line would look like a repeat.
    if (!diario) co_return responder(false, kDiarioIlegivelImportar);
    // The completed copy serves the preview only; the import further down is given the files, not
    // this journal.
    Diario completo = *diario;
    razao::completar(completo);
    const previa_b3::Previa previa = previa_b3::montar(completo, arquivos, {}, hoje);
    // Everything already there is not a failure: the same extract imported again.
    if (previa.erros.isEmpty() && previa.problemas.isEmpty() && previa.saldos.isEmpty() &&
        previa.aImportar() == 0) {
        // Nothing is written on this path. Only the count of lines already in the journal is
        // filled in, so the usual message can be used with exit code 0.
        importacao::Resultado nada;
        nada.repetidos = previa.contar(previa_b3::Situacao::NoDiario);
        co_return responder(true, QStringList{importacao::mensagemImportado(nada)} +
                                      textos_previa_b3::relatorio(previa).mid(1));
    }
    if (!previa.podeImportar()) {
        QStringList linhas{QStringLiteral("Nada foi importado.")};
        linhas << textos_previa_b3::impedimentos(previa);
        // The hint appears only when opening balances are the sole obstacle; with file errors or
        // bad lines as well, giving an average price would not be enough.
        if (previa.erros.isEmpty() && previa.problemas.isEmpty() && !previa.saldos.isEmpty())
            linhas << QStringLiteral(
                "Para informar o preço médio de um saldo inicial, importe "
                "pelo aplicativo (CARTEIRA, Diário, Importar da B3).");
        co_return responder(false, linhas);
    }
    // The import reports through this pointer, so resultado must outlive the task and is read only
    // after the co_await. The empty choices match those of the preview above.
    importacao::Resultado resultado;
    QCoro::Task<ResultadoMudanca> gravacao =
        mudancas_diario::importarB3(arquivos, {}, hoje, &resultado);
    const ResultadoMudanca r = co_await gravacao;
    // A refusal is told apart first because it has reasons to list; any other outcome that is not
    // done gets the fixed failure text.
    if (r.resultado == ResultadoAlteracao::Recusada)
        co_return responder(false, importacao::mensagemRecusa(resultado.problemas));
    if (!r.feita()) co_return responder(false, kFalhaImportar);
    QStringList linhas{importacao::mensagemImportado(resultado)};
    // The preview's report gives the details, but its first line is dropped because the import
    // message takes its place.
    linhas << textos_previa_b3::relatorio(previa).mid(1);
    co_return responder(true, linhas);
}

// The request is taken by value so that the coroutine owns it: the lambda that starts it may be
// gone by the time a suspended command resumes.
QCoro::Task<int> executarPedido(Pedido pedido) {
    switch (pedido.comando) {
        case Comando::ExportarCsv: {
            // No quotes here: the derived values use the entry and exit prices.
            const Diario diario = co_await CarteiraStorage::carregarDiarioCompleto();
            const csv::ResultadoExportacao r =
                csv::exportarCsv(pedido.valor, diario, {}, QDate::currentDate());
            co_return responder(r.ok, r.mensagem);
        }
        case Comando::Backup: {
            const std::optional<Diario> diario = co_await CarteiraStorage::carregarDiario();
            if (!diario) {
                co_return responder(false, kDiarioIlegivelBackup);
            }
            // The journal is encoded as loaded, without the razao::completar step that the tax and
            // the B3 preview apply to theirs.
            const backup::Resultado r = backup::gravarArquivo(
                pedido.valor, backup::codificar(*diario, QDateTime::currentDateTimeUtc()));
            co_return responder(
                r.ok, r.ok ? backup::mensagemBackupFeito(*diario, pedido.valor) : r.mensagem);
        }
        case Comando::Restaurar: {
            const backup::Leitura lida = backup::lerArquivo(pedido.valor);
            // The whole backup must be read into a journal before the stored one is replaced, so a
            // bad file leaves the present data as it was.
            if (!lida.diario) co_return responder(false, lida.erro);
            if (!co_await CarteiraStorage::substituirDiario(*lida.diario)) {
                co_return responder(false, kFalhaRestaurar);
            }
            co_return responder(true, backup::mensagemRestaurado(*lida.diario));
        }
        case Comando::ImportarLancamentos: {
            const QDate hoje = QDate::currentDate();
            const csv::LeituraLancamentos lida = csv::lerArquivoLancamentos(pedido.valor, hoje);
            if (!lida.ok()) co_return responder(false, importacao::mensagemRecusa(lida));
            importacao::Resultado resultado;
            QCoro::Task<ResultadoMudanca> gravacao =
                mudancas_diario::importarLancamentos(lida, hoje, &resultado);
            const ResultadoMudanca r = co_await gravacao;
            if (r.resultado == ResultadoAlteracao::Recusada)
                co_return responder(false, importacao::mensagemRecusa(resultado.problemas));
            if (!r.feita()) co_return responder(false, kFalhaImportar);
            co_return responder(true, importacao::mensagemImportado(resultado));
        }
        case Comando::ImportarB3:
            co_return co_await importarB3(pedido.arquivos);
        case Comando::Imposto: {
            std::optional<Diario> diario = co_await CarteiraStorage::carregarDiario();
            if (!diario) co_return responder(false, imposto::kDiarioIlegivel);
            // Done before the dates are gathered, so that the rates and both tax calculations rest
            // on the same completed entries.
            razao::completar(*diario);
            // The conversion needs no check here: executarComandoDiario has already refused
            // anything but a year from 1900 to 9999.
            const int ano = pedido.valor.toInt();
            // US shares need the dollar's rates: the cache, else the central bank.
            const QList<QDate> datas = imposto::datasNecessarias(diario->lancamentos, ano);
            // Stays empty when no date needs a rate, and then the network is not touched.
            ResultadoPtax cotacoes;
            if (!datas.isEmpty())
                cotacoes = co_await obterCotacoesPtax(datas, QDate::currentDate());
            imposto::ApuracaoExterior exterior = imposto::apurarExterior(
                diario->lancamentos, ano, cotacoes.tabela, diario->imposto.prejuizoExterior);
            // Missing rates do not stop the command: the error goes to the front of the warnings,
            // the JSON is still printed and the code is still 0.
            if (!cotacoes.erro.isEmpty())
                exterior.avisos.prepend(QStringLiteral("Cotações do dólar: ") + cotacoes.erro);
            const QByteArray json = imposto::jsonAno(
                imposto::apurarAno(diario->lancamentos, ano, diario->imposto), &exterior);
            // Written by size and with nothing added, so stdout holds the JSON alone and can be
            // piped to another program.
            std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
            std::fflush(stdout);
            co_return 0;
        }
    }
    co_return 1;
}

}  // namespace

// Returns nullopt when no journal option is given, before any application object is made;
// otherwise the exit code of the command or of its refusal.
std::optional<int> executarComandoDiario(const QStringList& argumentos, int& argc, char** argv) {
    static const QList<std::pair<QString, Comando>> opcoes{
        {QStringLiteral("--exportar-csv"), Comando::ExportarCsv},
        {QStringLiteral("--backup"), Comando::Backup},
        {QStringLiteral("--restaurar"), Comando::Restaurar},
        {QStringLiteral("--importar-lancamentos"), Comando::ImportarLancamentos},
        {QStringLiteral("--importar-b3"), Comando::ImportarB3},
        {QStringLiteral("--imposto"), Comando::Imposto},
    };
    std::optional<Pedido> pedido;
    for (const auto& [nome, comando] : opcoes) {
        const qsizetype i = argumentos.indexOf(nome);
        if (i < 0) continue;
        // The search goes on after a match just to catch this: "--backup a --imposto 2026" is
        // refused before either command runs.
        if (pedido) return responder(false, QStringLiteral("Use uma opção do diário por vez."));
        // An empty value is refused like a missing one; argumentosDoPrograma also gives an empty
        // text for an argument that is not valid UTF-8.
        if (i + 1 >= argumentos.size() || argumentos.at(i + 1).isEmpty())
            return responder(false, QStringLiteral("Uso: %1 <caminho>").arg(nome));
        pedido = Pedido{comando, argumentos.at(i + 1), {}};
        // Starts at the value itself, so a single file is in arquivos too.
        for (qsizetype k = i + 1;
             k < argumentos.size() && !argumentos.at(k).startsWith(QLatin1String("--")); ++k)
            pedido->arquivos << argumentos.at(k);
        if (comando == Comando::Imposto) {
            bool ok = false;
            const int ano = pedido->valor.toInt(&ok);
            // toInt gives 0 on text such as "abc", hence the ok flag; the bounds keep the year at
            // four digits, so 1899 and 10000 are refused.
            if (!ok || ano < 1900 || ano > 9999)
                return responder(false, QStringLiteral("Uso: --imposto <ano, como 2026>"));
        }
    }
    if (!pedido) return std::nullopt;

    // Must exist before applicationDirPath() is asked for and before the event loop runs. It keeps
    // a reference to argc, which is why argc is passed on by reference.
    QCoreApplication aplicacao(argc, argv);
    Plataforma p;
    p.config = Configuracao::carregar(QCoreApplication::applicationDirPath());
    try {
        // Thrown into the catch below, so a missing folder and a store that fails to open end in
        // the same message with code 1.
        if (p.config.pastaDados.isEmpty()) throw std::runtime_error("nenhuma pasta de dados");
        p.armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            QDir(p.config.pastaDados).filePath(QStringLiteral("lumetra.sqlite")));
    } catch (const std::exception& e) {
        return responder(
            false,
            QStringLiteral("Não foi possível abrir o diário: %1").arg(QString::fromUtf8(e.what())));
    }
    // Only the tax asks the network (the dollar's rates).
    if (pedido->comando == Comando::Imposto) p.http = std::make_shared<ClienteHttp>();
    // Put in place before the loop starts, since executarPedido is handed neither the store nor
    // the HTTP client.
    trocarPlataforma(std::move(p));
    // Started from the event loop, so that exit() finds it running.
    QTimer::singleShot(0, &aplicacao, [pedido = *pedido, &aplicacao] {
        // The command's code travels through exit() and comes back as the result of exec() below.
        QCoro::connect(executarPedido(pedido), &aplicacao,
                       [](int codigo) { QCoreApplication::exit(codigo); });
    });
    const int codigo = aplicacao.exec();
    trocarPlataforma(Plataforma{});  // the store's connection closes while Qt still runs
    return codigo;
}

}  // namespace lumetra::host
