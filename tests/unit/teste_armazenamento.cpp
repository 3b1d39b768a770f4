/*
 * Checks a key-value store kept in an SQLite file, where a value is held as text or as a list and
 * reads back only under the type it was written with. init gives each run a new temporary folder,
 * and each test opens the store itself on a path inside it. Several store objects in one test
 * therefore share one file and behave like separate running programs. The cases go from plain
 * round trips to damaged contents, rollback, a blocked writer, set-aside copies and a path that
 * cannot be opened.
 */
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "platform/armazenamento.h"

using lumetra::ArmazenamentoChaveValor;

class TesteArmazenamento : public QObject {
    Q_OBJECT

  private:
    // Owns the folder of the current run. Assigning a new one in init destroys the old object,
    // which deletes its folder with the database in it.
    std::unique_ptr<QTemporaryDir> _pasta;
    // The "dados" level is not made by init, so the store's constructor has to create it before
    // SQLite can open the file.
    QString arquivo() const { return _pasta->filePath(QStringLiteral("dados/lumetra.sqlite")); }

  private slots:
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
    }

    void valoresSobrevivemAReabertura_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("lista");
        // An empty text and an empty list are values: they must come back as a filled optional,
        // not as the nullopt that stands for a missing key.
        QTest::newRow("vazios") << QString() << QStringList();
        QTest::newRow("simples") << QStringLiteral("[1]") << QStringList{QStringLiteral("A")};
        // Five elements that would split, merge or vanish if the list were stored by joining on
        // commas or line breaks, or if quotes were not escaped.
        QTest::newRow("separadores e acentos")
            << QStringLiteral("Saí cedo \"x\"\n\\")
            << QStringList{QStringLiteral("a,b"), QStringLiteral("[\"c\"]"),
                           QStringLiteral("linha\nnova"), QString(), QStringLiteral("ç")};
    }
    void valoresSobrevivemAReabertura() {
        QFETCH(QString, texto);
        QFETCH(QStringList, lista);
        {
            // The inner block destroys this store before the next one opens, so what b reads can
            // only come from the file.
            ArmazenamentoChaveValor a(arquivo());  // creates the folder
            QVERIFY(a.gravarTexto(QStringLiteral("t"), texto));
            QVERIFY(a.gravarLista(QStringLiteral("l"), lista));
        }
        ArmazenamentoChaveValor b(arquivo());
        QCOMPARE(b.lerTexto(QStringLiteral("t")), std::optional<QString>(texto));
        QCOMPARE(b.lerLista(QStringLiteral("l")), std::optional<QStringList>(lista));
    }

    // A key holds one value of one type. Reading it as the other type gives nullopt, just like a
    // missing key, while contem and tipoDe still tell the two apart.
    void outroTipoLeComoAusente() {
        ArmazenamentoChaveValor a(arquivo());
        QVERIFY(!a.contem(QStringLiteral("k")));
        QCOMPARE(a.tipoDe(QStringLiteral("k")), std::nullopt);
        QCOMPARE(a.lerTexto(QStringLiteral("k")), std::nullopt);

        // The text is itself a well-formed list in JSON, so lerLista must decide by the recorded
        // type and not by whether the content happens to parse.
        QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("[\"a\"]")));
        QVERIFY(a.contem(QStringLiteral("k")));
        QCOMPARE(a.tipoDe(QStringLiteral("k")), ArmazenamentoChaveValor::Tipo::Texto);
        QCOMPARE(a.lerLista(QStringLiteral("k")), std::nullopt);

        // Writing under the same key replaces value and type together, so the earlier text is no
        // longer readable.
        QVERIFY(a.gravarLista(QStringLiteral("k"), {QStringLiteral("a")}));
        QCOMPARE(a.tipoDe(QStringLiteral("k")), ArmazenamentoChaveValor::Tipo::Lista);
        QCOMPARE(a.lerTexto(QStringLiteral("k")), std::nullopt);
    }

    // No cache: a second connection (as another process would have) sees each write at once.
    void outraConexaoVeEscritaNaHora() {
        ArmazenamentoChaveValor a(arquivo());
        // Opened before the first write, so b cannot have picked the value up while opening.
        ArmazenamentoChaveValor b(arquivo());
        QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("1")));
        QCOMPARE(b.lerTexto(QStringLiteral("k")), QStringLiteral("1"));
        QVERIFY(b.gravarTexto(QStringLiteral("k"), QStringLiteral("2")));
        QCOMPARE(a.lerTexto(QStringLiteral("k")), QStringLiteral("2"));
        // Write-ahead journal: the log file sits beside the data file while connections are open.
        QVERIFY(QFile::exists(arquivo() + QStringLiteral("-wal")));
    }

    // A stored list whose text was damaged outside the program reads as unreadable (nullopt),
    // never as a crash: deep nesting followed by another element once overflowed the stack.
    void listaDanificadaLeComoIlegivel_data() {
        QTest::addColumn<QString>("bruto");
        // The brackets balance: the outer list holds one element nested 90000 deep, then "A". The
        // text is long but well formed, so the depth is what gets tested.
        QTest::newRow("aninhamento profundo com irmão")
            << QStringLiteral("[") + QString(90000, u'[') + QString(90000, u']') +
                   QStringLiteral(",\"A\"]");
        QTest::newRow("não é JSON") << QStringLiteral("[\"A\"");
        QTest::newRow("elemento não é texto") << QStringLiteral("[\"A\",1]");
    }
    void listaDanificadaLeComoIlegivel() {
        QFETCH(QString, bruto);
        ArmazenamentoChaveValor a(arquivo());
        // Creates the row with the list type first; the UPDATE below then changes only the value
        // and leaves the type alone.
        QVERIFY(a.gravarLista(QStringLiteral("l"), {QStringLiteral("A")}));
        {
            // A named connection of its own, so the raw SQL does not go through the store under
            // test. The block ends the lives of db and q before removeDatabase, which Qt requires:
            // a connection must not be removed while objects still use it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "danificar");
            db.setDatabaseName(arquivo());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("UPDATE valores SET valor = ? WHERE chave = 'l'")));
            q.addBindValue(bruto);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase("danificar");
        // The type still reads as a list although the content cannot be parsed, which lets a
        // caller tell damage from absence.
        QCOMPARE(a.tipoDe(QStringLiteral("l")), ArmazenamentoChaveValor::Tipo::Lista);
        QCOMPARE(a.lerLista(QStringLiteral("l")), std::nullopt);
    }

    void transacaoDesfazComExcecao() {
        ArmazenamentoChaveValor a(arquivo());
        QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("antes")));
        // transacao has to undo the writes and then let the same exception through to its caller.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, a.transacao([&] {
            QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("depois")));
            // A nested call joins the outer transaction, so it is undone with it.
            QVERIFY(a.transacao(
                [&] { QVERIFY(a.gravarTexto(QStringLiteral("k2"), QStringLiteral("x"))); }));
            throw std::logic_error("falha no meio");
        }));
        QCOMPARE(a.lerTexto(QStringLiteral("k")), QStringLiteral("antes"));
        QVERIFY(!a.contem(QStringLiteral("k2")));

        // The store is usable afterwards, and a body that completes is committed.
        QVERIFY(a.transacao([&] { a.gravarTexto(QStringLiteral("k"), QStringLiteral("novo")); }));
        // Read through a new connection, which sees only committed data; asking a could not prove
        // the commit.
        QCOMPARE(ArmazenamentoChaveValor(arquivo()).lerTexto(QStringLiteral("k")),
                 QStringLiteral("novo"));
    }

    // Another connection cannot write while a transaction is open: the read-modify-write of the
    // body cannot interleave with another writer.
    void transacaoBloqueiaOutrosEscritores() {
        ArmazenamentoChaveValor a(arquivo());
        ArmazenamentoChaveValor b(arquivo());
        QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("0")));
        QElapsedTimer relogio;
        // Starts as true so that a body that never ran, or a write that wrongly succeeded, fails
        // the check below.
        bool escreveu = true;
        QVERIFY(a.transacao([&] {
            relogio.start();
            // Both stores run on this one thread, so a cannot end its transaction while b waits.
            // The write must use up its whole wait and then report failure.
            escreveu = b.gravarTexto(QStringLiteral("k"), QStringLiteral("b"));
        }));
        QVERIFY(!escreveu);
        // The 100 ms are slack for timer precision; a write that gave up at once would still fall
        // far below the limit.
        QVERIFY(relogio.elapsed() >= ArmazenamentoChaveValor::tempoEsperaMs - 100);
        QCOMPARE(b.lerTexto(QStringLiteral("k")), QStringLiteral("0"));
    }

    // guardarAParte copies a value under a new key and returns that key, or nullopt when there is
    // nothing to copy. The original stays where it is.
    void guardarAParteCopiaValorBruto() {
        ArmazenamentoChaveValor a(arquivo());
        QCOMPARE(a.guardarAParte(QStringLiteral("nada")), std::nullopt);

        QVERIFY(a.gravarTexto(QStringLiteral("k"), QStringLiteral("{ilegível")));
        const auto primeira = a.guardarAParte(QStringLiteral("k"));
        const auto segunda = a.guardarAParte(QStringLiteral("k"));  // same millisecond, likely
        QVERIFY(primeira && segunda);
        QVERIFY(*primeira != *segunda);
        // The key, a marker, eight digits, T and nine digits, for example
        // k.ilegivel.20260307T101500123. The optional numeric ending, as in .1, keeps apart two
        // copies made at the same instant.
        QVERIFY(QRegularExpression(QStringLiteral("^k\\.ilegivel\\.\\d{8}T\\d{9}(\\.\\d+)?$"))
                    .match(*primeira)
                    .hasMatch());
        QCOMPARE(a.lerTexto(*primeira), QStringLiteral("{ilegível"));
        QCOMPARE(a.lerTexto(*segunda), QStringLiteral("{ilegível"));
        QCOMPARE(a.lerTexto(QStringLiteral("k")), QStringLiteral("{ilegível"));  // left in place
        QCOMPARE(a.chavesComPrefixo(QStringLiteral("k.ilegivel.")).size(), 2);

        QVERIFY(a.gravarLista(QStringLiteral("l"), {QStringLiteral("x")}));
        // The copy keeps the type as well: a copied list is read back with lerLista.
        const auto copiaLista = a.guardarAParte(QStringLiteral("l"));
        QVERIFY(copiaLista);
        QCOMPARE(a.lerLista(*copiaLista), QStringList{QStringLiteral("x")});
    }

    void falhaDeAberturaLancaComCaminho() {
        // A file where the folder should be.
        const QString bloqueio = _pasta->filePath(QStringLiteral("arquivo"));
        QFile f(bloqueio);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The parent of this path is a plain file, so the folder "sub" cannot be created and
        // opening has to fail on every platform.
        const QString caminho = bloqueio + QStringLiteral("/sub/lumetra.sqlite");
        try {
            ArmazenamentoChaveValor a(caminho);
            QFAIL("expected std::runtime_error");
        } catch (const std::runtime_error& e) {
            // The message must name the full path, so that a user can tell which file could not be
            // opened.
            QVERIFY2(QString::fromUtf8(e.what()).contains(caminho), e.what());
        }
    }
};

QTEST_GUILESS_MAIN(TesteArmazenamento)
#include "teste_armazenamento.moc"
