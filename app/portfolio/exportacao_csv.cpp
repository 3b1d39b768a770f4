/*
 * Builds the journal's CSV texts and writes them to a folder. Each table function starts with a
 * header row, then turns each record into one row: texts go through campo, numbers through
 * numeroExato or numero, and linha joins them. exportarCsv builds all the tables first, adds the
 * byte-order mark through bytesArquivo and saves the files one after another, stopping at the
 * first failure.
 */
#include "portfolio/exportacao_csv.h"

#include <QDir>
#include <QSaveFile>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/formatacao.h"
#include "portfolio/csv_lancamentos.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/textos_diario.h"
#include "portfolio/valores_posicao.h"

namespace lumetra::csv {

namespace {

const QString kSeparador = QStringLiteral(";");
const QString kFimLinha = QStringLiteral("\r\n");

// Replaces every point, so the input must have no grouping points, only a decimal one.
QString virgula(QString texto) {
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Fields must arrive already escaped: join adds separators without looking inside them.
QString linha(const QStringList& campos) {
    return campos.join(kSeparador) + kFimLinha;
}

QString cabecalho(std::initializer_list<const char*> nomes) {
    QStringList campos;
    for (const char* nome : nomes) campos << campo(QString::fromUtf8(nome));
    return linha(campos);
}

QString textoStatus(StatusPosicao status) {
    switch (status) {
        case StatusPosicao::NoAlvo:
            return QStringLiteral("ZONA DE ALVO • REALIZAR");
        case StatusPosicao::NoStop:
            return QStringLiteral("ZONA DE STOP LOSS");
        case StatusPosicao::EmAndamento:
            break;
    }
    // EmAndamento leaves the switch by break and gets its text here.
    return QStringLiteral("EM ANDAMENTO");
}

}  // namespace

bool comecaComoFormula(QStringView texto) {
    static const QString inicioFormula = QStringLiteral("=+-@\t\r");
    // Skipping the apostrophes makes '=A count as a formula too, so campo writes ''=A and the
    // added apostrophe can be told from the original one. 'abc stops at a letter and stays as it
    // is.
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u'\'') ++i;
    return i < texto.size() && inicioFormula.contains(texto[i]);
}

QString campo(const QString& texto) {
    QString t = texto;
    if (comecaComoFormula(t)) t.prepend(QLatin1Char('\''));
    // Tested after the apostrophe is added, so =A;B becomes '=A;B and is then quoted whole. The
    // isEmpty test must come before front and back, which need at least one character.
    const bool aspas = t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) ||
                       t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')) ||
                       (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()));
    if (!aspas) return t;
    // Inner quotes are doubled before the outer pair is added, otherwise the outer pair would be
    // doubled as well: a"b becomes "a""b".
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString numeroExato(double valor) {
    // Infinity and NaN have no spreadsheet number form, so they leave a blank field.
    if (!std::isfinite(valor)) return QString();
    // Shortest text that reads back as the same value, never in exponent form.
    std::array<char, 400> buf{};
    // Fixed notation writes out every zero, so the tiniest doubles need close to 330 characters;
    // the buffer has room for them.
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), valor, std::chars_format::fixed);
    if (r.ec != std::errc()) return QString();
    return virgula(QString::fromLatin1(buf.data(), r.ptr - buf.data()));
}

QString numero(double valor, int casas) {
    if (!std::isfinite(valor)) return QString();
    return virgula(formatarNumero(valor, casas));
}

QString tabelaPosicoes(const QList<AtivoCarteira>& carteira,
                       const QHash<QString, double>& cotacoes) {
    // The header order must match the ten fields of the row below, since nothing else ties a value
    // to its column.
    QString t = cabecalho({"Ticker", "Preço de entrada", "Quantidade", "Stop loss", "Alvo", "Moeda",
                           "Preço atual", "Resultado (%)", "Resultado (valor)", "Status"});
    for (const AtivoCarteira& a : carteira) {
        const ValoresPosicao v = calcularPosicao(a, cotacoes);
        // Numbers bypass campo on purpose of form: a loss such as -12,50 begins with a minus and
        // would otherwise get an apostrophe and become text.
        t += linha({campo(a.ticker()), numeroExato(a.precoEntrada()), numeroExato(a.quantidade()),
                    numeroExato(a.stopLoss()), numeroExato(a.alvo()), campo(v.moeda),
                    numero(v.atual, 2), numero(v.resultadoPct, 2), numero(v.resultadoValor, 2),
                    campo(textoStatus(v.status))});
    }
    return t;
}

