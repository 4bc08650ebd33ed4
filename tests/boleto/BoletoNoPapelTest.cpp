// The boleto pages as the paper gets them. Each print layout is written to
// PDF with the bank's logo and without, with a PIX code and without, with
// ordinary data and with the longest a record holds (names, addresses, four
// full message lines, an amount of eight digits before the comma), and the
// file is read back by programs that are not ours: the page is A4 and
// nothing is drawn on its margins; every word lies inside the box it belongs
// to and no two words lie on each other; each text reads back whole; the
// bars (zbar, on the rendered page) give the boleto's 44 digits, the typed
// line printed beside them agrees, and the QR code gives the PIX text.
#include "boleto/CodigoBarras.h"
#include "boleto/EmissaoBoleto.h"
#include "boleto/LayoutsBoleto.h"
#include "boleto/Cobranca.h"
#include "boleto/PaginaBoleto.h"
#include "core/Auxiliares.h"
#include "printing/RelatorioBandas.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/LeituraPdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

constexpr double PtPorMm = 72.0 / 25.4;
// The rendering the bars and the QR code are read from.
constexpr int Dpi = 300;
constexpr double PxPorMm = Dpi / 25.4;

const QString emvCurto = QStringLiteral(
    "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
    "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");

// A PIX text as long as the bank sends for a large amount and a long location.
const QString emvLongo = QStringLiteral(
    "00020101021226990014br.gov.bcb.pix2577qrcodepix.bb.com.br/pix/v2/cobv/0a1b2c3d4e5f60718293a4b5c6d7e8f9"
    "0a1b2c3d4e5f607182935204000053039865411987654321.105802BR5925TELVARA SERVICOS EM EQUIP6009SAO PAULO"
    "62290525ABCDEFGHIJKLMNOPQRSTUVWXY6304B1C2");

QString repetir(const QString& s, int n) {
    QString r;
    while (r.size() < n) r += s;
    return r.left(n).trimmed();
}

// What zbar reads in a picture: "TYPE:data" lines.
QStringList lerSimbolos(const QString& imagem) {
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Si25.enable"), imagem});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct Variante {
    const char* nome;
    int codrec;
    bool logo;
};

