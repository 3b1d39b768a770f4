/*
 * Turns the journal into the bytes of a backup file and back, and moves such bytes to and from
 * disk. Going out, codificar builds one JSON object and gravarArquivo writes the bytes it is
 * given; coming in, lerArquivo checks the size, reads the file and hands it to ler, which holds
 * the format rules. Problems found in the data come back as ready sentences in the result. A
 * journal is handed out only after the last check has passed, so callers test `diario` before
 * using it.
 */
#include "portfolio/backup_diario.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/json_protegido.h"
#include "portfolio/campos_json.h"
#include "portfolio/json_compacto.h"
#include "portfolio/razao.h"
#include "portfolio/textos_diario.h"

namespace lumetra::backup {

namespace {

using Json = nlohmann::ordered_json;

const QString kIlegivel = QStringLiteral(
    "O arquivo não é um backup do Lumetra Invest válido: está incompleto ou não é JSON.");

// Takes a clause without capital or full stop, because the sentence around it supplies the colon
// before and the point after.
QString forma(const QString& motivo) {
    return QStringLiteral("O arquivo não é um backup do Lumetra Invest válido: %1.").arg(motivo);
}

// All or nothing: the full list, or nullopt with `erro` filled in. An empty array is a valid list,
// but a missing key is an error, so a file that lacks a list is not restored as if that list were
// empty.
template <typename Registro>
std::optional<QList<Registro>> lerRegistros(const Json& obj, const char* chave,
                                            const QString& nomeLista, QString& erro) {
    const auto it = obj.find(chave);
    if (it == obj.end() || !it->is_array()) {
        erro = forma(QStringLiteral("falta a lista de %1").arg(nomeLista));
        return std::nullopt;
    }
    QList<Registro> itens;
    itens.reserve(static_cast<qsizetype>(it->size()));
    for (const Json& elemento : *it) {
        try {
            itens.append(Registro::fromJson(elemento));
        } catch (const campos_json::RegistroIlegivel& e) {
            // Records are appended in order, so the size so far plus one is the position counted
            // from 1: with two records read, the failing one is number 3. Passing both texts in
            // one arg call fills them in a single pass, so a %1 inside the exception text stays as
            // it is.
            erro =
                QStringLiteral("O registro %1 da lista de %2 é inválido (%3). Nada foi alterado.")
                    .arg(itens.size() + 1)
                    .arg(nomeLista, QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    }
    return itens;
}

}  // namespace

QByteArray codificar(const Diario& diario, const QDateTime& feitoEm) {
    Json carteira = Json::array();
    for (const AtivoCarteira& a : diario.carteira) carteira.push_back(a.toJson());
    Json historico = Json::array();
    for (const OperacaoHistorico& o : diario.historico) historico.push_back(o.toJson());
    Json favoritos = Json::array();
    for (const QString& f : diario.favoritos) favoritos.push_back(f.toStdString());
    Json lancamentos = Json::array();
    for (const Lancamento& l : diario.lancamentos) lancamentos.push_back(l.toJson());
    Json j = Json::object();
    j["formato"] = kFormato.toStdString();
    j["versao"] = kVersao;
    // Made UTC so the text does not depend on the machine's time zone: 09:00 at UTC-3 is written
    // as 12:00:00Z. ISODate keeps whole seconds, so fractions are lost.
    j["data"] = feitoEm.toUTC().toString(Qt::ISODate).toStdString();
    j["carteira"] = std::move(carteira);
    j["historico"] = std::move(historico);
    j["favoritos"] = std::move(favoritos);
    j["lancamentos"] = std::move(lancamentos);
    // Only when set, so a journal without them writes the same file as before.
    if (!diario.imposto.vazio()) j["imposto"] = diario.imposto.toJson();
    return QByteArray::fromStdString(jsonCompacto(j)) + '\n';
}

Leitura ler(const QByteArray& bytes) {
    Leitura r;
    const std::optional<Json> j = lerJsonOrdenado(std::string_view(bytes.data(), bytes.size()));
    if (!j || !j->is_object()) {
        r.erro = kIlegivel;
        return r;
    }
    // The name and the version come before the lists, since they decide how the rest is read.
    const auto formato = j->find("formato");
    if (formato == j->end() || !formato->is_string() ||
        QString::fromStdString(formato->get<std::string>()) != kFormato) {
        r.erro = forma(QStringLiteral("o formato não é \"%1\"").arg(kFormato));
        return r;
    }
    const auto versao = j->find("versao");
    // Must be a JSON integer of at least 1: a text, the real 2.0 and 0 are all turned down here,
    // while 3 goes on to the newer version message below.
    if (versao == j->end() || !versao->is_number_integer() || versao->get<long long>() < 1) {
        r.erro = forma(QStringLiteral("a versão não pôde ser lida"));
        return r;
    }
    const long long numeroVersao = versao->get<long long>();
    if (numeroVersao > kVersao) {
        r.erro = QStringLiteral(
                     "Este backup foi feito por uma versão mais nova do Lumetra Invest (formato "
                     "%1; esta versão lê até o %2). Atualize o aplicativo para restaurá-lo. Nada "
                     "foi alterado.")
                     .arg(versao->get<long long>())
                     .arg(kVersao);
        return r;
    }
    const auto data = j->find("data");
    // A missing date, one that is not a text and one that does not parse all leave feitoEm
    // invalid, so the single check below covers the three.
    if (data != j->end() && data->is_string())
        r.feitoEm =
            QDateTime::fromString(QString::fromStdString(data->get<std::string>()), Qt::ISODate);
    if (!r.feitoEm.isValid()) {
        r.erro = forma(QStringLiteral("a data do backup não pôde ser lida"));
        return r;
    }

    Diario d;
    auto carteira = lerRegistros<AtivoCarteira>(*j, "carteira", QStringLiteral("posições"), r.erro);
    if (!carteira) return r;
    auto historico =
        lerRegistros<OperacaoHistorico>(*j, "historico", QStringLiteral("operações"), r.erro);
    if (!historico) return r;
    const auto favoritos = j->find("favoritos");
    if (favoritos == j->end() || !favoritos->is_array()) {
        r.erro = forma(QStringLiteral("falta a lista de favoritos"));
        return r;
    }
    for (const Json& f : *favoritos) {
        if (!f.is_string()) {
            r.erro = forma(QStringLiteral("um favorito não é um texto"));
            return r;
        }
        d.favoritos.append(QString::fromStdString(f.get<std::string>()));
    }
    // In a version 1 file the two keys read here are ignored even if present; from version 2 on
    // the ledger list is required.
    if (numeroVersao >= 2) {
        auto lancamentos =
            lerRegistros<Lancamento>(*j, "lancamentos", QStringLiteral("lançamentos"), r.erro);
        if (!lancamentos) return r;
        d.lancamentos = std::move(*lancamentos);
        // The tax settings came later within this version: absent means none set.
        if (const auto imposto = j->find("imposto"); imposto != j->end() && !imposto->is_null()) {
            try {
                d.imposto = AjustesImposto::fromJson(*imposto);
            } catch (const campos_json::RegistroIlegivel& e) {
                r.erro = forma(QStringLiteral("os ajustes do imposto não puderam ser lidos (%1)")
                                   .arg(QString::fromUtf8(e.what())));
                return r;
            }
        }
    }
    d.carteira = std::move(*carteira);
    d.historico = std::move(*historico);
    // Written before the ledger: its positions and trades get the fills they stand for now, so
    // that what is restored is whole and a later backup carries it.
    if (numeroVersao == 1) razao::completar(d);
    // Moved in only here, so no early return above can hand over a half-filled journal.
    r.diario = std::move(d);
    return r;
}

Resultado gravarArquivo(const QString& caminho, const QByteArray& bytes) {
    QSaveFile f(caminho);
    // The order matters: the bytes go to a temporary file and commit puts it in place of the
    // target. A failed open or a short write skips commit, and the temporary file is discarded
    // when `f` goes out of scope, leaving an existing backup as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        return {false, QStringLiteral("Não foi possível gravar o backup em %1: %2")
                           .arg(QDir::toNativeSeparators(caminho), f.errorString())};
    }
    return {true, QString()};
}

Leitura lerArquivo(const QString& caminho) {
    Leitura r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = QStringLiteral("Não foi possível abrir %1: %2")
                     .arg(QDir::toNativeSeparators(caminho), f.errorString());
        return r;
    }
    // Checked before readAll, which loads the whole file into memory. A file of exactly the limit,
    // 268435456 bytes, is still read.
    if (f.size() > kTamanhoMaximo) {
        r.erro = forma(QStringLiteral("o arquivo é grande demais"));
        return r;
    }
    return ler(f.readAll());
}

// The count is made from positions and closed trades; favourites and ledger lines are not in it.
QString mensagemBackupFeito(const Diario& diario, const QString& caminho) {
    return QStringLiteral("Backup salvo: %1 em %2.")
        .arg(contagemDiario(diario.carteira.size(), diario.historico.size()),
             QDir::toNativeSeparators(caminho));
}

QString mensagemRestaurado(const Diario& diario) {
    return QStringLiteral("Backup restaurado: %1. O diário anterior foi guardado à parte.")
        .arg(contagemDiario(diario.carteira.size(), diario.historico.size()));
}

}  // namespace lumetra::backup
