/*
 * Turns the texts typed in the add-position fields into numbers, and those numbers into price
 * texts, a suggested quantity or a position to store. Nothing is kept between calls: each function
 * reads its own texts again, so what is saved depends on the fields and not on an earlier
 * calculation. Input that cannot be used comes back as an empty optional or empty texts, which the
 * caller has to test.
 */
#include "portfolio/nova_posicao.h"

#include <cmath>
#include <limits>

#include "platform/formatacao.h"
#include "platform/ticker.h"

namespace lumetra::nova_posicao {

namespace {

bool positivo(const std::optional<double>& v) {
    return v && *v > 0;
}

}  // namespace

TextosPreco textosIniciais(double preco) {
    if (!std::isfinite(preco) || preco <= 0) return {};
    return {formatarNumero(preco, 2), formatarNumero(kFatorStop * preco, 2),
            formatarNumero(kFatorAlvo * preco, 2)};
}

std::optional<TextosPreco> stopEAlvoParaEntrada(const QString& entrada) {
    const auto valor = lerNumeroDigitado(entrada);
    if (!positivo(valor)) return std::nullopt;
    return TextosPreco{entrada, formatarNumero(kFatorStop * *valor, 2),
                       formatarNumero(kFatorAlvo * *valor, 2)};
}

ResultadoCalculadora calcularPosicao(const QString& capital, const QString& risco,
                                     const QString& entrada, const QString& stop) {
    const auto c = lerNumeroDigitado(capital);
    const auto r = lerNumeroDigitado(risco);
    const auto e = lerNumeroDigitado(entrada);
    const auto s = lerNumeroDigitado(stop);
    // Requiring the entry to be strictly above the stop keeps the divisor below positive.
    if (!c || !r || !e || !s || *e <= *s || *c <= 0 || *r <= 0) {
        return {std::nullopt, kMensagemCalculadoraInvalida};
    }
    // With capital 10000, risk 1, entry 20 and stop 18, the maximum risk is 100, the distance is 2
    // and the suggestion is 50 shares.
    const double riscoMaximo = *c * (*r / 100.0);
    const double acoes = std::floor(riscoMaximo / (*e - *s));
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double kLimite = 9223372036854775808.0;
    // The limit is tested before the cast because converting a double outside the range of qint64
    // is undefined behaviour.
    qint64 quantidade =
        acoes >= kLimite ? std::numeric_limits<qint64>::max() : static_cast<qint64>(acoes);
    if (quantidade < 1) quantidade = 1;
    return {quantidade, QStringLiteral("Risco máx: %1 • Sugerido: %2 ações.")
                            .arg(formatarNumero(riscoMaximo, 2), QString::number(quantidade))};
}

std::optional<AtivoCarteira> posicaoParaSalvar(const CamposPosicao& campos) {
    const QString ticker = normalizarTickerGlobal(campos.codigo);
    const auto entrada = lerNumeroDigitado(campos.entrada);
    const auto quantidade = lerNumeroDigitado(campos.quantidade);
    if (ticker.isEmpty() || !positivo(entrada) || !positivo(quantidade)) return std::nullopt;
    const auto stop = lerNumeroDigitado(campos.stop);
    const auto alvo = lerNumeroDigitado(campos.alvo);
    return AtivoCarteira(ticker, *entrada, *quantidade,
                         positivo(stop) ? *stop : kFatorStop * *entrada,
                         positivo(alvo) ? *alvo : kFatorAlvo * *entrada);
}

}  // namespace lumetra::nova_posicao
