#include "platform/cliente_http.h"

#include <qcoro/qcoronetworkreply.h>

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace lumetra {

namespace {

// What Qt may hold of a body that has not been taken yet.
constexpr qint64 kBufferLeitura = 1 << 20;

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; undefined bytes stay as Latin-1 does.
constexpr char16_t kWindows1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodificarWindows1252(const QByteArray& corpo) {
    QString texto(corpo.size(), Qt::Uninitialized);
    QChar* saida = texto.data();
    for (const char c : corpo) {
        const auto b = static_cast<unsigned char>(c);
        *saida++ = (b >= 0x80 && b <= 0x9F) ? QChar(kWindows1252Alto[b - 0x80]) : QChar(b);
    }
    return texto;
}

// Media type and charset parameter of a Content-Type value, both lower case.
std::pair<QByteArray, QByteArray> lerContentType(const QByteArray& contentType) {
    const QList<QByteArray> partes = contentType.split(';');
    const QByteArray tipo = partes.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const QByteArray parte = partes.at(i).trimmed();
        const qsizetype igual = parte.indexOf('=');
        if (igual < 0 || parte.left(igual).trimmed().toLower() != "charset") continue;
        charset = parte.mid(igual + 1).trimmed().toLower();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
            charset = charset.mid(1, charset.size() - 2);
        }
    }
    return {tipo, charset};
}

bool ehJson(const QByteArray& tipo) {
    return tipo == "application/json" || tipo == "text/json" || tipo.endsWith("+json");
}

bool ehLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress endereco(host);
    return !endereco.isNull() && endereco.isLoopback();
}

// Errors below the HTTP layer (connection, TLS, proxy, a broken answer). Qt reports 4xx/5xx as
// errors too; those are answers.
bool falhaDeTransporte(QNetworkReply::NetworkError erro) {
    return erro != QNetworkReply::NoError &&
           (erro < QNetworkReply::ContentAccessDenied || erro == QNetworkReply::ProtocolFailure ||
            erro == QNetworkReply::ProtocolUnknownError);
}

RespostaHttp falhou(RespostaHttp::Falha falha) {
    RespostaHttp r;
    r.falha = falha;
    return r;
}

// Header names in lower case. Qt joins several Set-Cookie values with a line break; the
// application expects them joined by ", ".
QList<QPair<QByteArray, QByteArray>> cabecalhosDe(const QNetworkReply& reply) {
    QList<QPair<QByteArray, QByteArray>> lista;
    for (const auto& [nome, valor] : reply.rawHeaderPairs()) {
        const QByteArray minusculo = nome.toLower();
        lista.append({minusculo, minusculo == "set-cookie" ? valor.split('\n').join(", ") : valor});
    }
    return lista;
}

}  // namespace

QByteArray RespostaHttp::cabecalho(const QByteArray& nome) const {
    for (const auto& [n, v] : cabecalhos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    }
    return {};
}

QString decodificarCorpo(const QByteArray& corpo, const QByteArray& contentType) {
    const auto [tipo, charset] = lerContentType(contentType);
    if (charset.isEmpty()) {
        return ehJson(tipo) ? QString::fromUtf8(corpo) : QString::fromLatin1(corpo);
    }
    if (charset == "utf-8" || charset == "utf8") return QString::fromUtf8(corpo);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "latin-1" ||
        charset == "iso8859-1" || charset == "us-ascii" || charset == "ascii") {
        return QString::fromLatin1(corpo);
    }
    if (charset == "windows-1252" || charset == "cp1252") return decodificarWindows1252(corpo);
    QStringDecoder decodificador(charset.constData());
    if (decodificador.isValid()) return decodificador.decode(corpo);
    // An unknown charset is read as if none had been declared.
    return ehJson(tipo) ? QString::fromUtf8(corpo) : QString::fromLatin1(corpo);
}

ClienteHttp::ClienteHttp(QNetworkAccessManager* gerenciador)
    : _gerenciador(gerenciador ? gerenciador : new QNetworkAccessManager),
      _proprio(gerenciador == nullptr) {
    // Cookies are handled by the callers, header by header.
    _gerenciador->setCookieJar(nullptr);
}

ClienteHttp::~ClienteHttp() {
    if (_proprio) _gerenciador->deleteLater();
}

