// lumetra_varredura — the scan service: computes the day's signal lists of the B3 and NASDAQ
// universes with the application's signal engine and serves them at /api_app/api_sinais.php.
//
//   lumetra_varredura [--config ARQUIVO] [--sem-tls]   serve, scanning at start and daily
//   lumetra_varredura --uma-vez [--config ARQUIVO]     scan once, print the answer, exit
//
// Standard output: the address it listens on, as its first line (port 0 in the settings picks
// a free one); with --uma-vez, the answer JSON. Standard error: progress and summaries.
// Exit codes: 0 fine, 1 a scan of --uma-vez was dropped or the service could not start, 2 bad
// settings or arguments.

#include <sys/resource.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <algorithm>
#include <cstdio>

#include "configuracao_servico.h"
#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "registro.h"
#include "servico.h"
#include "servidor_sinais.h"

using namespace lumetra::servico;

namespace {

constexpr int kFalha = 1;
constexpr int kErroDeUso = 2;

void escreverSaida(const QByteArray& texto) {
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
    std::fflush(stdout);
}

QHostAddress lerEndereco(const QString& texto) {
    if (texto.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(texto);
}

QByteArray lerArquivo(const QString& caminho, QString& erro) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("não foi possível ler %1: %2").arg(caminho, arquivo.errorString());
        return {};
    }
    return arquivo.readAll();
}

// TLS from the certificate and private key files (PEM). Empty text when it is set up.
QString prepararTls(ServidorSinais& servidor, const ConfiguracaoServico& config) {
    QString erro;
    const QByteArray certificadoPem = lerArquivo(config.certificadoTls, erro);
    if (!erro.isEmpty()) return erro;
    const QByteArray chavePem = lerArquivo(config.chavePrivadaTls, erro);
    if (!erro.isEmpty()) return erro;
    const QSslCertificate certificado(certificadoPem, QSsl::Pem);
    if (certificado.isNull())
        return QStringLiteral("%1 não é um certificado PEM").arg(config.certificadoTls);
    QSslKey chave;
    for (QSsl::KeyAlgorithm algoritmo : {QSsl::Rsa, QSsl::Ec}) {
        chave = QSslKey(chavePem, algoritmo, QSsl::Pem);
        if (!chave.isNull()) break;
    }
    if (chave.isNull())
        return QStringLiteral("%1 não é uma chave privada PEM (RSA ou EC) sem senha")
            .arg(config.chavePrivadaTls);
    servidor.sslSetup(certificado, chave);
    return {};
}

