// The quote-service session: the cookie chosen from the cookie page's Set-Cookie headers, the
// crumb body, and the crumb placed in the quote URL. Input: header lines "Name: value", an empty
// line, then the crumb body.
#include "alvo.h"
#include "sources/cliente_cotacoes.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(sessao)(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray entrada = fuzz::bytes(dados, tamanho);
    qsizetype fim = entrada.indexOf("\n\n");
    const QByteArray cabecalhos = fim < 0 ? entrada : entrada.left(fim);
    const QByteArray corpo = fim < 0 ? QByteArray() : entrada.mid(fim + 2);

    // Headers as the HTTP client gives them: names in lower case, Set-Cookie values joined.
    RespostaHttp pagina;
    pagina.status = 200;
    QByteArrayList cookies;
    for (const QByteArray& linha : cabecalhos.split('\n')) {
        const qsizetype doisPontos = linha.indexOf(':');
        if (doisPontos <= 0) continue;
        const QByteArray nome = linha.left(doisPontos).trimmed().toLower();
        const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
        if (nome == "set-cookie")
            cookies.append(valor);
        else
            pagina.cabecalhos.append({nome, valor});
    }
    if (!cookies.isEmpty()) pagina.cabecalhos.append({"set-cookie", cookies.join(", ")});

    const QString cookie =
        escolherCookieSessao(QString::fromLatin1(pagina.cabecalho("set-cookie")));
    fuzz::exigir(!cookie.contains(QLatin1Char(';')), "o cookie vai até o primeiro ';'");

    RespostaHttp crumb;
    crumb.status = 200;
    crumb.corpoBruto = corpo;
    crumb.corpo = decodificarCorpo(corpo, "text/plain");
    const QByteArray lido = lerCrumb(crumb);
    fuzz::exigir(lido == lido.trimmed(), "o crumb vem sem brancos nas pontas");

    // Whatever its bytes, the crumb is one query value that the service decodes back exactly.
    const QString url = requisicaoCotacao(QStringLiteral("PETR4.SA"), {cookie, lido}).url;
    const qsizetype inicio = url.indexOf(QLatin1String("&crumb="));
    fuzz::exigir(inicio >= 0, "o crumb vai no fim da consulta");
    const QString valor = url.mid(inicio + 7);
    fuzz::exigir(!valor.contains(QLatin1Char('&')) && !valor.contains(QLatin1Char('#')),
                 "o crumb não abre outro parâmetro");
    fuzz::exigir(QByteArray::fromPercentEncoding(valor.toLatin1()) == lido,
                 "o crumb chega ao serviço byte a byte");
    return 0;
}
