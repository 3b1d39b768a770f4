// Geometry of the hourly candle chart: slot and body widths with their bounds, the price scale
// with its margin, the grid, candle colours and bodies, and the reference line with its tag.

#include <QtTest>

#include "analysis/geometria_velas.h"

using lumetra::CorVela;
using lumetra::GeometriaVelas;
using lumetra::Vela60m;
using Velas = std::vector<Vela60m>;

Q_DECLARE_METATYPE(Velas)
Q_DECLARE_METATYPE(Vela60m)
Q_DECLARE_METATYPE(CorVela)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Text metrics of a fixed-width font: labels 6 px a character, the tag 7; both 12 high.
QSizeF medirRotulo(const QString& t) {
    return QSizeF(6.0 * t.size(), 12);
}
QSizeF medirEtiqueta(const QString& t) {
    return QSizeF(7.0 * t.size(), 12);
}

GeometriaVelas geometria(const Velas& velas, std::optional<double> referencia, QSizeF area) {
    return lumetra::calcularGeometriaVelas(velas, referencia, area, medirRotulo, medirEtiqueta);
}

// Candles between 10 and 20: lowest low 10, highest high 20.
const Velas kFaixa10a20 = {{12, 15, 10, 14}, {14, 20, 13, 18}, {18, 19, 15, 16}};

}  // namespace

class TesteGeometriaVelas : public QObject {
    Q_OBJECT

  private slots:
    void semVelasNadaDesenhado();
    void larguras_data();
    void larguras();
    void escala_data();
    void escala();
    void grade();
    void corpos_data();
    void corpos();
    void linhaDeReferencia();
    void etiquetaDentroDaArea_data();
    void etiquetaDentroDaArea();
};

void TesteGeometriaVelas::semVelasNadaDesenhado() {
    const GeometriaVelas g = geometria({}, 30.0, QSizeF(300, 150));
    QVERIFY(g.grade.empty());
    QVERIFY(g.velas.empty());
    QVERIFY(!g.referencia);
}

void TesteGeometriaVelas::larguras_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("largura");
    QTest::addColumn<double>("plot");
    QTest::addColumn<double>("slot");
    QTest::addColumn<double>("corpo");

    QTest::newRow("2 em 300: corpo no máximo 10") << 2 << 300.0 << 254.0 << 127.0 << 10.0;
    QTest::newRow("30 em 100: corpo no mínimo 2.5") << 30 << 100.0 << 54.0 << 1.8 << 2.5;
    QTest::newRow("12 em 300: um doze avos") << 12 << 300.0 << 254.0 << 254.0 / 12 << 10.0;
    QTest::newRow("30 em 346: 62 % do slot") << 30 << 346.0 << 300.0 << 10.0 << 6.2;
}

void TesteGeometriaVelas::larguras() {
    QFETCH(int, n);
    QFETCH(double, largura);
    QFETCH(double, plot);
    QFETCH(double, slot);
    QFETCH(double, corpo);

    const Velas velas(n, Vela60m{10, 12, 9, 11});
    const GeometriaVelas g = geometria(velas, std::nullopt, QSizeF(largura, 150));
    QCOMPARE(g.larguraPlot, plot);
    QCOMPARE(g.larguraSlot, slot);
    QCOMPARE(g.larguraCorpo, corpo);
    QCOMPARE(int(g.velas.size()), n);
    for (int i = 0; i < n; ++i) {
        const double centro = i * slot + slot / 2;
        QCOMPARE(g.velas[i].pavio.x1(), centro);
        QCOMPARE(g.velas[i].pavio.x2(), centro);
        QCOMPARE(g.velas[i].corpo.width(), corpo);
        QCOMPARE(g.velas[i].corpo.center().x(), centro);
    }
}

void TesteGeometriaVelas::escala_data() {
    QTest::addColumn<Velas>("velas");
    QTest::addColumn<std::optional<double>>("referencia");
    QTest::addColumn<double>("topo");
    QTest::addColumn<double>("base");

    // 8 % of the range on each side.
    QTest::newRow("10 a 20") << kFaixa10a20 << std::optional<double>() << 20.8 << 9.2;
    QTest::newRow("referência dentro da faixa não muda")
        << kFaixa10a20 << std::optional<double>(17.5) << 20.8 << 9.2;
    QTest::newRow("referência 0 não muda")
        << kFaixa10a20 << std::optional<double>(0) << 20.8 << 9.2;
    QTest::newRow("referência negativa não muda")
        << kFaixa10a20 << std::optional<double>(-5) << 20.8 << 9.2;
    // Range 10..30: margin 1.6.
    QTest::newRow("referência acima de todas as máximas")
        << kFaixa10a20 << std::optional<double>(30) << 31.6 << 8.4;
    // Range 5..20: margin 1.2.
    QTest::newRow("referência abaixo de todas as mínimas")
        << kFaixa10a20 << std::optional<double>(5) << 21.2 << 3.8;
    QTest::newRow("tudo no mesmo preço: margem 1")
        << Velas(4, Vela60m{10, 10, 10, 10}) << std::optional<double>() << 11.0 << 9.0;
    QTest::newRow("plana com referência no mesmo preço: margem 1")
        << Velas(4, Vela60m{10, 10, 10, 10}) << std::optional<double>(10) << 11.0 << 9.0;
}

