#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "importacao/planilha.h"
#include "portfolio/decimal.h"
#include "portfolio/lancamento.h"

// B3's two extracts of the investor area, read from a sheet: "Negociação" (every trade at every
// broker) and "Movimentação" (custody movements: splits, bonus shares, fractions, income). The
// header row is found by its column names wherever it is; a sheet with another header is refused
// whole, naming what it found and what is expected. Every row is read or named as bad (its row in
// the sheet, its column, why) or counted as not imported (and why); nothing is guessed or dropped
// in silence. Pure: what the rows mean for the journal is worked out later (previa_b3).
namespace lumetra::extrato_b3 {

enum class Tipo { Negociacao, Movimentacao };

inline const QStringList kColunasNegociacao{QStringLiteral("Data do Negócio"),
                                            QStringLiteral("Tipo de Movimentação"),
                                            QStringLiteral("Mercado"),
                                            QStringLiteral("Prazo/Vencimento"),
                                            QStringLiteral("Instituição"),
                                            QStringLiteral("Código de Negociação"),
                                            QStringLiteral("Quantidade"),
                                            QStringLiteral("Preço"),
                                            QStringLiteral("Valor")};
inline const QStringList kColunasMovimentacao{
    QStringLiteral("Entrada/Saída"),  QStringLiteral("Data"),
    QStringLiteral("Movimentação"),   QStringLiteral("Produto"),
    QStringLiteral("Instituição"),    QStringLiteral("Quantidade"),
    QStringLiteral("Preço unitário"), QStringLiteral("Valor da Operação")};

// One bad row: its number in the sheet (or line of a CSV), the column (empty for the row as a
// whole) and why.
struct Problema {
    int linha = 0;
    QString coluna;
    QString motivo;
    // "linha 7, coluna Preço: «12,3,4» não é um número".
    QString texto() const;
    bool operator==(const Problema&) const = default;
};

// Rows read but not brought in, for one reason ("Opção de Compra: mercado não importado").
struct NaoImportado {
    QString motivo;
    QList<int> linhas;
    bool operator==(const NaoImportado&) const = default;
};

// One trade of the Negociação extract, in the journal's terms.
struct Negocio {
    int linha = 0;
    QDate data;
    TipoLancamento tipo = TipoLancamento::Compra;  // Compra or Venda
    QString ticker;                                // PETR4.SA (the odd-lot code is the share)
    QString corretora;
    Decimal quantidade;
    Decimal preco;
};

// The custody movements that the journal takes.
enum class Evento {
    Desdobro,      // shares credited by a split
    Grupamento,    // the holding after a reverse split
    Bonificacao,   // bonus shares credited (the file has no cost)
    Fracao,        // a fraction taken out of custody for its auction
    LeilaoFracao,  // the auction's proceeds: the fraction's sale
    Rendimento,    // dividends, interest on capital, other income of the ticker
};

struct Movimento {
    int linha = 0;
    Evento evento = Evento::Desdobro;
    // The movement as B3 names it ("Juros Sobre Capital Próprio").
    QString nome;
    QDate data;
    QString ticker;
    QString corretora;
    std::optional<Decimal> quantidade;
    std::optional<Decimal> precoUnitario;
    std::optional<Decimal> valor;
};

struct Extrato {
    Tipo tipo = Tipo::Negociacao;
    // The file as a whole cannot be taken (unreadable, another layout): nothing of it is used.
    QString erro;
    int linhaCabecalho = 0;
    QList<Negocio> negocios;
    QList<Movimento> movimentos;
    QList<Problema> problemas;
    QList<NaoImportado> naoImportados;
    // The earliest date of a row read (a trade, a movement, or one not imported).
    std::optional<QDate> primeiraData;

    bool ok() const { return erro.isEmpty(); }
};

// "Negociação" or "Movimentação".
QString nomeTipo(Tipo tipo);

// Reads a sheet as of `hoje` (a row dated after it is bad).
Extrato ler(const planilha::Tabela& tabela, const QDate& hoje);
// The file read (planilha::lerArquivo) then the sheet.
Extrato lerArquivo(const QString& caminho, const QDate& hoje);

}  // namespace lumetra::extrato_b3