class BoletoNoPapelTest : public TesteComBanco, public ::testing::WithParamInterface<LayoutBoleto> {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira, Especie, NossoNumAtual, TaxaJuros, Multa, mensagem01) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17', 'DS', '1508', 2,"
                    " 25, 'Nao receber em cheque')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj, endereco, numero, bairro, cidade, uf, cep,"
                    " telefone) VALUES (1, 'TELVARA SERVICOS LTDA', '12.345.678/0001-95', 'AV. PAULISTA', '1000',"
                    " 'BELA VISTA', 'SAO PAULO', 'SP', '01310-100', '(11) 3333-4444')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, endereco, numero, bairro, cidade, uf, cep) VALUES"
                    " (10, 'POSTO SAO JOAO', '98.765.432/0001-10', 'RUA DAS ACACIAS', '120', 'CENTRO', 'SAO PAULO',"
                    " 'SP', '01000-000'), (11, ?, '11.222.333/0001-81', ?, '99999', ?, ?, 'MG', '39999-999')",
                    {repetir(QStringLiteral("AUTO POSTO E CONVENIENCIA MWMWMW "), 100),
                     repetir(QStringLiteral("AVENIDA DOUTOR WASHINGTON MAGALHAES "), 100),
                     repetir(QStringLiteral("JARDIM MWMWMW "), 60), repetir(QStringLiteral("SAO WENCESLAU "), 60)});
        // 1 and 3: ordinary; 2 and 4: the longest texts and an amount of
        // eight digits before the comma. 1 and 2 registered with PIX.
        executarSql("INSERT INTO contasreceber (codrec, numped, parcela, codcli, vlliq, dtfaturamento, dtvencimento)"
                    " VALUES (1, 4521, '2/3', 10, 1026.56, '2026-02-08', '2026-03-10'),"
                    " (2, 4522, '12/12', 11, 98765432.10, '2026-02-08', '2026-04-10'),"
                    " (3, 4523, '1/1', 10, 300, '2026-02-08', '2026-04-10'),"
                    " (4, 4524, '10/10', 11, 87654321.99, '2026-02-08', '2026-05-10')");
        for (int codrec : {1, 2, 3, 4})
            ASSERT_TRUE(emitirBoleto(codrec, {}, QDateTime(QDate(2026, 2, 9), QTime(8, 0))).erro.isEmpty());
        executarSql("UPDATE contasreceber SET QrCode = ? WHERE codrec = 1", {emvCurto});
        executarSql("UPDATE contasreceber SET QrCode = ? WHERE codrec = 2", {emvLongo});
        const QString mensagem = repetir(QStringLiteral("APOS O VENCIMENTO PROCURAR O SETOR FINANCEIRO WMW "), 200);
        executarSql("UPDATE contasreceber SET mensagem01 = ?, mensagem02 = ?, mensagem03 = ?, mensagem04 = ?,"
                    " especie = 'DS' WHERE codrec IN (2, 4)",
                    {mensagem, mensagem, mensagem, mensagem});
        // Order lines for the detailed invoice: a few ordinary ones, and
        // forty with the longest descriptions.
        for (int i = 0; i < 40; ++i) {
            const bool longa = i >= 3;
            executarSql("INSERT INTO cadprod (codprod, descricao, und) VALUES (?, ?, ?)",
                        {100 + i,
                         longa ? repetir(QStringLiteral("BOMBA MEDIDORA ELETRONICA WMW %1 ").arg(i), 120)
                               : QStringLiteral("FILTRO %1").arg(i),
                         longa ? QStringLiteral("MWMWMW") : QStringLiteral("UN")});
            executarSql("INSERT INTO pedidoitens (numped, codprod, punit, qt, vlliq) VALUES (?, ?, ?, ?, ?)",
                        {longa ? 4522 : 4521, 100 + i, longa ? 9876543.21 : 12.5, longa ? 9999.5 : 2,
                         longa ? 98765432.10 : 25});
        }
        logo = QImage(240, 60, QImage::Format_RGB32);
        logo.fill(QColor(250, 220, 0));
        pastaSaida = qEnvironmentVariable("TELVARA_BOLETO_PDF_DIR", pasta.path());
    }

    DadosBoleto boleto(const Variante& v) {
        QString erro;
        const auto b = lerDadosBoleto(v.codrec, &erro);
        EXPECT_TRUE(b.has_value()) << erro.toStdString();
        DadosBoleto r = b.value_or(DadosBoleto());
        if (v.logo) r.logo = logo;
        return r;
    }

    // The page rendered by poppler at `Dpi`.
    QImage renderizar(const QString& pdf, int pagina) {
        const QString base = QDir(pastaSaida).filePath(QStringLiteral("pagina"));
        const QString n = QString::number(pagina);
        rodarPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), n,
                                                   QStringLiteral("-l"), n, QStringLiteral("-singlefile"),
                                                   QStringLiteral("-gray"), QStringLiteral("-png"), pdf, base});
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    }

    // What zbar reads in the part of the rendered page around a figure.
    QStringList lerNaPagina(const QImage& pagina, const QRectF& mm, const QString& nome) {
        const QRectF m = mm.adjusted(-6, -6, 6, 6);
        const QImage recorte = pagina.copy(QRectF(m.topLeft() * PxPorMm, m.size() * PxPorMm).toRect());
        const QString arquivo = QDir(pastaSaida).filePath(nome + QStringLiteral(".png"));
        EXPECT_TRUE(recorte.save(arquivo));
        return lerSimbolos(arquivo);
    }

    QImage logo;
    QString pastaSaida;
};

// The innermost box of the page that holds the point; null when none.
QRectF caixaDe(const PaginaBandas& p, const QPointF& pt) {
    QRectF melhor;
    for (const CaixaBanda& c : p.caixas)
        if (c.retMm.contains(pt) && (melhor.isNull() || c.retMm.width() * c.retMm.height() < melhor.width() * melhor.height()))
            melhor = c.retMm;
    return melhor;
}

QRectF emMm(const QRectF& pt) {
    return QRectF(pt.topLeft() / PtPorMm, pt.size() / PtPorMm);
}

QString simplificado(const QString& s) {
    return QString(s).replace(u'\n', u' ').simplified();
}

} // namespace

