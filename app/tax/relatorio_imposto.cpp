/*
 * Turns a worked-out year into JSON text for scripts and a semicolon table for spreadsheets. Both
 * writers take a month's amounts from one ordered list, so the JSON keys and the CSV columns share
 * their names and order. The JSON is joined by hand because the library would hold fractional
 * amounts as doubles; here they go in as two-decimal text. Only the strings pass through the
 * library, for quoting and escaping, so the commas and brackets between items have to be kept
 * right here.
 */
#include "tax/relatorio_imposto.h"

#include <nlohmann/json.hpp>

#include "portfolio/exportacao_csv.h"

namespace lumetra::imposto {

namespace {

// The month's amounts in the order the JSON and the CSV write them.
QList<std::pair<const char*, Montante>> valores(const MesImposto& m) {
    // The CSV header and its rows both come from this list, so they stay aligned when a pair is
    // added. A pair put in the middle shifts the later columns, which matters to a reader that
    // goes by position.
    return {{"vendasAcoes", m.vendasAcoes},
            {"isento", m.isento},
            {"resultadoComum", m.resultadoComum},
            {"resultadoDayTrade", m.resultadoDayTrade},
            {"resultadoFii", m.resultadoFii},
            {"prejuizoComum", m.prejuizoComum},
            {"prejuizoDayTrade", m.prejuizoDayTrade},
            {"prejuizoFii", m.prejuizoFii},
            {"impostoComum", m.impostoComum},
            {"impostoDayTrade", m.impostoDayTrade},
            {"impostoFii", m.impostoFii},
            {"irrf", m.irrf},
            {"irrfCompensar", m.irrfCompensar},
            {"devido", m.devido},
            {"acumulado", m.acumulado}};
}

std::string textoJson(const QString& s) {
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default one
    // would throw. The false keeps accented letters as they are instead of turning them into
    // escapes.
    return nlohmann::json(s.toStdString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

QString virgula(Montante m) {
    return m.textoFixo(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

QByteArray jsonAno(const ApuracaoAnual& ano, const ApuracaoExterior* exterior) {
    const auto dinheiro = [](Montante m) { return m.textoFixo(2).toStdString(); };
    std::string s = "{\"ano\": " + std::to_string(ano.ano) + ", \"meses\": [";
    for (qsizetype i = 0; i < ano.meses.size(); ++i) {
        const MesImposto& m = ano.meses.at(i);
        s += i == 0 ? "\n  {" : ",\n  {";
        s += "\"mes\": " + textoJson(textoMes(m.ano, m.mes));
        for (const auto& [nome, valor] : valores(m))
            s += std::string(", \"") + nome + "\": " + valor.textoFixo(2).toStdString();
        // Written for months without a DARF too, as null, so each month's object has the same
        // keys.
        s += ", \"darf\": ";
        if (m.darf) {
            s += "{\"codigo\": " + textoJson(kCodigoDarf) +
                 ", \"periodo\": " + textoJson(m.darf->periodo.toString(Qt::ISODate)) +
                 ", \"vencimento\": " + textoJson(m.darf->vencimento.toString(Qt::ISODate)) +
                 ", \"valor\": " + m.darf->valor.textoFixo(2).toStdString() + "}";
        } else {
            s += "null";
        }
        s += "}";
    }
    s += "\n], \"avisos\": [";
    // The foreign warnings go after the monthly ones, in the same list.
    const QStringList avisos = exterior ? ano.avisos + exterior->avisos : ano.avisos;
    for (qsizetype i = 0; i < avisos.size(); ++i)
        s += (i == 0 ? "\n  " : ",\n  ") + textoJson(avisos.at(i));
    // Each entry brings its own line break, so an empty list closes at once as [].
    s += avisos.isEmpty() ? "]" : "\n]";
    if (exterior) {
        const ApuracaoExterior& e = *exterior;
        s += ",\n\"exterior\": {\"ganhos\": " + dinheiro(e.ganhos) +
             ", \"dividendos\": " + dinheiro(e.dividendos) +
             ", \"impostoPagoExterior\": " + dinheiro(e.impostoPagoExterior) +
             ", \"prejuizoAnterior\": " + dinheiro(e.prejuizoAnterior) +
             ", \"base\": " + dinheiro(e.base) + ", \"imposto\": " + dinheiro(e.imposto) +
             ", \"credito\": " + dinheiro(e.credito) + ", \"devido\": " + dinheiro(e.devido) +
             ", \"prejuizoCompensar\": " + dinheiro(e.prejuizoCompensar) + ", \"ativos\": [";
        for (qsizetype i = 0; i < e.ativos.size(); ++i) {
            const AtivoExterior& a = e.ativos.at(i);
            s += (i == 0 ? "\n  {\"ticker\": " : ",\n  {\"ticker\": ") + textoJson(a.ticker) +
                 ", \"resultado\": " + dinheiro(a.resultado) +
                 ", \"dividendos\": " + dinheiro(a.dividendos) + "}";
        }
        // Closes the list and the "exterior" object together, which leaves "regraCambio" beside
        // "exterior" and not inside it.
        s += e.ativos.isEmpty() ? "]}" : "\n]}";
        s += ",\n\"regraCambio\": " + textoJson(kRegraCambio);
    }
    s += "}\n";
    return QByteArray::fromStdString(s);
}

QString tabelaCsv(const ApuracaoAnual& ano) {
    QStringList cab{QStringLiteral("mes")};
    // first() needs a non-empty list; a year without months gets a header with just the month and
    // DARF columns.
    if (!ano.meses.isEmpty())
        for (const auto& [nome, valor] : valores(ano.meses.first())) cab << QString::fromLatin1(nome);
    cab << QStringLiteral("darfCodigo") << QStringLiteral("darfPeriodo")
        << QStringLiteral("darfVencimento") << QStringLiteral("darfValor");
    QString t = cab.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const MesImposto& m : ano.meses) {
        // Month 3 of 2026 gives 03/2026, while the JSON takes its month text from textoMes.
        QStringList linha{csv::campo(QStringLiteral("%1/%2").arg(m.mes, 2, 10, QLatin1Char('0')).arg(m.ano))};
        for (const auto& [nome, valor] : valores(m)) linha << virgula(valor);
        // A month without a DARF still adds four empty cells, so each row has the header's 20
        // columns: the month, 15 amounts and 4 for the DARF.
        if (m.darf)
            linha << kCodigoDarf << m.darf->periodo.toString(QStringLiteral("dd/MM/yyyy"))
                  << m.darf->vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                  << virgula(m.darf->valor);
        else
            linha << QString() << QString() << QString() << QString();
        t += linha.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return t;
}

QString nomeArquivoCsv(int ano) {
    return QStringLiteral("lumetra-imposto-%1.csv").arg(ano);
}

QString textoReais(Montante valor) {
    // Keeps the decimal point, unlike the CSV cells, which go through virgula.
    return QStringLiteral("R$ ") + valor.textoFixo(2);
}

}  // namespace lumetra::imposto
