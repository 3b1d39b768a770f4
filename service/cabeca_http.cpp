#include "cabeca_http.h"

namespace lumetra::servico {

namespace {

using Estado = LeituraCabeca::Estado;

// Characters of a token (method, field name).
bool caractereToken(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

bool token(QByteArrayView texto) {
    if (texto.isEmpty()) return false;
    for (char c : texto)
        if (!caractereToken(c)) return false;
    return true;
}

// Visible characters, blanks and tabs (and bytes above 127, which some clients send in values).
bool valorValido(QByteArrayView texto) {
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t') return false;
        if (u == 0x7f) return false;
    }
    return true;
}

LeituraCabeca recusada(int status) {
    LeituraCabeca l;
    l.estado = Estado::Recusada;
    l.status = status;
    return l;
}

// The request line: METHOD SP target SP HTTP/1.x.
bool lerLinhaPedido(QByteArrayView linha, CabecaRequisicao& c, int& status) {
    status = 400;
    const qsizetype a = linha.indexOf(' ');
    if (a <= 0) return false;
    const qsizetype b = linha.indexOf(' ', a + 1);
    if (b <= a + 1 || linha.indexOf(' ', b + 1) >= 0) return false;
    const QByteArrayView metodo = linha.first(a);
    const QByteArrayView alvo = linha.sliced(a + 1, b - a - 1);
    const QByteArrayView versao = linha.sliced(b + 1);
    if (!token(metodo) || !alvo.startsWith('/')) return false;
    for (char c : alvo)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    if (versao.size() != 8 || !versao.startsWith("HTTP/") || versao[6] != '.' || versao[5] < '0' ||
        versao[5] > '9' || versao[7] < '0' || versao[7] > '9')
        return false;
    if (versao[5] != '1') {
        status = 505;
        return false;
    }
    c.metodo = metodo.toByteArray();
    c.alvo = alvo.toByteArray();
    c.versaoMenor = versao[7] - '0';
    return true;
}

}  // namespace

QByteArrayView semBrancos(QByteArrayView v) {
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
    return v;
}

QByteArray CabecaRequisicao::campo(QByteArrayView nome) const {
    for (const auto& [chave, valor] : campos)
        if (QByteArrayView(chave).compare(nome, Qt::CaseInsensitive) == 0) return valor;
    return {};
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
    return versaoMenor == 0 ? lista("keep-alive") : !lista("close");
}

LeituraCabeca lerCabeca(QByteArrayView dados, const LimitesCabeca& limites) {
    // Blank lines before a request line are allowed (a client's stray CRLF after a request).
    qsizetype inicio = 0;
    while (dados.sliced(inicio).startsWith("\r\n")) inicio += 2;

    const qsizetype fim = dados.indexOf("\r\n\r\n", inicio);
    // Blank lines count: a client cannot fill the buffer with them either.
    if (fim < 0) return dados.size() >= limites.bytes ? recusada(431) : LeituraCabeca{};
    if (fim + 4 > limites.bytes) return recusada(431);

    LeituraCabeca l;
    CabecaRequisicao& c = l.cabeca;
    const QByteArrayView cabeca = dados.sliced(inicio, fim + 2 - inicio);  // lines with CRLF
    qsizetype pos = 0;
    bool primeira = true;
    while (pos < cabeca.size()) {
        const qsizetype quebra = cabeca.indexOf("\r\n", pos);
        const QByteArrayView linha = cabeca.sliced(pos, quebra - pos);
        pos = quebra + 2;
        if (linha.contains('\r') || linha.contains('\n')) return recusada(400);
        if (primeira) {
            int status = 400;
            if (!lerLinhaPedido(linha, c, status)) return recusada(status);
            primeira = false;
            continue;
        }
        if (c.campos.size() >= limites.campos) return recusada(431);
        const qsizetype doisPontos = linha.indexOf(':');
        // A folded line starts with a blank, and a blank before the colon is not allowed: both
        // have served to smuggle fields past proxies.
        if (doisPontos <= 0 || !token(linha.first(doisPontos))) return recusada(400);
        const QByteArrayView nome = linha.first(doisPontos);
        const QByteArrayView valor = semBrancos(linha.sliced(doisPontos + 1));
        if (!valorValido(valor)) return recusada(400);

        if (nome.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) return recusada(413);
        if (nome.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            if (valor.isEmpty()) return recusada(400);
            bool zero = true;
            for (char d : valor) {
                if (d < '0' || d > '9') return recusada(400);
                zero = zero && d == '0';
            }
            if (!zero) return recusada(413);
        }
        c.campos.append({nome.toByteArray(), valor.toByteArray()});
    }
    l.estado = Estado::Pronta;
    l.consumidos = fim + 4;
    return l;
}

}  // namespace lumetra::servico
