// The banded layouts: bands flowing over pages, headings repeated where rows
// continue, texts that grow, page numbers, the PDF read back and the preview.
#include "printing/RelatorioBandas.h"
#include "printing/VisualizacaoRelatorio.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/Parametros.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::teste;

namespace {

class RelatorioBandasTest : public TesteSemBanco {
protected:
    void TearDown() override {
        RelatorioBandas::definirDestino({});
        TesteSemBanco::TearDown();
    }

    // A4 portrait, 10 mm margins (277 mm of height): a 20 mm page header, a
    // 10 mm footer with the page numbers, a 30 mm title, then `linhas` rows
    // of 10 mm under a 6 mm heading, then a closing block.
    void montar(RelatorioBandas& r, int linhas) {
        r.titulo = QStringLiteral("PEDIDO DE VENDA");
        r.cabecalhoPagina.linhas = 1;
        r.cabecalhoPagina.alturaMm = 20;
        r.cabecalhoPagina.desenhar = [](DesenhoBanda& d, int) {
            d.texto({0, 0, d.largura(), 8}, QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"), {12, true},
                    AlinhamentoBanda::Centro, QStringLiteral("empresa"));
        };
        r.rodapePagina.linhas = 1;
        r.rodapePagina.alturaMm = 10;
        r.rodapePagina.desenhar = [](DesenhoBanda& d, int) {
            d.texto({0, 2, d.largura(), 6}, QStringLiteral("Página {pagina} de {paginas}"), {9},
                    AlinhamentoBanda::Direita, QStringLiteral("pagina"));
        };
        Banda titulo;
        titulo.alturaMm = 30;
        titulo.desenhar = [](DesenhoBanda& d, int) {
            d.texto({0, 0, d.largura(), 10}, QStringLiteral("Cliente.: JOSÉ DA SILVA"), {10}, AlinhamentoBanda::Esquerda,
                    QStringLiteral("cliente"));
        };
        r.adicionar(titulo);
        Banda itens;
        itens.linhas = linhas;
        itens.alturaMm = 10;
        itens.alturaCabecalhoMm = 6;
        itens.cabecalho = [](DesenhoBanda& d) {
            d.texto({0, 0, 40, 6}, QStringLiteral("Código"), {9, true}, AlinhamentoBanda::Esquerda, QStringLiteral("titulos"));
        };
        itens.desenhar = [](DesenhoBanda& d, int i) {
            d.texto({0, 0, 40, 8}, QStringLiteral("ITEM %1").arg(i + 1, 3, 10, QChar(u'0')), {9}, AlinhamentoBanda::Esquerda,
                    QStringLiteral("item"));
            d.linha({0, 9}, {d.largura(), 9}, 0.1, true);
        };
        r.adicionar(itens);
        Banda fim;
        fim.alturaMm = 15;
        fim.desenhar = [](DesenhoBanda& d, int) {
            d.texto({0, 0, d.largura(), 8}, QStringLiteral("TOTAL A PAGAR: 1.234,56"), {10, true}, AlinhamentoBanda::Direita,
                    QStringLiteral("total"));
        };
        r.adicionar(fim);
    }