TEST_P(BoletoNoPapelTest, PaginasLidasDeVolta) {
    const LayoutBoleto layout = GetParam();
    const Variante variantes[] = {
        {"comum, PIX, logo", 1, true},
        {"longo, PIX, sem logo", 2, false},
        {"comum, sem PIX, sem logo", 3, false},
        {"longo, sem PIX, logo", 4, true},
    };
    QList<DadosBoleto> boletos;
    for (const Variante& v : variantes) boletos << boleto(v);
    RelatorioBandas r;
    montarBoletos(r, boletos, layout);
    const auto& paginas = r.paginar();
    const QString nome = QStringLiteral("layout%1").arg(int(layout));
    const QString pdf = QDir(pastaSaida).filePath(nome + QStringLiteral(".pdf"));
    QString erro;
    ASSERT_TRUE(r.gravarPdf(pdf, &erro)) << erro.toStdString();
    ASSERT_EQ(paginasDoPdf(pdf), paginas.size());
    const QList<PalavraPdf> palavras = palavrasDoPdf(pdf);

    // A4 with 10 mm margins all round.
    const QRectF util(10, 10, 190, 277);
    int fichas = 0;
    for (int i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("%1, página %2").arg(rotuloLayout(layout)).arg(i + 1).toStdString());
        const PaginaBandas& p = paginas.at(i);
        const QSizeF tamanho = tamanhoPaginaPdf(pdf, i + 1);
        EXPECT_NEAR(tamanho.width(), 210 * PtPorMm, 0.5);
        EXPECT_NEAR(tamanho.height(), 297 * PtPorMm, 0.5);

        QList<PalavraPdf> daPagina;
        for (const PalavraPdf& w : palavras)
            if (w.pagina == i + 1) daPagina << w;
        ASSERT_FALSE(daPagina.isEmpty());
        for (const PalavraPdf& w : daPagina) {
            const QRectF mm = emMm(w.retPt);
            EXPECT_TRUE(util.adjusted(-0.2, -0.2, 0.2, 0.2).contains(mm)) << "fora da margem: " << w.texto.toStdString();
            // Inside the box it stands in.
            const QRectF caixa = caixaDe(p, mm.center());
            if (!caixa.isNull()) {
                EXPECT_TRUE(caixa.adjusted(-0.1, -0.1, 0.1, 0.1).contains(mm))
                    << "fora da caixa: " << w.texto.toStdString();
            }
        }
        // No two words on each other (a word's box is its font's full
        // height: lines of one text touch, they do not overlap by much).
        for (int a = 0; a < daPagina.size(); ++a)
            for (int b = a + 1; b < daPagina.size(); ++b) {
                const QRectF x = daPagina.at(a).retPt.intersected(daPagina.at(b).retPt);
                const double menor = std::min(daPagina.at(a).retPt.height(), daPagina.at(b).retPt.height());
                EXPECT_FALSE(x.width() > 0.5 && x.height() > menor * 0.3)
                    << "sobrepostas: " << daPagina.at(a).texto.toStdString() << " / " << daPagina.at(b).texto.toStdString();
            }
        // Each text of the page reads back whole where it was put, inside
        // its box.
        for (const TextoBanda& t : p.textos) {
            if (t.texto.trimmed().isEmpty()) continue;
            QStringList lidas;
            for (const PalavraPdf& w : daPagina)
                if (t.retMm.adjusted(-0.3, -0.3, 0.3, 0.3).contains(emMm(w.retPt).center())) lidas << w.texto;
            EXPECT_EQ(lidas.join(u' ').toStdString(), simplificado(t.texto).toStdString()) << t.nome.toStdString();
            const QRectF caixa = caixaDe(p, t.retMm.center());
            if (!caixa.isNull()) {
                EXPECT_TRUE(caixa.adjusted(-0.1, -0.1, 0.1, 0.1).contains(t.retMm))
                    << "texto fora da caixa: " << t.nome.toStdString() << " " << t.texto.left(40).toStdString();
            }
        }

        // Nothing drawn on the margins.
        const QImage img = renderizar(pdf, i + 1);
        ASSERT_FALSE(img.isNull());
        const QRect dentro = QRectF(util.topLeft() * PxPorMm, util.size() * PxPorMm).toRect().adjusted(-3, -3, 3, 3);
        int tinta = 0;
        for (int y = 0; y < img.height(); ++y) {
            const uchar* linha = img.constScanLine(y);
            for (int x = 0; x < img.width(); ++x)
                if (linha[x] < 160 && !dentro.contains(x, y)) ++tinta;
        }
        EXPECT_EQ(tinta, 0);

        // The bars and QR codes of the page, read on the rendered page.
        for (const FiguraBanda& f : p.figuras) {
            if (f.nome != QLatin1String("barras")) continue;
            ASSERT_LT(fichas, boletos.size());
            const DadosBoleto& b = boletos.at(fichas++);
            const QStringList lido = lerNaPagina(img, f.retMm, nome + QStringLiteral("-barras%1").arg(fichas));
            EXPECT_EQ(lido.join(u' ').toStdString(), (QStringLiteral("I2/5:") + b.codigoBarras).toStdString());
            EXPECT_EQ(b.codigoBarras.size(), 44);
            // White for ten narrow bars (2.5 mm) either side of the bars,
            // as a reader needs.
            for (const QRectF& zona : {QRectF(f.retMm.left() - 2.6, f.retMm.top(), 2.5, f.retMm.height()),
                                       QRectF(f.retMm.right() + 0.1, f.retMm.top(), 2.5, f.retMm.height())}) {
                const QRect px = QRectF(zona.topLeft() * PxPorMm, zona.size() * PxPorMm).toRect();
                int escuros = 0;
                for (int y = px.top(); y <= px.bottom(); ++y)
                    for (int x = px.left(); x <= px.right(); ++x) escuros += img.pixelColor(x, y).lightness() < 160;
                EXPECT_EQ(escuros, 0) << "zona clara das barras " << fichas;
            }
            EXPECT_NEAR(f.retMm.width(), 103, 0.01);
            EXPECT_NEAR(f.retMm.height(), 13, 0.01);
        }
        for (const FiguraBanda& f : p.figuras) {
            if (f.nome != QLatin1String("qrcode")) continue;
            const QStringList lido = lerNaPagina(img, f.retMm, nome + QStringLiteral("-qr%1").arg(fichas));
            ASSERT_EQ(lido.size(), 1);
            EXPECT_TRUE(lido.first() == QStringLiteral("QR-Code:") + emvCurto ||
                        lido.first() == QStringLiteral("QR-Code:") + emvLongo)
                << lido.first().toStdString();
        }
        // The payer's CPF or CNPJ stays whole wherever the name is cut short.
        for (const TextoBanda& t : p.textos)
            if (t.nome.endsWith(QLatin1String("pagador")) || t.nome == QLatin1String("fatura.cliente"))
                EXPECT_TRUE(t.texto.endsWith(QLatin1String(" - 98.765.432/0001-10")) ||
                            t.texto.endsWith(QLatin1String(" - 11.222.333/0001-81")))
                    << t.nome.toStdString() << ": " << t.texto.toStdString();
        // However long the messages, interest, fine and the payment limit
        // print whole wherever the instructions go.
        for (const TextoBanda& t : p.textos) {
            if (!t.nome.endsWith(QLatin1String("instrucoes")) && t.nome != QLatin1String("fatura.observacoes")) continue;
            const QStringList linhas = t.texto.split(u'\n');
            EXPECT_TRUE(linhas.contains(QStringLiteral("Após o vencimento, juros de 2,00% ao mês."))) << t.nome.toStdString();
            EXPECT_TRUE(linhas.contains(mensagemLimitePagamento())) << t.nome.toStdString();
            bool multa = false;
            for (const QString& l : linhas) multa = multa || QRegularExpression(QStringLiteral(
                "^A partir de \\d\\d/\\d\\d/2026, multa de R\\$ 25,00\\.$")).match(l).hasMatch();
            EXPECT_TRUE(multa) << t.nome.toStdString();
        }
        // The typed line of each slip is the one of the bars below it.
        QStringList linhas;
        for (const TextoBanda& t : p.textos)
            if (t.nome == QLatin1String("linhaDigitavel")) linhas << t.texto;
        for (const QString& l : linhas) {
            bool achou = false;
            for (const DadosBoleto& b : boletos) achou = achou || l == linhaDigitavelFormatada(linhaDigitavel(b.codigoBarras));
            EXPECT_TRUE(achou) << l.toStdString();
        }
    }
    EXPECT_EQ(fichas, boletos.size());
    // The QR code only on the slips whose boleto has a PIX code.
    int qrs = 0;
    for (const PaginaBandas& p : paginas)
        for (const FiguraBanda& f : p.figuras) qrs += f.nome == QLatin1String("qrcode");
    EXPECT_EQ(qrs, 2);
}

namespace telvara::boleto {
// A case of the table prints as its layout's label.
void PrintTo(LayoutBoleto layout, std::ostream* os) {
    *os << rotuloLayout(layout).toStdString();
}
} // namespace telvara::boleto

std::string nomeDoLayout(const ::testing::TestParamInfo<LayoutBoleto>& i) {
    QString n = rotuloLayout(i.param);
    n = SemAcentos(n).toLower();
    QString r;
    bool maiuscula = true;
    for (QChar c : n) {
        if (c == u' ') {
            maiuscula = true;
            continue;
        }
        r += maiuscula ? c.toUpper() : c;
        maiuscula = false;
    }
    return r.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoletoNoPapelTest,
                         ::testing::Values(LayoutBoleto::Padrao, LayoutBoleto::Carne, LayoutBoleto::Fatura,
                                           LayoutBoleto::PadraoEntrega, LayoutBoleto::ReciboTopo,
                                           LayoutBoleto::PadraoEntrega2, LayoutBoleto::FaturaDetalhada),
                         nomeDoLayout);
