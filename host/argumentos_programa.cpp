/*
 * Builds the list of argument texts, from the process itself on Windows and from argv elsewhere.
 */
#include "argumentos_programa.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include "win32/argumentos.h"
#endif

namespace lumetra::host {

#ifdef Q_OS_WIN

QStringList argumentosDoPrograma(int, const char* const*) {
    QStringList argumentos;
    for (const std::string& texto : win32::argumentosDoProcesso()) {
        argumentos << QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    }
    return argumentos;
}

#else

QStringList argumentosDoPrograma(int argc, const char* const* argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) {
        // A new stateless decoder for each argument, so hasError() speaks of this text alone and a
        // sequence cut short at its end also counts as an error.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8(QByteArrayView(argv[i]));
        argumentos << (utf8.hasError() ? QString() : texto);
    }
    return argumentos;
}

#endif

}  // namespace lumetra::host