    static int contar(const PaginaBandas& p, const QString& nome) {
        int n = 0;
        for (const auto& t : p.textos) n += t.nome == nome;
        return n;
    }
};

// The body ends at 297 - 10 (margin) - 10 (footer) = 277 mm. Rows start on
// the first page at 10 + 20 (header) + 30 (title) + 6 (heading) = 66 mm, 21
// rows of 10 mm; on the next pages at 36 mm, 24 rows.
TEST_F(RelatorioBandasTest, BandasCorremPelasPaginasComTitulosRepetidos) {
    struct Caso {
        int linhas;
        QVector<int> itensPorPagina;
        int paginaDoTotal;
    };
    const Caso casos[] = {
        {0, {0}, 1},        // no rows: no heading either
        {3, {3}, 1},
        {19, {19}, 1},      // 66 + 190 + 15 = 271 mm: the total still fits
        {20, {20, 0}, 2},   // 66 + 200 + 15 = 281 mm: the total alone on page 2
        {21, {21, 0}, 2},   // 66 + 210 = 276 mm: the first page full
        {22, {21, 1}, 2},   // one row over: a second page with its heading
        {45, {21, 24}, 3},  // 36 + 240 = 276 mm on page 2, the total on page 3
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        RelatorioBandas r;
        montar(r, c.linhas);
        const auto& paginas = r.paginar();
        int total = 0;
        for (int i = 0; i < paginas.size(); ++i) {
            const PaginaBandas& p = paginas[i];
            EXPECT_EQ(p.numero, i + 1);
            EXPECT_EQ(p.texto(QStringLiteral("empresa")), QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"));
            EXPECT_EQ(p.texto(QStringLiteral("pagina")), QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size()));
            const int itens = contar(p, QStringLiteral("item"));
            if (i < c.itensPorPagina.size()) EXPECT_EQ(itens, c.itensPorPagina[i]) << "página " << i + 1;
            // Every page with rows has the heading once, above its first row.
            EXPECT_EQ(contar(p, QStringLiteral("titulos")), itens > 0 ? 1 : 0) << "página " << i + 1;
            EXPECT_EQ(contar(p, QStringLiteral("cliente")), i == 0 ? 1 : 0);
            // Nothing runs into the footer or off the paper.
            for (const auto& t : p.textos) {
                if (t.nome == QStringLiteral("pagina")) continue;
                EXPECT_LE(t.retMm.bottom(), 297 - 10 - 10 + 1e-6) << t.texto.toStdString();
            }
            total += itens;
        }
        EXPECT_EQ(total, c.linhas);
        int paginaDoTotal = 0;
        for (const auto& p : paginas)
            if (p.tem(QStringLiteral("total"))) paginaDoTotal = p.numero;
        EXPECT_EQ(paginaDoTotal, c.paginaDoTotal);
        EXPECT_EQ(paginas.size(), c.paginaDoTotal);
        // The rows come in order.
        QStringList itens;
        for (const auto& p : paginas)
            for (const auto& t : p.textos)
                if (t.nome == QStringLiteral("item")) itens << t.texto;
        for (int i = 0; i < itens.size(); ++i) EXPECT_EQ(itens[i], QStringLiteral("ITEM %1").arg(i + 1, 3, 10, QChar(u'0')));
    }
}

TEST_F(RelatorioBandasTest, BandaEmPaginaNovaOuNoFundoDaPagina) {
    // After montar()'s bands, one more band of 20 mm: on a page of its own,
    // or at the foot of the body (the footer starts at 277 mm).
    struct Caso {
        const char* nome;
        int linhas;       // rows of montar(); -1: the extra band is the only body band
        bool novaPagina;
        bool noFundo;
        int paginas;
        int paginaDaBanda;
        double topo;      // where the extra band's top lands
    };
    const Caso casos[] = {
        {"nova página após o corpo", 3, true, false, 2, 2, 30},
        {"nova página com a página ainda vazia", -1, true, false, 1, 1, 30},
        {"sem nada: logo abaixo do total", 3, false, false, 1, 1, 111},
        {"no fundo da mesma página", 3, false, true, 1, 1, 257},
        {"no fundo da página seguinte quando não cabe", 19, false, true, 2, 2, 257},
        {"página nova e no fundo dela", 3, true, true, 2, 2, 257},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RelatorioBandas r;
        if (c.linhas >= 0) {
            montar(r, c.linhas);
        } else {
            r.cabecalhoPagina.linhas = 1;
            r.cabecalhoPagina.alturaMm = 20;
            r.cabecalhoPagina.desenhar = [](DesenhoBanda&, int) {};
        }
        Banda extra;
        extra.alturaMm = 20;
        extra.novaPagina = c.novaPagina;
        extra.noFundo = c.noFundo;
        extra.desenhar = [](DesenhoBanda& d, int) {
            d.texto({0, 0, d.largura(), 8}, QStringLiteral("FICHA"), {10}, AlinhamentoBanda::Esquerda, QStringLiteral("extra"));
        };
        r.adicionar(extra);
        const auto& paginas = r.paginar();
        ASSERT_EQ(paginas.size(), c.paginas);
        const PaginaBandas& p = paginas.at(c.paginaDaBanda - 1);
        ASSERT_TRUE(p.tem(QStringLiteral("extra")));
        for (const auto& t : p.textos)
            if (t.nome == QStringLiteral("extra")) EXPECT_NEAR(t.retMm.top(), c.topo, 1e-6);
        for (const auto& outra : paginas)
            if (outra.numero != c.paginaDaBanda) EXPECT_FALSE(outra.tem(QStringLiteral("extra")));
    }
}

TEST_F(RelatorioBandasTest, TextoQueCresceEmpurraAsBandasSeguintes) {
    RelatorioBandas r;
    QString obs;
    for (int i = 0; i < 60; ++i) obs += QStringLiteral("Observação número %1 do pedido. ").arg(i);
    double alturaMemo = 0;
    Banda b;
    b.alturaMm = 10;
    b.desenhar = [&](DesenhoBanda& d, int) {
        d.texto({0, 0, 40, 5}, QStringLiteral("Observações:"), {9, true});
        alturaMemo = d.memo({0, 5, d.largura(), 5}, obs, {9}, AlinhamentoBanda::Justificado, QStringLiteral("obs"));
    };
    r.adicionar(b);
    Banda depois;
    depois.alturaMm = 8;
    depois.desenhar = [](DesenhoBanda& d, int) { d.texto({0, 0, 60, 8}, QStringLiteral("Ass. do Cliente"), {9}, {}, QStringLiteral("ass")); };
    r.adicionar(depois);
    const auto& paginas = r.paginar();
    ASSERT_EQ(paginas.size(), 1);
    const PaginaBandas& p = paginas[0];
    // Sixty sentences at 9 points over 190 mm take many lines.
    EXPECT_GT(alturaMemo, 25.0);
    EXPECT_NEAR(alturaMemo, DesenhoBanda::alturaTexto(obs, {9}, r.familia, r.larguraUtilMm()), 0.01);
    QRectF memo, ass;
    for (const auto& t : p.textos) {
        if (t.nome == QStringLiteral("obs")) memo = t.retMm;
        if (t.nome == QStringLiteral("ass")) ass = t.retMm;
    }
    EXPECT_NEAR(memo.height(), alturaMemo, 0.01);
    EXPECT_NEAR(ass.top(), memo.bottom(), 0.01);
}

TEST_F(RelatorioBandasTest, BandaMaiorQueAPaginaNaoTravaAPaginacao) {
    RelatorioBandas r;
    Banda alta;
    alta.linhas = 3;
    alta.alturaMm = 400;
    alta.desenhar = [](DesenhoBanda& d, int i) { d.texto({0, 0, 50, 8}, QStringLiteral("ALTA %1").arg(i)); };
    r.adicionar(alta);
    EXPECT_EQ(r.paginar().size(), 3);
}

TEST_F(RelatorioBandasTest, PdfTemOsTextosEAsPaginas) {
    RelatorioBandas r;
    montar(r, 30);
    r.paginar();
    ASSERT_EQ(r.paginas().size(), 2);
    const QString arquivo = pasta.filePath(QStringLiteral("pedido.pdf"));
    QString erro;
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), 2);
    const QStringList paginas = textoDoPdf(arquivo).split(QChar(u'\f'));
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Cliente.: JOSÉ DA SILVA")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("ITEM 021")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("ITEM 022")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("ITEM 022")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Código")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("TOTAL A PAGAR: 1.234,56")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2 de 2")));
    // Order on the page: the header above the rows, the rows above the footer.
    EXPECT_LT(paginas[1].indexOf(QStringLiteral("EMPRESA")), paginas[1].indexOf(QStringLiteral("ITEM 022")));
    EXPECT_LT(paginas[1].indexOf(QStringLiteral("TOTAL A PAGAR")), paginas[1].indexOf(QStringLiteral("Página 2 de 2")));
}

