// The scan service's request path, from the raw bytes a client sends to the answer chosen: heads
// read one after another as a connection reads them (Beast's parser and our rules), then the
// route, the key, the fields and the refusals.
#include <QDateTime>
#include <algorithm>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "atendimento.h"
#include "cabeca_http.h"
#include "resposta_publicada.h"

using namespace lumetra;
using namespace lumetra::servico;

namespace {

constexpr char kChave[] = "c0ffee0123456789abcdef0123456789";
constexpr qint64 kAgoraS = 1796126400;

// A head we send: a status line, CRLF line ends only, one blank line at its end.
void conferirCabecalho(const Atendimento& a) {
    const QByteArray& c = a.cabecalho;
    fuzz::exigir(c.startsWith("HTTP/1.1 " + QByteArray::number(a.status) + ' '), "linha de status");
    // The first blank line must also be the last four bytes, so a header value that smuggles in
    // CRLF CRLF and ends the head early fails here.
    fuzz::exigir(c.endsWith("\r\n\r\n") && c.indexOf("\r\n\r\n") == c.size() - 4,
                 "um fim de cabeça");
    for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i] == '\n') fuzz::exigir(i > 0 && c[i - 1] == '\r', "linhas em CRLF");
    // Two lengths would let a client misjudge where the body ends; none at all is accepted, as a
    // 304 may leave it out.
    fuzz::exigir(c.count("Content-Length: ") <= 1, "um Content-Length");
}

}  // namespace

LUMETRA_ALVO_FUZZ(requisicao_http)(const std::uint8_t* dados, std::size_t tamanho) {
    // Built once for all inputs, with its times tied to kAgoraS and not to the real clock, so the
    // same bytes give the same answer on each run.
    static const auto resposta = RespostaPublicada::criar(
        "{\"b3\":[],\"nasdaq\":[]}", QDateTime::fromSecsSinceEpoch(kAgoraS - 60, Qt::UTC),
        kAgoraS + 1200);
    static const QByteArray data = dataHttp(kAgoraS);
    // Small limits, so that inputs reach them.
    const LimitesCabeca limites{512, 8};
    const QByteArray entrada = fuzz::bytes(dados, tamanho);
    QByteArrayView resto(entrada);
    // Each pass takes one head off the front, as requests follow each other on a kept connection,
    // until the bytes run out or a head is incomplete or refused.
    while (!resto.isEmpty()) {
        // What a connection holds: at most one head's worth.
        const QByteArrayView buffer = resto.first(std::min(resto.size(), limites.bytes));
        const LeituraCabeca l = lerCabeca(buffer, limites);
        if (l.estado == LeituraCabeca::Estado::Incompleta) {
            // With 512 bytes held there is no room for more, so asking to wait would stall the
            // connection for good.
            fuzz::exigir(buffer.size() < limites.bytes, "um buffer cheio não espera mais");
            // A leading CRLF is excepted: a buffer of only CRLF CRLF has the end mark but no
            // request line before it.
            fuzz::exigir(!buffer.contains("\r\n\r\n") || buffer.startsWith("\r\n"),
                         "uma cabeça completa é lida");
            break;
        }
        if (l.estado == LeituraCabeca::Estado::Recusada) {
            fuzz::exigir(l.status == 400 || l.status == 413 || l.status == 431 || l.status == 505,
                         "status de recusa");
            const Atendimento a = recusar(l.status, data);
            conferirCabecalho(a);
            fuzz::exigir(a.fechar, "uma recusa fecha a conexão");
            break;
        }
        // A count above zero makes the loop advance and end; one beyond the buffer would put
        // first() and sliced() out of range.
        fuzz::exigir(l.consumidos > 0 && l.consumidos <= buffer.size(), "bytes consumidos");
        fuzz::exigir(buffer.first(l.consumidos).endsWith("\r\n\r\n"),
                     "a cabeça acaba em CRLF CRLF");
        const CabecaRequisicao& c = l.cabeca;
        fuzz::exigir(!c.metodo.isEmpty() && c.alvo.startsWith('/'), "método e caminho");
        fuzz::exigir(c.versaoMenor == 0 || c.versaoMenor == 1, "HTTP/1.x");
        fuzz::exigir(c.campos.size() <= limites.campos, "campos no limite");
        fuzz::exigir(c.vezes("Host") <= 1 && c.vezes("X-API-KEY") <= 1, "campos únicos");
        // HTTP/1.0 may omit Host, while HTTP/1.1 must name it exactly once.
        fuzz::exigir(c.versaoMenor == 0 || c.vezes("Host") == 1, "Host em HTTP/1.1");
        // The next head starts right after this one's blank line, so an accepted chunked body
        // would be read as a request.
        fuzz::exigir(c.vezes("Transfer-Encoding") == 0, "sem corpo");

        const Atendimento a = atender(c, resposta.get(), kChave, kAgoraS, data, {});
        conferirCabecalho(a);
        fuzz::exigir(a.fechar == !c.manterConexao(), "fecha quando o cliente pede");
        const bool certa = c.campo("X-API-KEY") == kChave;
        const bool noCaminho = c.caminho() == QByteArrayView(kCaminhoSinais);
        if (a.status == 200 || a.status == 304)
            fuzz::exigir(certa && noCaminho && (c.metodo == "GET" || c.metodo == "HEAD"),
                         "a resposta só com a chave, no caminho");
        // Both refusals are accepted, so this does not fix whether the method or the key is judged
        // first.
        if (chaveErrada(c, kChave))
            fuzz::exigir(a.status == 401 || a.status == 405, "chave errada");
        // HEAD may still announce the length of the body it leaves out, so only the empty body is
        // checked there.
        if (c.metodo == "HEAD")
            fuzz::exigir(a.corpo.isEmpty(), "HEAD sem corpo");
        else if (a.status != 304)
            fuzz::exigir(a.cabecalho.contains(
                             "Content-Length: " + QByteArray::number(a.corpo.size()) + "\r\n"),
                         "Content-Length do corpo");
        // Made for each accepted head, whatever its key, so that this refusal's head passes the
        // same format checks.
        conferirCabecalho(muitasTentativas(c, 30, data));
        resto = resto.sliced(l.consumidos);
    }
    return 0;
}
