#include "cabeca_http.h"

#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>
#include <limits>

namespace lumetra::servico {

namespace {

namespace http = boost::beast::http;
using boost::beast::error_code;
using boost::beast::string_view;
using Estado = LeituraCabeca::Estado;

QByteArray emBytes(string_view s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Beast's parser, taking only the head: what it reports goes straight into our request.
// A body never gets here: the head's fields decide the answer before any byte of it is read.
class LeitorCabeca final : public http::basic_parser<true> {
  public:
    LeitorCabeca(CabecaRequisicao& cabeca, std::uint32_t limite) : _cabeca(cabeca) {
        header_limit(limite);
        // Lengths are our rule (413), not Beast's body limit. (No limit, written as the largest
        // one: Beast 1.74 compares the length with an empty limit as if it were zero.)
        body_limit(std::numeric_limits<std::uint64_t>::max());
        eager(false);
    }

  private:
    void on_request_impl(http::verb, string_view metodo, string_view alvo, int versao,
                         error_code&) override {
        _cabeca.metodo = emBytes(metodo);
        _cabeca.alvo = emBytes(alvo);
        _cabeca.versaoMenor = versao % 10;
    }
    void on_response_impl(int, string_view, int, error_code&) override {}
    void on_field_impl(http::field, string_view nome, string_view valor, error_code&) override {
        _cabeca.campos.append({emBytes(nome), emBytes(valor)});
    }
    void on_header_impl(error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
    std::size_t on_body_impl(string_view, error_code&) override { return 0; }
    void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
    std::size_t on_chunk_body_impl(std::uint64_t, string_view, error_code&) override { return 0; }
    void on_finish_impl(error_code&) override {}

    CabecaRequisicao& _cabeca;
};

LeituraCabeca recusada(int status) {
    LeituraCabeca l;
    l.estado = Estado::Recusada;
    l.status = status;
    return l;
}

// The first place in `cabeca` where a line does not end in CRLF or a folded line starts; -1
// when there is none. A CR at the very end may still get its LF.
qsizetype quebraInvalida(QByteArrayView cabeca) {
    for (qsizetype i = 0; i < cabeca.size(); ++i) {
        const char c = cabeca[i];
        if (c == '\n' && (i == 0 || cabeca[i - 1] != '\r')) return i;
        if (c == '\r' && i + 1 < cabeca.size() && cabeca[i + 1] != '\n') return i;
        if (c == '\n' && i + 1 < cabeca.size() && (cabeca[i + 1] == ' ' || cabeca[i + 1] == '\t'))
            return i;
    }
    return -1;
}

// Whether the request line ends in a well-formed version other than 1.x ("HTTP/2.0").
bool outraVersao(QByteArrayView cabeca) {
    const qsizetype fim = cabeca.indexOf("\r\n");
    if (fim < 9) return false;
    const QByteArrayView v = cabeca.first(fim).last(9);
    return v.startsWith(" HTTP/") && v[6] >= '0' && v[6] <= '9' && v[6] != '1' && v[7] == '.' &&
           v[8] >= '0' && v[8] <= '9';
}

int statusDoErro(const error_code& ec, QByteArrayView cabeca) {
    if (ec == http::error::header_limit) return 431;
    if (ec == http::error::bad_version && outraVersao(cabeca)) return 505;
    return 400;
}

// Our rules over a head Beast read whole.
int statusDaCabeca(const CabecaRequisicao& c, const LimitesCabeca& limites) {
    if (c.campos.size() > limites.campos) return 431;
    // Origin form only: the service is no proxy.
    if (!c.alvo.startsWith('/')) return 400;
    // Fields that say one thing: two of them mean two readers could take different ones.
    for (const char* unico : {"Host", "X-API-KEY", "Content-Length"})
        if (c.vezes(unico) > 1) return 400;
    if (c.versaoMenor == 1 && c.vezes("Host") == 0) return 400;
    if (c.vezes("Transfer-Encoding") > 0) return 413;
    const QByteArray tamanho = c.campo("Content-Length");
    // Beast has checked it is a number (or the same number repeated in a list).
    if (!tamanho.isNull() && !std::all_of(tamanho.begin(), tamanho.end(), [](char d) {
            return d == '0' || d == ',' || d == ' ' || d == '\t';
        }))
        return 413;
    return 0;
}

}  // namespace

QByteArrayView semBrancos(QByteArrayView v) {
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
    return v;
}

QByteArray CabecaRequisicao::campo(QByteArrayView nome) const {
    QByteArray valor;
    for (const auto& [chave, v] : campos) {
        if (QByteArrayView(chave).compare(nome, Qt::CaseInsensitive) != 0) continue;
        if (valor.isNull())
            valor = v.isNull() ? QByteArray("") : v;
        else
            valor += ", " + v;
    }
    return valor;
}

int CabecaRequisicao::vezes(QByteArrayView nome) const {
    int n = 0;
    for (const auto& campo : campos)
        if (QByteArrayView(campo.first).compare(nome, Qt::CaseInsensitive) == 0) ++n;
    return n;
}

QByteArrayView CabecaRequisicao::caminho() const {
    const qsizetype q = alvo.indexOf('?');
    return q < 0 ? QByteArrayView(alvo) : QByteArrayView(alvo).first(q);
}

bool CabecaRequisicao::manterConexao() const {
    const QByteArray conexao = campo("Connection");
    const auto lista = [&conexao](QByteArrayView opcao) {
        return algumItem(conexao, [opcao](QByteArrayView item) {
            return item.compare(opcao, Qt::CaseInsensitive) == 0;
        });
    };
    if (lista("close")) return false;
    return versaoMenor == 1 || lista("keep-alive");
}

LeituraCabeca lerCabeca(QByteArrayView dados, const LimitesCabeca& limites) {
    // Blank lines before a request line are allowed (a client's stray CRLF after a request);
    // they count towards the limit, so a client cannot fill the buffer with them either.
    qsizetype inicio = 0;
    while (dados.sliced(inicio).startsWith("\r\n")) inicio += 2;
    if (inicio >= limites.bytes) return recusada(431);
    const QByteArrayView resto = dados.sliced(inicio);

    LeituraCabeca l;
    LeitorCabeca leitor(l.cabeca, static_cast<std::uint32_t>(limites.bytes - inicio));
    error_code ec;
    const std::size_t lidos = leitor.put(
        boost::asio::const_buffer(resto.data(), static_cast<std::size_t>(resto.size())), ec);
    // Line ends are checked over what Beast looked at: the whole head, or all that came so far.
    const QByteArrayView vista =
        leitor.is_header_done() ? resto.first(static_cast<qsizetype>(lidos)) : resto;
    if (quebraInvalida(vista) >= 0) return recusada(400);
    if (ec == http::error::need_more) {
        if (dados.size() >= limites.bytes) return recusada(431);
        // Beast can want more bytes for a request line too short for a version ("GET / a")
        // even when the head has ended: more bytes would not make it right, and the client
        // would wait for its deadline.
        if (resto.contains("\r\n\r\n")) return recusada(400);
        return {};
    }
    if (ec) return recusada(statusDoErro(ec, resto));
    if (!leitor.is_header_done()) return recusada(400);
    // Beast applies its limit to the request line and the fields apart when a head comes in one
    // piece; the limit is on the whole.
    if (inicio + static_cast<qsizetype>(lidos) > limites.bytes) return recusada(431);
    if (const int status = statusDaCabeca(l.cabeca, limites); status != 0) return recusada(status);
    l.estado = Estado::Pronta;
    l.consumidos = inicio + static_cast<qsizetype>(lidos);
    return l;
}

}  // namespace lumetra::servico