QCoro::Task<RespostaHttp> ClienteHttp::get(RequisicaoHttp requisicao) {
    // Counted from here to the end of the request, whichever way it ends.
    struct Contagem {
        int* n;
        explicit Contagem(int* contador) : n(contador) {
            if (n) ++*n;
        }
        ~Contagem() {
            if (n) --*n;
        }
        Contagem(const Contagem&) = delete;
        Contagem& operator=(const Contagem&) = delete;
    };
    const Contagem contagem(requisicao.segundoPlano ? nullptr : &_emPrimeiroPlano);
    // Tolerant: the characters of share symbols (`^`) are sent as they stand or percent-encoded.
    const QUrl url(requisicao.url, QUrl::TolerantMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        qWarning("HTTP request refused: invalid address for host \"%s\"", qPrintable(url.host()));
        co_return falhou(RespostaHttp::Falha::Recusada);
    }
    if (requisicao.levaSegredo && esquema != QLatin1String("https") && !ehLoopback(url.host())) {
        // Only the host is named: the secret and the header values never reach a log.
        qWarning(
            "HTTP request refused: a request with a secret goes only over https, not to \"%s\"",
            qPrintable(url.host()));
        co_return falhou(RespostaHttp::Falha::Recusada);
    }

    QNetworkRequest pedido(url);
    // Redirects are not followed: the caller sees the 3xx answer itself, with its Set-Cookie,
    // and a secret header never travels to another address.
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
    pedido.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    pedido.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    pedido.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [nome, valor] : requisicao.cabecalhos) {
        // A null value would remove the header; an empty one must still go out.
        pedido.setRawHeader(nome, valor.isNull() ? QByteArray("") : valor);
    }

    std::unique_ptr<QNetworkReply, QScopedPointerDeleteLater> reply(_gerenciador->get(pedido));
    QNetworkReply* alvo = reply.get();
    // Qt reads the network on a thread of its own; unbounded, its buffer could take in tens of
    // megabytes before the bound below is checked on this thread.
    alvo->setReadBufferSize(kBufferLeitura);
    auto interrompida = std::make_shared<RespostaHttp::Falha>(RespostaHttp::Falha::Nenhuma);
    auto interromper = [alvo, interrompida](RespostaHttp::Falha motivo) {
        if (alvo->isFinished() || *interrompida != RespostaHttp::Falha::Nenhuma) return;
        *interrompida = motivo;
        alvo->abort();
    };
    if (requisicao.tempoLimiteMs > 0) {
        QTimer::singleShot(requisicao.tempoLimiteMs, alvo,
                           [interromper] { interromper(RespostaHttp::Falha::TempoEsgotado); });
    }

    // The body is taken as it arrives, so that an oversized one is dropped without being held
    // whole: a declared length above the bound ends the request before any of it is read.
    auto corpo = std::make_shared<QByteArray>();
    const qint64 limite = requisicao.tamanhoMaximo;
    QObject::connect(alvo, &QNetworkReply::metaDataChanged, alvo, [alvo, limite, interromper] {
        const QVariant comprimento = alvo->header(QNetworkRequest::ContentLengthHeader);
        if (comprimento.isValid() && comprimento.toLongLong() > limite) {
            interromper(RespostaHttp::Falha::Excessiva);
        }
    });
    QObject::connect(alvo, &QNetworkReply::readyRead, alvo,
                     [alvo, limite, corpo, interrompida, interromper] {
                         if (*interrompida != RespostaHttp::Falha::Nenhuma) return;
                         if (corpo->size() + alvo->bytesAvailable() > limite) {
                             interromper(RespostaHttp::Falha::Excessiva);
                             return;
                         }
                         corpo->append(alvo->readAll());
                     });

    co_await alvo;

    if (*interrompida != RespostaHttp::Falha::Nenhuma) co_return falhou(*interrompida);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || falhaDeTransporte(reply->error()))
        co_return falhou(RespostaHttp::Falha::Conexao);
    if (corpo->size() + reply->bytesAvailable() > limite)
        co_return falhou(RespostaHttp::Falha::Excessiva);

    // Any HTTP status is an answer; Qt's error for a 4xx/5xx is not a connection failure.
    RespostaHttp resposta;
    resposta.status = status.toInt();
    resposta.cabecalhos = cabecalhosDe(*reply);
    corpo->append(reply->readAll());
    resposta.corpoBruto = std::move(*corpo);
    resposta.corpo = decodificarCorpo(resposta.corpoBruto, reply->rawHeader("Content-Type"));
    co_return resposta;
}

}  // namespace lumetra