void TesteGeometriaVelas::escala() {
    QFETCH(Velas, velas);
    QFETCH(std::optional<double>, referencia);
    QFETCH(double, topo);
    QFETCH(double, base);

    const double h = 150;
    const GeometriaVelas g = geometria(velas, referencia, QSizeF(300, h));
    QCOMPARE(g.topo, topo);
    QCOMPARE(g.base, base);
    QCOMPARE(g.y(topo), 0.0);
    QCOMPARE(g.y(base), h);
    QCOMPARE(g.y((topo + base) / 2), h / 2);
    const bool desenhaReferencia = referencia && *referencia > 0;
    QCOMPARE(g.referencia.has_value(), desenhaReferencia);
    if (desenhaReferencia) QCOMPARE(g.referencia->y, g.y(*referencia));
}

void TesteGeometriaVelas::grade() {
    const GeometriaVelas g = geometria(kFaixa10a20, std::nullopt, QSizeF(300, 150));
    QCOMPARE(g.grade.size(), size_t(3));
    const double ys[] = {0, 75, 150};
    const QString textos[] = {"20.80", "15.00", "9.20"};
    for (int i = 0; i < 3; ++i) {
        const auto& linha = g.grade[i];
        QCOMPARE(linha.linha, QLineF(0, ys[i], 254, ys[i]));
        QCOMPARE(linha.texto, textos[i]);
        // Left-aligned 4 px right of the plot, centred on its line.
        QCOMPARE(linha.rotulo, QRectF(258, ys[i] - 6, 6.0 * textos[i].size(), 12));
    }
}

void TesteGeometriaVelas::corpos_data() {
    QTest::addColumn<Vela60m>("vela");
    QTest::addColumn<CorVela>("cor");
    QTest::addColumn<double>("topoCorpo");  // price at the body's upper edge
    QTest::addColumn<double>("alturaCorpo");

    // Beside a candle from 0 to 100 the scale runs from 108 down to -8: in 116 px, 1 px a unit.
    QTest::newRow("alta") << Vela60m{40, 70, 30, 60} << CorVela::Alta << 60.0 << 20.0;
    QTest::newRow("baixa") << Vela60m{60, 70, 30, 40} << CorVela::Baixa << 60.0 << 20.0;
    QTest::newRow("fecha onde abriu: alta, 1.5 px")
        << Vela60m{50, 70, 30, 50} << CorVela::Alta << 50.0 << 1.5;
    QTest::newRow("corpo de 1 px sobe para 1.5")
        << Vela60m{50, 70, 30, 51} << CorVela::Alta << 51.0 << 1.5;
}

void TesteGeometriaVelas::corpos() {
    QFETCH(Vela60m, vela);
    QFETCH(CorVela, cor);
    QFETCH(double, topoCorpo);
    QFETCH(double, alturaCorpo);

    const Velas velas = {{0, 100, 0, 100}, vela};
    const GeometriaVelas g = geometria(velas, std::nullopt, QSizeF(300, 116));
    const auto& d = g.velas[1];
    QCOMPARE(d.cor, cor);
    QCOMPARE(d.pavio.y1(), g.y(vela.maxima));
    QCOMPARE(d.pavio.y2(), g.y(vela.minima));
    QCOMPARE(d.corpo.top(), g.y(topoCorpo));
    QCOMPARE(d.corpo.height(), alturaCorpo);
}

void TesteGeometriaVelas::linhaDeReferencia() {
    const double h = 150;
    const GeometriaVelas g = geometria(kFaixa10a20, 30.0, QSizeF(300, h));
    QVERIFY(g.referencia);
    const auto& m = *g.referencia;
    // Above every high, the line lies one margin (8 % of 10..30) below the upper edge.
    QCOMPARE(m.y, h * 1.6 / (31.6 - 8.4));

    // Dashes of 5 starting every 9 from x = 0; the last one, at 252, cut at the plot's end.
    QCOMPARE(m.tracos.size(), size_t(29));
    for (size_t i = 0; i < m.tracos.size(); ++i) {
        const double x = 9.0 * double(i);
        QCOMPARE(m.tracos[i], QLineF(x, m.y, std::min(x + 5, 254.0), m.y));
    }

    // "30.00": 35 × 12, so the tag is 43 × 16 starting 2 px right of the plot.
    QCOMPARE(m.texto, QStringLiteral("30.00"));
    QCOMPARE(m.etiqueta, QRectF(256, m.y - 8, 43, 16));
    QCOMPARE(m.posicaoTexto, QPointF(260, m.y - 6));
}

void TesteGeometriaVelas::etiquetaDentroDaArea_data() {
    QTest::addColumn<double>("referencia");
    QTest::addColumn<double>("topoEtiqueta");

    // In 60 px: 30 sits 60 × 1.6 / 23.2 ≈ 4.1 px down, so the tag would start above 0.
    QTest::newRow("no alto") << 30.0 << 0.0;
    // 5 sits 60 × 1.2 / 17.4 ≈ 4.1 px up from the bottom: the tag would cross the lower edge.
    QTest::newRow("embaixo") << 5.0 << 60.0 - 16;
}

void TesteGeometriaVelas::etiquetaDentroDaArea() {
    QFETCH(double, referencia);
    QFETCH(double, topoEtiqueta);

    const GeometriaVelas g = geometria(kFaixa10a20, referencia, QSizeF(300, 60));
    QVERIFY(g.referencia);
    QCOMPARE(g.referencia->etiqueta.top(), topoEtiqueta);
    QCOMPARE(g.referencia->etiqueta.height(), 16.0);
    QCOMPARE(g.referencia->posicaoTexto.y(), topoEtiqueta + 2);
    // The line itself stays where the price is.
    QCOMPARE(g.referencia->y, g.y(referencia));
}

QTEST_GUILESS_MAIN(TesteGeometriaVelas)
#include "teste_geometria_velas.moc"
