#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "portfolio/ativo_carteira.h"

// The rules behind the add-position dialog, apart from its widgets: the stop and target that
// follow the entry price, the position-size calculator and the check made before saving. All
// texts are the fields' texts as typed; numbers are read with `lerNumeroDigitado`.
namespace lumetra::nova_posicao {

// Stop 5 % below and target 10 % above the entry.
inline constexpr double kFatorStop = 0.95;
inline constexpr double kFatorAlvo = 1.1;

inline const QString kMensagemCalculadoraInvalida =
    QStringLiteral("Preencha Capital, Risco %, Entrada e Stop (< Entrada).");
inline const QString kMensagemSalvarInvalido =
    QStringLiteral("Preencha o código, preço de entrada e quantidade corretamente.");

// Texts of the price fields: two decimals, point, no grouping.
struct TextosPreco {
    QString entrada;
    QString stop;
    QString alvo;
};

// The price fields when the dialog opens with `preco`: empty unless the price is a finite number
// above zero.
TextosPreco textosIniciais(double preco);

// Stop and target texts for an edited entry text, or nullopt when the entry is missing or not
// above zero (stop and target are then left as they are). The entry text itself is not touched.
std::optional<TextosPreco> stopEAlvoParaEntrada(const QString& entrada);

// What the calculator button gives: the suggested quantity (absent when the input was refused)
// and the line shown under the button.
struct ResultadoCalculadora {
    std::optional<qint64> quantidade;
    QString mensagem;
};

// Shares such that hitting the stop costs at most `risco` percent of `capital`: the maximum risk
// over the distance from entry to stop, rounded down, at least 1. A count beyond the 64-bit range
// (only with absurd inputs) is held at its largest value.
ResultadoCalculadora calcularPosicao(const QString& capital, const QString& risco,
                                     const QString& entrada, const QString& stop);

// The texts of the dialog that saving reads.
struct CamposPosicao {
    QString codigo;
    QString entrada;
    QString quantidade;
    QString stop;
    QString alvo;
};

// The position that saving stores, or nullopt when code, entry or quantity is missing or not
// above zero (the dialog then shows `kMensagemSalvarInvalido`). The ticker is normalised; a
// missing stop or target, or one not above zero, becomes 0.95 or 1.1 × entry, unrounded. Nothing
// else is checked: a stop above the entry or a fractional quantity is the user's choice.
std::optional<AtivoCarteira> posicaoParaSalvar(const CamposPosicao& campos);

}  // namespace lumetra::nova_posicao
