#include "importacao/planilha_zip.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>

#include "importacao/planilha.h"

namespace lumetra::planilha::detalhe {

namespace {

// The archive's bytes as the file minizip reads through its callbacks: no temporary file.
struct Memoria {
    const char* dados = nullptr;
    qint64 tamanho = 0;
    qint64 posicao = 0;
};

voidpf ZCALLBACK abrirMemoria(voidpf opaco, const void*, int modo) {
    // Read only: the archive is never written.
    if ((modo & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    static_cast<Memoria*>(opaco)->posicao = 0;
    return opaco;
}

uLong ZCALLBACK lerMemoria(voidpf, voidpf fluxo, void* destino, uLong tamanho) {
    auto* m = static_cast<Memoria*>(fluxo);
    const qint64 n = std::min<qint64>(qint64(tamanho), m->tamanho - m->posicao);
    if (n <= 0) return 0;
    std::memcpy(destino, m->dados + m->posicao, size_t(n));
    m->posicao += n;
    return uLong(n);
}

uLong ZCALLBACK escreverMemoria(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK posicaoMemoria(voidpf, voidpf fluxo) {
    return ZPOS64_T(static_cast<Memoria*>(fluxo)->posicao);
}

long ZCALLBACK irMemoria(voidpf, voidpf fluxo, ZPOS64_T deslocamento, int origem) {
    auto* m = static_cast<Memoria*>(fluxo);
    qint64 base = 0;
    switch (origem) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = m->posicao;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = m->tamanho;
            break;
        default:
            return -1;
    }
    // Offsets come from the archive's headers: anything outside the bytes is refused.
    if (deslocamento > ZPOS64_T(m->tamanho)) return -1;
    const qint64 alvo = base + qint64(deslocamento);
    if (alvo > m->tamanho) return -1;
    m->posicao = alvo;
    return 0;
}

int ZCALLBACK fecharMemoria(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK erroMemoria(voidpf, voidpf) {
    return 0;
}

QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

}  // namespace

Falha danificado(const QString& detalhe) {
    return {QStringLiteral("O arquivo está danificado: %1.").arg(detalhe)};
}

QString mensagemGrandeDemais() {
    return QStringLiteral("O arquivo é grande demais para um extrato (mais de %1 MB).")
        .arg(megabytes(kTamanhoMaximo));
}

struct Zip::Estado {
    Memoria memoria;
    unzFile arquivo = nullptr;
    qint64 maximo = 0;
    qint64 descompactados = 0;
    // The open part: its name, the size its header claims, the bytes inflated so far.
    QString parte;
    bool aberta = false;
    qint64 declarado = 0;
    qint64 lidos = 0;

    ~Estado() {
        if (aberta) unzCloseCurrentFile(arquivo);
        if (arquivo) unzClose(arquivo);
    }

    Falha alemDoLimite() const {
        return {QStringLiteral("A planilha descompactada passaria de %1 MB, mais do que um "
                               "extrato pode ter; o arquivo não foi lido.")
                    .arg(megabytes(maximo))};
    }
    Falha naoDescompacta() const {
        return danificado(QStringLiteral("a parte %1 da planilha não se descompacta").arg(parte));
    }
};

Zip::Zip(std::unique_ptr<Estado> estado) : _e(std::move(estado)) {}
Zip::~Zip() = default;

std::unique_ptr<Zip> Zip::abrir(const QByteArray& bytes, qint64 maximoDescompactado) {
    auto e = std::make_unique<Estado>();
    e->memoria = {bytes.constData(), bytes.size(), 0};
    e->maximo = maximoDescompactado;
    zlib_filefunc64_def funcoes{};
    funcoes.zopen64_file = abrirMemoria;
    funcoes.zread_file = lerMemoria;
    funcoes.zwrite_file = escreverMemoria;
    funcoes.ztell64_file = posicaoMemoria;
    funcoes.zseek64_file = irMemoria;
    funcoes.zclose_file = fecharMemoria;
    funcoes.zerror_file = erroMemoria;
    funcoes.opaque = &e->memoria;
    // The name is not used by the callbacks; minizip only passes it on.
    e->arquivo = unzOpen2_64("planilha.xlsx", &funcoes);
    if (!e->arquivo) return nullptr;
    // The end record was found; the list of parts it points to must read too (minizip would
    // otherwise answer every search "not found").
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(e->arquivo, &global) != UNZ_OK ||
        (global.number_entry > 0 && unzGoToFirstFile(e->arquivo) != UNZ_OK))
        throw danificado(QStringLiteral("a lista das partes da planilha não se lê"));
    return std::unique_ptr<Zip>(new Zip(std::move(e)));
}

bool Zip::existe(const QString& nome) {
    Q_ASSERT(!_e->aberta);
    // 2: names compared without case.
    const int r = unzLocateFile(_e->arquivo, nome.toUtf8().constData(), 2);
    if (r != UNZ_OK && r != UNZ_END_OF_LIST_OF_FILE)
        throw danificado(QStringLiteral("a lista das partes da planilha não se lê"));
    return r == UNZ_OK;
}

void Zip::abrirParte(const QString& nome) {
    fecharParte();
    _e->parte = nome;
    if (!existe(nome)) throw danificado(QStringLiteral("falta a parte %1 da planilha").arg(nome));
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(_e->arquivo, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw _e->naoDescompacta();
    if (info.flag & 1u) {
        throw Falha{
            QStringLiteral("A planilha está protegida por senha: abra-a no Excel, tire "
                           "a senha e salve-a de novo como .xlsx.")};
    }
    // Stored or deflated: what every spreadsheet program writes. minizip would hand other
    // methods' bytes over raw.
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        throw Falha{QStringLiteral("A planilha foi compactada com um método que este programa "
                                   "não lê (%1): abra-a no Excel e salve-a de novo como .xlsx.")
                        .arg(info.compression_method)};
    }
    if (info.uncompressed_size > ZPOS64_T(_e->maximo - _e->descompactados))
        throw _e->alemDoLimite();
    if (unzOpenCurrentFile(_e->arquivo) != UNZ_OK) throw _e->naoDescompacta();
    _e->aberta = true;
    _e->declarado = qint64(info.uncompressed_size);
    _e->lidos = 0;
}

QByteArray Zip::ler(qint64 maximo) {
    if (!_e->aberta) return {};
    // minizip never inflates past the size the header claims; the count below is the bound
    // kept here, not left to the header.
    const qint64 restante = _e->maximo - _e->descompactados;
    QByteArray pedaco(int(std::clamp<qint64>(std::min(maximo, restante + 1), 1, 1 << 20)),
                      Qt::Uninitialized);
    const int n = unzReadCurrentFile(_e->arquivo, pedaco.data(), unsigned(pedaco.size()));
    if (n < 0) throw _e->naoDescompacta();
    _e->descompactados += n;
    _e->lidos += n;
    if (_e->descompactados > _e->maximo) throw _e->alemDoLimite();
    if (n == 0) {
        // The end: the size the header claims, and the checksum (minizip checks it only when
        // the whole claimed size was inflated).
        _e->aberta = false;
        const int fim = unzCloseCurrentFile(_e->arquivo);
        if (fim != UNZ_OK || _e->lidos != _e->declarado) throw _e->naoDescompacta();
        return {};
    }
    pedaco.truncate(n);
    return pedaco;
}

void Zip::fecharParte() {
    if (!_e->aberta) return;
    _e->aberta = false;
    unzCloseCurrentFile(_e->arquivo);
}

}  // namespace lumetra::planilha::detalhe