TEST_F(RelatorioBandasTest, PdfNumaPastaQueNaoExisteDizPorque) {
    RelatorioBandas r;
    montar(r, 1);
    r.paginar();
    QString erro;
    EXPECT_FALSE(r.gravarPdf(pasta.filePath(QStringLiteral("nao/existe/pedido.pdf")), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST_F(RelatorioBandasTest, VisualizacaoMostraPaginasDesenhadasEAchaTexto) {
    RelatorioBandas r;
    montar(r, 30);
    // A watermark and a picture of the header, drawn under the texts.
    QImage marca(200, 100, QImage::Format_RGB32);
    marca.fill(QColor(0, 0, 255));
    r.fundo = marca;
    bool mostrou = false;
    RelatorioBandas::definirDestino([&](RelatorioBandas& rel) {
        mostrou = true;
        VisualizacaoRelatorio v(rel);
        v.show();
        auto* rotulo = v.findChild<QLabel*>(QStringLiteral("lblPagina"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QStringLiteral("Página 1 de 2"));
        // The watermark sits in the middle of the page.
        const QImage& img = v.imagemAtual();
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2), QColor(0, 0, 255));
        EXPECT_EQ(img.pixelColor(3, 3), QColor(Qt::white));
        // The search finds the total on the second page.
        auto* campo = v.findChild<QLineEdit*>(QStringLiteral("edtLocalizar"));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("TOTAL A PAGAR"));
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(v.paginaMostrada(), 2);
        EXPECT_EQ(rotulo->text(), QStringLiteral("Página 2 de 2"));
        // No e-mail unless the printout offers it.
        EXPECT_FALSE(v.findChild<QPushButton*>(QStringLiteral("btnEmail"))->isEnabled());
    });
    r.mostrar();
    EXPECT_TRUE(mostrou);
}

TEST_F(RelatorioBandasTest, EmailDaVisualizacaoChamaOQueORelatorioOferece) {
    RelatorioBandas r;
    montar(r, 2);
    int enviados = 0;
    r.OnSendMail = [&](RelatorioBandas& rel) {
        ++enviados;
        EXPECT_EQ(&rel, &r);
    };
    RelatorioBandas::definirDestino([&](RelatorioBandas& rel) {
        VisualizacaoRelatorio v(rel);
        v.show();
        auto* email = v.findChild<QPushButton*>(QStringLiteral("btnEmail"));
        ASSERT_NE(email, nullptr);
        ASSERT_TRUE(email->isEnabled());
        clicar(email);
    });
    r.mostrar();
    EXPECT_EQ(enviados, 1);
}

} // namespace