QString tabelaOperacoes(const QList<OperacaoHistorico>& historico,
                        const QHash<QString, double>& cotacoes) {
    QString t = cabecalho({"Ticker", "Preço de entrada", "Preço de saída", "Quantidade", "Motivo",
                           "Disciplina", "Data de encerramento", "Moeda", "Realizado (%)",
                           "Realizado (valor)", "Preço hoje", "Se tivesse mantido (%)",
                           "Se tivesse mantido (valor)"});
    for (const OperacaoHistorico& o : historico) {
        const ValoresOperacao v = calcularOperacao(o, cotacoes);
        // Without a known price today "se tivesse mantido" would only repeat the exit.
        const bool comPreco = cotacoes.contains(o.ticker());
        // The last three fields are blanked, not dropped, so each row keeps the header's thirteen
        // columns.
        t += linha({campo(o.ticker()), numeroExato(o.precoEntrada()), numeroExato(o.precoSaida()),
                    numeroExato(o.quantidade()), campo(o.motivo()), campo(o.disciplina()),
                    campo(o.dataEncerramento()), campo(v.moeda), numero(v.realizadoPct, 2),
                    numero(v.realizadoValor, 2), comPreco ? numero(v.precoHoje, 2) : QString(),
                    comPreco ? numero(v.mantidoPct, 2) : QString(),
                    comPreco ? numero(v.mantidoValor, 2) : QString()});
    }
    return t;
}

QByteArray bytesArquivo(const QString& tabela) {
    return QByteArrayLiteral("\xEF\xBB\xBF") + tabela.toUtf8();
}

// Year, month, day order makes the names sort by date.
QString nomeArquivoPosicoes(const QDate& dia) {
    return QStringLiteral("lumetra_posicoes_%1.csv")
        .arg(dia.toString(QStringLiteral("yyyy-MM-dd")));
}

QString nomeArquivoOperacoes(const QDate& dia) {
    return QStringLiteral("lumetra_operacoes_%1.csv")
        .arg(dia.toString(QStringLiteral("yyyy-MM-dd")));
}

ResultadoExportacao exportarCsv(const QString& pasta, const Diario& diario,
                                const QHash<QString, double>& cotacoes, const QDate& dia) {
    ResultadoExportacao r;
    const QDir dir(pasta);
    // An empty path needs its own test because QDir takes it as the current directory, which would
    // pass exists().
    if (pasta.isEmpty() || !dir.exists()) {
        r.mensagem = QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta));
        return r;
    }
    const std::array<std::pair<QString, QString>, 3> arquivos{{
        {dir.filePath(nomeArquivoPosicoes(dia)), tabelaPosicoes(diario.carteira, cotacoes)},
        {dir.filePath(nomeArquivoOperacoes(dia)), tabelaOperacoes(diario.historico, cotacoes)},
        {dir.filePath(nomeArquivoLancamentos(dia)), tabelaLancamentos(diario.lancamentos)},
    }};
    for (const auto& [caminho, tabela] : arquivos) {
        QSaveFile f(caminho);
        const QByteArray bytes = bytesArquivo(tabela);
        // QSaveFile writes to a temporary file and replaces the target only on commit. A short
        // write counts as failure, and leaving without commit discards the temporary file, so an
        // older export of that name survives.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            r.mensagem = QStringLiteral("Não foi possível gravar %1: %2")
                             .arg(QDir::toNativeSeparators(caminho), f.errorString());
            // Files committed in earlier rounds stay on disk and remain listed in arquivos, while
            // ok is still false.
            return r;
        }
        r.arquivos << caminho;
    }
    r.ok = true;
    r.mensagem =
        QStringLiteral("Exportação concluída: %1 (%2) em três arquivos em %3.")
            .arg(contagemDiario(diario.carteira.size(), diario.historico.size()),
                 contagemLancamentos(diario.lancamentos.size()), QDir::toNativeSeparators(pasta));
    return r;
}

}  // namespace lumetra::csv
