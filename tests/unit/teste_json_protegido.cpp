// The guarded JSON entry: nesting is refused before the parser builds anything, so a deep body
// followed by another key (which made the ordered parser copy the deep value recursively and
// overflow the stack) reads as "not JSON" instead of ending the process.

#include <QtTest>
#include <string>

#include "platform/json_protegido.h"

namespace {

std::string profundo(int niveis, const std::string& abre = "[", const std::string& fecha = "]") {
    std::string texto;
    for (int i = 0; i < niveis; ++i) texto += abre;
    for (int i = 0; i < niveis; ++i) texto += fecha;
    return texto;
}

std::string comIrmao(const std::string& valor) {
    return R"({"a":)" + valor + R"(,"b":1})";
}

}  // namespace

class TesteJsonProtegido : public QObject {
    Q_OBJECT

  private slots:
    void leituraLimitada_data();
    void leituraLimitada();
};

void TesteJsonProtegido::leituraLimitada_data() {
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<bool>("aceito");

    const auto linha = [](const char* nome, const std::string& texto, bool aceito) {
        QTest::newRow(nome) << QByteArray::fromStdString(texto) << aceito;
    };
    // The body that crashed every reader: 90,000 levels, then one more key.
    linha("90000 níveis com irmão", comIrmao(profundo(90000)), false);
    linha("90000 níveis sem irmão", profundo(90000), false);
    linha("objetos aninhados com irmão", comIrmao(profundo(20000, R"({"x":)", "}")), false);
    // The limit counts the levels the parser opens, and only those.
    linha("512 níveis", profundo(512), true);
    linha("513 níveis", profundo(513), false);
    linha("512 níveis dentro de um objeto", comIrmao(profundo(511)), true);
    linha("513 níveis dentro de um objeto", comIrmao(profundo(512)), false);
    linha("colchetes dentro de texto", R"(["[[[[[[[[[[)" + std::string(2000, '[') + R"("])", true);
    linha("aspas escapadas não abrem texto", R"(["\"", ")" + std::string(1000, '{') + R"(", "\\"])",
          true);
    std::string largo = "[";
    for (int i = 0; i < 20000; ++i) largo += i ? ",[1]" : "[1]";
    linha("largo e raso", largo + "]", true);
    // Not JSON reads as nothing, as before.
    linha("vazio", "", false);
    linha("lixo depois", R"({"a":1} x)", false);
    linha("cortado", R"({"a":[1,2)", false);
}

void TesteJsonProtegido::leituraLimitada() {
    QFETCH(QByteArray, texto);
    QFETCH(bool, aceito);
    const std::string_view vista(texto.constData(), size_t(texto.size()));

    QCOMPARE(lumetra::lerJson(vista).has_value(), aceito);
    QCOMPARE(lumetra::lerJsonOrdenado(vista).has_value(), aceito);
}

QTEST_APPLESS_MAIN(TesteJsonProtegido)
#include "teste_json_protegido.moc"
