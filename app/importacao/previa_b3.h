#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "importacao/extrato_b3.h"
#include "portfolio/diario.h"
#include "portfolio/importacao_lancamentos.h"
#include "portfolio/lancamento.h"

// What B3's extracts bring to the journal, worked out before anything is written: the ledger lines
// to add, the ones already there, the possible duplicates of trades typed by hand, the bad rows,
// what is not imported, and the opening balances that sales of more than is held call for. Pure:
// a function of the journal, the files and the person's choices, worked out again at each choice
// and once more inside the write.
namespace lumetra::previa_b3 {

struct ArquivoLido {
    QString nome;  // the file's name, for the messages
    extrato_b3::Extrato extrato;
};

// Where a line of the preview comes from: a row of a file, or (linha 0) an opening balance.
struct Origem {
    QString arquivo;
    int linha = 0;
    QString chave() const { return arquivo + QLatin1Char(':') + QString::number(linha); }
    bool operator==(const Origem&) const = default;
};

enum class Situacao {
    Nova,               // to be added
    NoDiario,           // already in the journal: same date, ticker, side, quantity, price, broker
    PossivelDuplicata,  // same date, ticker, side and quantity as a journal line, but not the rest
};

struct LinhaPrevia {
    Lancamento lancamento;  // no id or position yet
    Origem origem;
    Situacao situacao = Situacao::Nova;
    // A possible duplicate's journal line, to compare with; and whether the person ticked it in.
    std::optional<Lancamento> parecida;
    bool marcada = false;
    // Imported: new, or a possible duplicate ticked in.
    bool importada() const {
        return situacao == Situacao::Nova || (situacao == Situacao::PossivelDuplicata && marcada);
    }
};

struct Problema {
    QString arquivo;
    extrato_b3::Problema problema;
    // "negociacao.xlsx, linha 7, coluna Preço: «12,3,4» não é um número".
    QString texto() const;
};

struct NaoImportado {
    QString arquivo;
    extrato_b3::NaoImportado linhas;
    // "negociacao.xlsx: Opção de Compra: mercado não importado (…) — 3 linhas (8, 9, 12)".
    QString texto() const;
};

// Sales of more than was held: usually shares bought before the extract's first date. The opening
// balance that covers them, on that date, at an average cost the person gives.
struct SaldoInicial {
    QString ticker;
    QDate data;
    Decimal quantidade;
    std::optional<Decimal> precoMedio;  // from the choices; the file has none
    QList<Origem> vendas;               // the sales that need it
};

// The person's choices in the preview.
struct Escolhas {
    QSet<QString> duplicatasMarcadas;           // Origem::chave() of possible duplicates ticked
    QHash<QString, Decimal> precoSaldoInicial;  // ticker → average cost of its opening balance
    QHash<QString, Decimal> custoBonificacao;   // Origem::chave() of a bonus → cost per share
};

struct Previa {
    // A file refused whole ("negociacao.xlsx: A planilha não é um extrato da B3…").
    QStringList erros;
    // In the files' order (an opening balance first).
    QList<LinhaPrevia> linhas;
    QList<Problema> problemas;
    QList<NaoImportado> naoImportados;
    QList<SaldoInicial> saldos;
    // The earliest date in the files.
    std::optional<QDate> primeiraData;

    qsizetype contar(Situacao s) const;
    qsizetype aImportar() const;
    // Bonus lines to be imported without a cost ("custo a informar").
    qsizetype bonificacoesSemCusto() const;
    // Nothing refused, no bad row, every opening balance with its cost.
    bool podeImportar() const;
    // Why not, for a person (one sentence); empty when it can.
    QString impedimento() const;
    // The lines to write, in the order they go into the ledger, and their origins.
    QList<Lancamento> lancamentos() const;
    QList<Origem> origens() const;
};

// The preview against a journal made whole (razao::completar), as of `hoje`. With `ensaiar`, the
// lines are also put into a copy of the journal, so that what its rules refuse shows as bad lines
// before the write.
Previa montar(const Diario& diario, const QList<ArquivoLido>& arquivos, const Escolhas& escolhas,
              const QDate& hoje, bool ensaiar = true);

// The write: the preview worked out again on `diario` (the journal as stored at that moment) and,
// when it can be imported, its lines put in (importacao::importar). The result's problems are the
// preview's reasons when it cannot.
importacao::Resultado importar(Diario& diario, const QList<ArquivoLido>& arquivos,
                               const Escolhas& escolhas, const QDate& hoje);

// "Saldo inicial (extrato da B3)": the note on an opening balance's line.
inline const QString kNotaSaldoInicial = QStringLiteral("Saldo inicial (extrato da B3)");

}  // namespace lumetra::previa_b3
