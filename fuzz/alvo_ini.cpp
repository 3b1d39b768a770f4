// The INI reader of the configuration, on a lumetra.ini beside the program.
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "platform/configuracao.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(ini)(const std::uint8_t* dados, std::size_t tamanho) {
    // Static, so one folder serves all inputs of the process and only the file's content changes
    // between them.
    static QTemporaryDir pasta;
    {
        // The inner block destroys the QFile, which flushes and closes it, before carregar reads
        // the folder.
        QFile arquivo(QDir(pasta.path()).filePath(QStringLiteral("lumetra.ini")));
        fuzz::exigir(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate), "ini gravado");
        arquivo.write(fuzz::bytes(dados, tamanho));
    }
    // The empty environment keeps the machine's own variables out, so the outcome does not depend
    // on where the target runs.
    const Configuracao c = Configuracao::carregar(pasta.path(), QString(), QProcessEnvironment());
    for (const QString* endereco : {&c.varreduraUrl, &c.cotacaoPrimarioUrl, &c.cotacaoSecundarioUrl,
                                    &c.cookieUrl, &c.whatsappUrl, &c.paginaProdutoUrl}) {
        fuzz::exigir(!endereco->endsWith(QLatin1Char('/')), "endereço sem barra final");
        fuzz::exigir(*endereco == endereco->trimmed(), "endereço sem brancos nas pontas");
    }
    return 0;
}
