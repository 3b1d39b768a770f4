#include "ui/registro_fontes.h"

#include <QFontDatabase>
#include <QResource>
#include <QThread>
#include <mutex>

namespace lumetra::fontes {

namespace {

// A font stored uncompressed among the program's resources is registered from its mapped bytes:
// the font engine reads them in place, where registering by file name copies the whole file into
// memory once for the font list and once more for every face opened.
int registrarFonte(const QString& caminho) {
    const QResource recurso(caminho);
    if (recurso.isValid() && recurso.compressionAlgorithm() == QResource::NoCompression) {
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(recurso.data()), recurso.size()));
    }
    return QFontDatabase::addApplicationFont(caminho);
}

}  // namespace

void registrar() {
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (const char* arquivo :
             {":/fonts/Roboto-Regular.ttf", ":/fonts/Roboto-Medium.ttf", ":/fonts/Roboto-Bold.ttf",
              ":/fonts/Roboto-Black.ttf", ":/fonts/MaterialIcons-Regular.ttf"}) {
            if (registrarFonte(QString::fromLatin1(arquivo)) < 0) {
                qWarning("Fonte %s não pôde ser carregada; usando a fonte do sistema.", arquivo);
            }
        }
    });
}

namespace {
class ThreadRegistro : public QThread {
  protected:
    void run() override { registrar(); }
};
}  // namespace

RegistroEmParalelo::RegistroEmParalelo() : _thread(std::make_unique<ThreadRegistro>()) {
    _thread->start();
}

RegistroEmParalelo::~RegistroEmParalelo() {
    _thread->wait();
}

}  // namespace lumetra::fontes
