// The universe files of the scan (the program's and the service's), read for both markets.
#include <QSet>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "scan/universo.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(universo)(const std::uint8_t* dados, std::size_t tamanho) {
    const QString texto = fuzz::texto(dados, tamanho);
    for (Bolsa bolsa : kBolsas) {
        const Universo u = lerUniverso(texto, bolsa);
        // New for each market, so a repeat is looked for within one market's list only.
        QSet<QString> vistos;
        for (const QString& s : u.simbolos) {
            fuzz::exigir(!s.isEmpty() && s.size() <= 24, "símbolo de 1 a 24 caracteres");
            fuzz::exigir(s == s.toUpper() && s == s.trimmed(), "símbolo em maiúsculas, sem brancos");
            fuzz::exigir(!s.contains(QLatin1Char('#')), "comentário fora do símbolo");
            // The equality works both ways: PETR4.SA must not come out for the other market, nor a
            // symbol without .SA, such as AAPL, for B3.
            fuzz::exigir(s.endsWith(QLatin1String(".SA")) == (bolsa == Bolsa::B3),
                         "símbolo do mercado do arquivo");
            fuzz::exigir(!vistos.contains(s), "símbolo uma vez só");
            vistos.insert(s);
        }
    }
    return 0;
}