namespace {

TEST_F(RelatorioBandasTest, LoteGravaOsRelatoriosUmAposOOutroNumPdf) {
    RelatorioBandas a, b;
    montar(a, 30);  // two pages
    montar(b, 3);   // one page
    b.cabecalhoPagina.desenhar = [](DesenhoBanda& d, int) { d.texto({0, 0, d.largura(), 8}, QStringLiteral("SEGUNDO PEDIDO")); };
    a.paginar();
    b.paginar();
    const QString arquivo = pasta.filePath(QStringLiteral("lote.pdf"));
    QString erro;
    ASSERT_TRUE(RelatorioBandas::gravarPdfEmLote({&a, &b}, arquivo, &erro)) << erro.toStdString();
    EXPECT_EQ(paginasDoPdf(arquivo), 3);
    const QStringList paginas = textoDoPdf(arquivo).split(QChar(u'\f'));
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("SEGUNDO PEDIDO")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Página 1 de 1")));
    EXPECT_FALSE(RelatorioBandas::gravarPdfEmLote({}, arquivo, &erro));
}

} // namespace

// Texts made to fit their rectangles: kept at their size when they fit,
// smaller when they do not, and cut with "..." below the smallest size; a
// fitted memo never grows past its rectangle. Read back from the PDF: each
// word inside its rectangle.
TEST_F(RelatorioBandasTest, TextosAjustadosCabemNosSeusRetangulos) {
    const QString curto = QStringLiteral("POSTO SÃO JOÃO");
    const QString medio = QStringLiteral("AUTO POSTO E CONVENIENCIA SAO JOAO BATISTA DO SUL");
    QString longo;
    for (int i = 0; i < 8; ++i) longo += QStringLiteral("AUTO POSTO %1 ").arg(i);
    longo = longo.trimmed();
    struct Caso {
        QString texto;
        double largura;
        bool menor;    // drawn smaller than asked
        bool cortado;  // ends in "..."
    };
    const Caso casos[] = {
        {curto, 60, false, false},
        {medio, 80, true, false},
        {longo, 40, true, true},
        {QString(), 40, false, false},
    };
    RelatorioBandas r;
    r.familia = QStringLiteral("Liberation Sans");
    QList<double> tamanhos;
    double tamanhoMemo = 0;
    QString obs;
    for (int i = 0; i < 40; ++i) obs += QStringLiteral("Observação número %1 do pedido. ").arg(i);
    Banda b;
    b.alturaMm = 60;
    b.desenhar = [&](DesenhoBanda& d, int) {
        tamanhos.clear();
        for (int i = 0; i < int(std::size(casos)); ++i)
            tamanhos << d.textoAjustado(QRectF(10, 8 * i, casos[i].largura, 5), casos[i].texto, {10, true}, 6,
                                        AlinhamentoBanda::Esquerda, QStringLiteral("t%1").arg(i));
        // Forty sentences do not fit 8 mm even at 6 points: cut.
        tamanhoMemo = d.memoAjustado(QRectF(0, 40, 150, 8), obs, {9}, 6, AlinhamentoBanda::Esquerda, QStringLiteral("obs"));
        EXPECT_LE(d.alturaMemo(QStringLiteral("Uma linha só."), {9}, 150), 4.0);
    };
    r.adicionar(b);
    const PaginaBandas p = r.paginar().at(0);
    ASSERT_EQ(tamanhos.size(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].texto.toStdString());
        const QString desenhado = p.texto(QStringLiteral("t%1").arg(i));
        EXPECT_EQ(tamanhos.at(i) < 10, casos[i].menor);
        EXPECT_GE(tamanhos.at(i), 6);
        EXPECT_EQ(desenhado.endsWith(QLatin1String("...")), casos[i].cortado);
        if (casos[i].cortado) EXPECT_TRUE(casos[i].texto.startsWith(desenhado.chopped(3).trimmed()));
        else EXPECT_EQ(desenhado.toStdString(), casos[i].texto.toStdString());
    }
    EXPECT_EQ(tamanhoMemo, 6);
    QRectF memo;
    for (const TextoBanda& t : p.textos)
        if (t.nome == QLatin1String("obs")) memo = t.retMm;
    EXPECT_NEAR(memo.height(), 8, 0.001);
    EXPECT_TRUE(p.texto(QStringLiteral("obs")).endsWith(QLatin1String("...")));

    const QString arquivo = pasta.filePath(QStringLiteral("ajustados.pdf"));
    QString erro;
    ASSERT_TRUE(r.gravarPdf(arquivo, &erro)) << erro.toStdString();
    const QList<PalavraPdf> palavras = palavrasDoPdf(arquivo);
    ASSERT_FALSE(palavras.isEmpty());
    for (const PalavraPdf& w : palavras) {
        const QRectF mm(w.retPt.topLeft() * 25.4 / 72, w.retPt.size() * 25.4 / 72);
        bool dentro = false;
        for (const TextoBanda& t : p.textos) dentro = dentro || t.retMm.adjusted(-0.2, -0.2, 0.2, 0.2).contains(mm);
        EXPECT_TRUE(dentro) << w.texto.toStdString();
    }
}
