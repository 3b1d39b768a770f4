// Configuration: names of keys and variables, defaults, precedence of the sources.

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/configuracao.h"

using lumetra::Configuracao;

namespace {

// Creates the folder with its missing parents and replaces an earlier lumetra.ini. The file is
// closed, and so flushed, when arquivo goes out of scope, which lets a test load it right after
// the call. A failed QVERIFY marks the test as failed but returns only from this helper, so the
// caller runs on.
void escrever(const QString& pasta, const QByteArray& conteudo) {
    QDir().mkpath(pasta);
    QFile arquivo(QDir(pasta).filePath("lumetra.ini"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(conteudo);
}

// Turns the field name in a data row into the member's value, so one test body can serve all the
// settings. A new setting needs a branch here as well as a row; an unknown name aborts the whole
// run through qFatal.
QString campo(const Configuracao& c, const QString& nome) {
    if (nome == "varreduraUrl") return c.varreduraUrl;
    if (nome == "varreduraChave") return c.varreduraChave;
    if (nome == "cotacaoPrimarioUrl") return c.cotacaoPrimarioUrl;
    if (nome == "cotacaoSecundarioUrl") return c.cotacaoSecundarioUrl;
    if (nome == "cookieUrl") return c.cookieUrl;
    if (nome == "whatsappUrl") return c.whatsappUrl;
    if (nome == "paginaProdutoUrl") return c.paginaProdutoUrl;
    if (nome == "pastaDados") return c.pastaDados;
    qFatal("unknown field");
}

}  // namespace

class TesteConfiguracao : public QObject {
    Q_OBJECT

  private slots:
    void padroes();
    void cadaChaveECadaVariavel_data();
    void cadaChaveECadaVariavel();
    void precedencia_data();
    void precedencia();
    void arquivoIni();
    void pastaDadosRelativaAoArquivo();
    void carregarUsaPastasEAmbienteReais();
};

void TesteConfiguracao::padroes() {
    const Configuracao c = Configuracao::padrao();
    QCOMPARE(c.varreduraUrl, QString());
    QCOMPARE(c.varreduraChave, QString());
    QCOMPARE(c.cotacaoPrimarioUrl, QString("https://query1.finance.yahoo.com"));
    QCOMPARE(c.cotacaoSecundarioUrl, QString("https://query2.finance.yahoo.com"));
    QCOMPARE(c.cookieUrl, QString("https://fc.yahoo.com"));
    QCOMPARE(c.whatsappUrl, QString("https://wa.me"));
    QCOMPARE(c.paginaProdutoUrl, QString("https://lumetrainvest.com.br/#app"));
    // The folder depends on the system and the application name, so it is compared with what Qt
    // reports and not with a fixed path. The next check rules out both sides being equal just
    // because they are empty.
    QCOMPARE(c.pastaDados, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QVERIFY(!c.pastaDados.isEmpty());
}

// Scripts and checks outside the code rely on exactly these names.
void TesteConfiguracao::cadaChaveECadaVariavel_data() {
    // The section and key build the INI text, the variable feeds the environment, and campo names
    // the member that must receive valor by either route.
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("variavel");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");

    QTest::newRow("varredura_url") << "servicos"
                                   << "varredura_url"
                                   << "LUMETRA_VARREDURA_URL"
                                   << "varreduraUrl"
                                   << "http://127.0.0.1:9001";
    // Holds a comma, a semicolon, a hash and a final slash: the key must arrive unchanged, without
    // being split, cut as a comment or trimmed like an address.
    QTest::newRow("varredura_chave") << "servicos"
                                     << "varredura_chave"
                                     << "LUMETRA_VARREDURA_CHAVE"
                                     << "varreduraChave"
                                     << "k3y,with;odd#chars/";
    QTest::newRow("cotacao_primario_url") << "servicos"
                                          << "cotacao_primario_url"
                                          << "LUMETRA_COTACAO_PRIMARIO_URL"
                                          << "cotacaoPrimarioUrl"
                                          << "http://127.0.0.1:9002";
    QTest::newRow("cotacao_secundario_url") << "servicos"
                                            << "cotacao_secundario_url"
                                            << "LUMETRA_COTACAO_SECUNDARIO_URL"
                                            << "cotacaoSecundarioUrl"
                                            << "http://127.0.0.1:9003";
    QTest::newRow("cookie_url") << "servicos"
                                << "cookie_url"
                                << "LUMETRA_COOKIE_URL"
                                << "cookieUrl"
                                << "http://127.0.0.1:9004";
    QTest::newRow("whatsapp_url") << "servicos"
                                  << "whatsapp_url"
                                  << "LUMETRA_WHATSAPP_URL"
                                  << "whatsappUrl"
                                  << "http://127.0.0.1:9005";
    // The "#" sits inside the value, so this row fails if the INI reader takes it for the start of
    // a comment.
    QTest::newRow("pagina_produto_url") << "servicos"
                                        << "pagina_produto_url"
                                        << "LUMETRA_PAGINA_PRODUTO_URL"
                                        << "paginaProdutoUrl"
                                        << "http://127.0.0.1:9006/#app";
    // An absolute path, because a relative one in the INI is resolved against the file's folder
    // and would then differ from valor.
    QTest::newRow("pasta") << "dados"
                           << "pasta"
                           << "LUMETRA_DADOS_DIR"
                           << "pastaDados"
                           << "/tmp/lumetra-dados";
}

void TesteConfiguracao::cadaChaveECadaVariavel() {
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, variavel);
    QFETCH(QString, campo);
    QFETCH(QString, valor);

    QTemporaryDir pasta;
    escrever(pasta.filePath("programa"),
             QString("[%1]\n%2 = %3\n").arg(secao, chave, valor).toUtf8());
    // The user folder and the environment are empty, so the value can come only from the INI
    // beside the program.
    const Configuracao porIni = Configuracao::carregar(pasta.filePath("programa"), {}, {});
    // The leading :: is needed because the local variable campo, made by QFETCH, hides the
    // function of the same name.
    QCOMPARE(::campo(porIni, campo), valor);

    // The same key under the other section does nothing.
    const QString outra = secao == "dados" ? "servicos" : "dados";
    // A separate folder keeps the correct file out of this load, so the expected result is the
    // default.
    escrever(pasta.filePath("errada"),
             QString("[%1]\n%2 = %3\n").arg(outra, chave, valor).toUtf8());
    QCOMPARE(::campo(Configuracao::carregar(pasta.filePath("errada"), {}, {}), campo),
             ::campo(Configuracao::padrao(), campo));

    // A default-constructed environment is empty, so real variables of the machine running the
    // tests cannot interfere. With both folders empty too, the one variable inserted is the sole
    // source.
    QProcessEnvironment ambiente;
    ambiente.insert(variavel, valor);
    QCOMPARE(::campo(Configuracao::carregar({}, {}, ambiente), campo), valor);
}

void TesteConfiguracao::precedencia_data() {
    QTest::addColumn<QString>("programa");  // value in the INI beside the program ("" = no file)
    QTest::addColumn<QString>("usuario");   // value in the user's INI
    QTest::addColumn<QString>("ambiente");  // value of the variable (null = unset)
    QTest::addColumn<QString>("esperado");

    // A null string means the variable is unset, while "" means it is set but empty. The two must
    // stay distinct, since the test body decides with isNull().
    const QString nenhum;
    QTest::newRow("só padrão") << ""
                               << "" << nenhum << "https://query1.finance.yahoo.com";
    QTest::newRow("programa") << "http://a:1"
                              << "" << nenhum << "http://a:1";
    QTest::newRow("usuário sobre programa") << "http://a:1"
                                            << "http://b:2" << nenhum << "http://b:2";
    QTest::newRow("ambiente sobre tudo") << "http://a:1"
                                         << "http://b:2"
                                         << "http://c:3"
                                         << "http://c:3";
    QTest::newRow("ambiente vazio não apaga") << "http://a:1"
                                              << ""
                                              << ""
                                              << "http://a:1";
    QTest::newRow("barra final removida") << "http://a:1/"
                                          << "" << nenhum << "http://a:1";
    // All the final slashes go, not just one, while the two after "https:" stay.
    QTest::newRow("várias barras finais") << ""
                                          << ""
                                          << "https://c.example//"
                                          << "https://c.example";
}

void TesteConfiguracao::precedencia() {
    QFETCH(QString, programa);
    QFETCH(QString, usuario);
    QFETCH(QString, ambiente);
    QFETCH(QString, esperado);

    QTemporaryDir pasta;
    // With an empty value no file is written and the folder does not even exist, so the load must
    // cope with a missing path. The text also ends without a line break, so the last line has to
    // be read anyway.
    if (!programa.isEmpty())
        escrever(pasta.filePath("p"), ("[servicos]\ncotacao_primario_url=" + programa).toUtf8());
    if (!usuario.isEmpty())
        escrever(pasta.filePath("u"), ("[servicos]\ncotacao_primario_url=" + usuario).toUtf8());
    QProcessEnvironment env;
    if (!ambiente.isNull()) env.insert("LUMETRA_COTACAO_PRIMARIO_URL", ambiente);

    const Configuracao c = Configuracao::carregar(pasta.filePath("p"), pasta.filePath("u"), env);
    QCOMPARE(c.cotacaoPrimarioUrl, esperado);
    // The other settings keep their defaults.
    QCOMPARE(c.cotacaoSecundarioUrl, QString("https://query2.finance.yahoo.com"));
}

// One file gathers the tolerated forms: CRLF line ends, both comment signs, a section name in
// another case, spaces around keys and values, quotes, a line without "=", an unknown key and an
// unknown section. None of them may stop the lines after it from being read.
void TesteConfiguracao::arquivoIni() {
    QTemporaryDir pasta;
    escrever(pasta.path(),
             "; installation settings\r\n"
             "# scan service on the local demo\r\n"
             "[Servicos]\r\n"
             "  varredura_url = \"http://127.0.0.1:8080/\"  \r\n"
             "varredura_chave=abc,def;ghi\r\n"
             "whatsapp_url =\r\n"
             "linha sem igual\r\n"
             "desconhecida = x\r\n"
             "[outra]\r\n"
             "cookie_url = http://errado\r\n");
    const Configuracao c = Configuracao::carregar(pasta.path(), {}, {});
    // The spaces and quotes must come off before the final slash: while the closing quote is
    // there, the slash is not the last character.
    QCOMPARE(c.varreduraUrl, QString("http://127.0.0.1:8080"));
    QCOMPARE(c.varreduraChave, QString("abc,def;ghi"));
    // The key is present with nothing after "=", which leaves the default in place instead of
    // clearing it.
    QCOMPARE(c.whatsappUrl, QString("https://wa.me"));
    // cookie_url stands under [outra], so the new section header must end [Servicos] and the value
    // is ignored.
    QCOMPARE(c.cookieUrl, QString("https://fc.yahoo.com"));
}

void TesteConfiguracao::pastaDadosRelativaAoArquivo() {
    QTemporaryDir pasta;
    escrever(pasta.path(), "[dados]\npasta = dados/lumetra\n");
    // The relative path is joined to the folder of the INI, not to the current directory of the
    // process.
    QCOMPARE(Configuracao::carregar(pasta.path(), {}, {}).pastaDados,
             QDir(pasta.path()).filePath("dados/lumetra"));
}

// Uses the overload that takes only the program folder and finds the user folder and the
// environment by itself, unlike the other tests, which pass all three.
void TesteConfiguracao::carregarUsaPastasEAmbienteReais() {
    QTemporaryDir pasta;
    // Must be set before writableLocation is asked, because Qt derives the user's configuration
    // folder from it on systems that follow the XDG convention.
    qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
    qputenv("LUMETRA_WHATSAPP_URL", "http://127.0.0.1:7000/");
    const QString pastaUsuario =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Stops the test where the variable has no effect, before the file below would be written to
    // the real user's folder.
    QVERIFY(pastaUsuario.startsWith(pasta.filePath("config")));

    // The sources overlap on purpose: cookie_url is in both files and the user's must win,
    // cotacao_primario_url is only here and must survive, and the WhatsApp address comes from the
    // variable.
    escrever(pasta.filePath("programa"),
             "[servicos]\ncookie_url = http://p\ncotacao_primario_url = http://p\n");
    escrever(pastaUsuario, "[servicos]\ncookie_url = http://u\n");
    const Configuracao c = Configuracao::carregar(pasta.filePath("programa"));
    // Cleared before the comparisons, since a failed QCOMPARE returns at once and would leave the
    // variables set for the rest of the process.
    qunsetenv("LUMETRA_WHATSAPP_URL");
    qunsetenv("XDG_CONFIG_HOME");

    QCOMPARE(c.cotacaoPrimarioUrl, QString("http://p"));
    QCOMPARE(c.cookieUrl, QString("http://u"));
    QCOMPARE(c.whatsappUrl, QString("http://127.0.0.1:7000"));
}

QTEST_GUILESS_MAIN(TesteConfiguracao)
#include "teste_configuracao.moc"