// Every connection holds a file descriptor, and an accept that finds none left stalls the
// listening socket: the soft limit is raised toward the hard one, and the connection cap kept
// below what is available (with room for the database, the log and the quote requests).
int conexoesPossiveis(int desejadas) {
    constexpr rlim_t kReserva = 64;
    rlimit limite{};
    if (getrlimit(RLIMIT_NOFILE, &limite) != 0) return desejadas;
    const rlim_t necessario = rlim_t(desejadas) + kReserva;
    if (limite.rlim_cur < necessario) {
        limite.rlim_cur =
            limite.rlim_max == RLIM_INFINITY ? necessario : std::min(necessario, limite.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limite);
        getrlimit(RLIMIT_NOFILE, &limite);
    }
    if (limite.rlim_cur >= necessario) return desejadas;
    return int(std::max<rlim_t>(limite.rlim_cur, kReserva + 1) - kReserva);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's own event dispatcher rather than GLib's main loop: each answer is a turn of the
    // serving thread's loop, and Qt's turns faster (some 12 % more answers a second under wrk).
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetra_varredura"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serviço de varredura de sinais da B3 e da NASDAQ."));
    parser.addHelpOption();
    const QCommandLineOption umaVez(
        QStringLiteral("uma-vez"),
        QStringLiteral("Varre uma vez, escreve a resposta JSON na saída e termina."));
    const QCommandLineOption semTls(
        QStringLiteral("sem-tls"),
        QStringLiteral("Permite escutar fora do loopback sem TLS (a chave passa às claras)."));
    const QCommandLineOption arquivoConfig(QStringLiteral("config"),
                                           QStringLiteral("Arquivo INI de configuração."),
                                           QStringLiteral("ARQUIVO"));
    parser.addOptions({umaVez, semTls, arquivoConfig});
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        registrar(parser.errorText().isEmpty() ? parser.helpText() : parser.errorText());
        return kErroDeUso;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        escreverSaida(parser.helpText().toUtf8());
        return 0;
    }

    const QString pastaPrograma = QCoreApplication::applicationDirPath();
    QStringList arquivos = {QDir(pastaPrograma).filePath(QLatin1String(kArquivoIniServico))};
    if (parser.isSet(arquivoConfig)) {
        const QString escolhido = parser.value(arquivoConfig);
        if (!QFile::exists(escolhido)) {
            registrar(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(escolhido));
            return kErroDeUso;
        }
        arquivos.append(escolhido);
    }
    ConfiguracaoServico config = ConfiguracaoServico::carregar(
        pastaPrograma, arquivos, QProcessEnvironment::systemEnvironment());
    for (const QString& erro : config.erros) registrar(QStringLiteral("Configuração: ") + erro);
    if (!config.erros.isEmpty()) return kErroDeUso;
    if (const int possiveis = conexoesPossiveis(config.conexoesMax);
        possiveis < config.conexoesMax) {
        registrar(QStringLiteral("Limite de arquivos abertos: no máximo %1 conexões (pedidas %2)")
                      .arg(possiveis)
                      .arg(config.conexoesMax));
        config.conexoesMax = possiveis;
    }

    lumetra::Plataforma& p = lumetra::plataforma();
    p.config = config.cotacoes;
    p.http = std::make_shared<lumetra::ClienteHttp>();

    std::unique_ptr<Servico> servico;
    try {
        servico = std::make_unique<Servico>(config);
    } catch (const std::exception& e) {
        registrar(QString::fromUtf8(e.what()));
        return kFalha;
    }

    if (parser.isSet(umaVez)) {
        QCoro::connect(servico->varrerUmaVez(), &app, [&servico](bool completa) {
            escreverSaida(servico->resposta() + '\n');
            QCoreApplication::exit(completa ? 0 : kFalha);
        });
        return app.exec();
    }

    if (config.chave.isEmpty()) {
        registrar(
            QStringLiteral("Configure a chave de acesso ([servidor] chave ou "
                           "LUMETRA_VARREDURA_CHAVE)."));
        return kErroDeUso;
    }
    const QHostAddress endereco = lerEndereco(config.endereco);
    if (endereco.isNull()) {
        registrar(QStringLiteral("Endereço inválido: %1").arg(config.endereco));
        return kErroDeUso;
    }
    const bool tls = !config.certificadoTls.isEmpty() || !config.chavePrivadaTls.isEmpty();
    ServidorSinais* servidor = servico->servidor();
    if (tls) {
        if (config.certificadoTls.isEmpty() || config.chavePrivadaTls.isEmpty()) {
            registrar(
                QStringLiteral("TLS precisa do certificado e da chave privada "
                               "([servidor] certificado e chave_privada)."));
            return kErroDeUso;
        }
        if (const QString erro = prepararTls(*servidor, config); !erro.isEmpty()) {
            registrar(QStringLiteral("TLS: ") + erro);
            return kErroDeUso;
        }
    } else if (!endereco.isLoopback()) {
        if (!parser.isSet(semTls)) {
            registrar(QStringLiteral("Escutar em %1 exige TLS ([servidor] certificado e "
                                     "chave_privada) ou a opção --sem-tls.")
                          .arg(config.endereco));
            return kErroDeUso;
        }
        registrar(QStringLiteral("AVISO: servindo sem TLS em %1; a chave de acesso e as "
                                 "respostas passam às claras pela rede.")
                      .arg(config.endereco));
    }

    const quint16 porta = servidor->listen(endereco, quint16(config.porta));
    if (porta == 0) {
        registrar(QStringLiteral("Não foi possível escutar em %1 porta %2.")
                      .arg(config.endereco)
                      .arg(config.porta));
        return kFalha;
    }
    const QString host = endereco.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(endereco.toString())
                             : endereco.toString();
    escreverSaida(QStringLiteral("%1://%2:%3\n")
                      .arg(tls ? QStringLiteral("https") : QStringLiteral("http"), host)
                      .arg(porta)
                      .toUtf8());
    servico->iniciar();
    const int codigo = app.exec();
    servico.reset();
    return codigo;
}
