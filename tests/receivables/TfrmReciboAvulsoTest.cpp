/*
 * Tests the loose receipt screen from filling to paper: a ReciboParcela goes into a real window,
 * and the checks read its widgets, its parametros() and the pages of the report it prints. SetUp
 * fixes the company rows, the date and the program folder, and sends each report to a lambda that
 * keeps its pages in the fixture. A test that wants a PDF must set pdf before clicking btnImprimir
 * and read paginas and gravouPdf afterwards. The date, the report destination and the program
 * folder are process-wide, so TearDown has to put them back.
 */
#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "receivables/TfrmReciboAvulso.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/LeituraPdf.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class ReciboAvulsoTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Two companies, so a test can tell that the screen takes the first row and not just
        // whichever exists.
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj, endereco, bairro, cidade, telefone) VALUES"
                    " (1, 'TELVARA SERVICOS LTDA', '11.222.333/0001-81', 'RUA DAS BOMBAS, 10', 'VILA NOVA',"
                    " 'SANTOS', '(13) 3222-1000'), (2, 'OUTRA EMPRESA', '', '', '', 'SAO PAULO', '')");
        // A week later than the receipt's own date, 2 March, so "9 de março de 2026" on paper can
        // only come from this hook.
        TfrmReciboAvulso::Hoje = [] { return QDate(2026, 3, 9); };
        AppPaths::definirPastaExecutavel(pasta.path());
        // The report is only lent for the call, so pages are copied and the PDF is written in
        // here. The lambda captures the fixture, which is why TearDown must replace it before the
        // fixture goes away.
        RelatorioBandas::definirDestino([this](RelatorioBandas& r) {
            ++mostrados;
            paginas = r.paginas();
            if (!pdf.isEmpty()) gravouPdf = r.gravarPdf(pdf, &erroPdf);
        });
    }
    void TearDown() override {
        // The screen goes first, while the base fixture and its database are still up.
        tela.reset();
        RelatorioBandas::definirDestino({});
        AppPaths::definirPastaExecutavel({});
        TfrmReciboAvulso::Hoje = [] { return QDate::currentDate(); };
        // Drops the LogotipoRecibo entry that the logo test defines, so later tests print with the
        // default name again.
        Configuracao::limpar();
        TesteComBanco::TearDown();
    }
    // Mixed case and a lowercase "sp" on purpose: the expected texts are upper case, so the
    // conversion is visible. Returned by value, so a test can alter one field without touching the
    // others.
    static ReciboParcela dados() {
        ReciboParcela d;
        d.codrecibo = 321;
        d.dtrecibo = QDate(2026, 3, 2);
        d.valorRecibo = *Dinheiro::deTexto("1.234,50");
        d.vlliq = *Dinheiro::deTexto("1.234,50");
        d.parcela = QStringLiteral("2/3");
        d.pedidos = QStringLiteral("77,78");
        d.moeda = QStringLiteral("Boleto");
        d.cliente = QStringLiteral("Posto Alfa Ltda");
        d.fantasia = QStringLiteral("Alfa");
        d.endereco = QStringLiteral("Av. Ana Costa");
        d.numero = QStringLiteral("500");
        d.bairro = QStringLiteral("Gonzaga");
        d.cidade = QStringLiteral("Santos");
        d.uf = QStringLiteral("sp");
        d.documento = QStringLiteral("12.345.678/0001-95");
        return d;
    }
    // Must return void, because ASSERT_TRUE leaves by a plain return. That return ends this
    // helper, not the calling test. A second call replaces the previous screen.
    void abrir(const ReciboParcela& d) {
        tela = std::make_unique<TfrmReciboAvulso>();
        preencherReciboParcela(*tela, d);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    std::unique_ptr<TfrmReciboAvulso> tela;
    int mostrados = 0;
    QVector<PaginaBandas> paginas;
    // Empty means the report is captured but no file is written.
    QString pdf;
    bool gravouPdf = false;
    QString erroPdf;
};

TEST_F(ReciboAvulsoTest, OQueOBalcaoPreenche) {
    abrir(dados());
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("EMISSÃO DE RECIBO AVULSO"));
    EXPECT_EQ(tela->lblNumRecibo->text(), "321");
    EXPECT_EQ(tela->lblDtRecibo->text(), "02/03/2026");
    EXPECT_EQ(tela->lblVlRecibo->text(), "1.234,50");
    EXPECT_EQ(tela->lblMoeda->text(), "BOLETO");
    // The edit field drops the thousands dot that lblVlRecibo keeps: "1234,50" against "1.234,50".
    EXPECT_EQ(tela->edtValor->text(), "1234,50");
    EXPECT_EQ(tela->edtVlExtenso->text(), "mil, duzentos e trinta e quatro reais e cinquenta centavos");
    EXPECT_EQ(tela->edtReferencia->toPlainText(), "REFERE À PARCELA 2/3 DO PEDIDO Nº 77,78");
    // The trailing space belongs to the expected text and shows up again before the comma in the
    // printed sentence.
    EXPECT_EQ(tela->edtCliente->text(), "POSTO ALFA LTDA (ALFA) ");
    EXPECT_EQ(tela->edtEndereco->text(), "AV. ANA COSTA, 500");
    EXPECT_EQ(tela->edtBairro->text(), "GONZAGA");
    EXPECT_EQ(tela->edtCidade->text(), "SANTOS");
    EXPECT_EQ(tela->edtUF->text(), "SP");
    // A CNPJ: its label and mask.
    EXPECT_TRUE(tela->CheckBox1->isChecked());
    EXPECT_FALSE(tela->CheckBox1->isVisible());
    EXPECT_EQ(tela->lblCPF->text(), "CNPJ:");
    EXPECT_EQ(tela->edtCPF->inputMask(), "99.999.999/9999-99;_");
    EXPECT_EQ(tela->edtCPF->text(), "12.345.678/0001-95");
    EXPECT_TRUE(tela->parametros().CPF.startsWith("CNPJ: 12.345.678/0001-95"));
    // Only the reference and the observation take typing.
    for (QLineEdit* e : {tela->edtValor, tela->edtVlExtenso, tela->edtCliente, tela->edtEndereco, tela->edtBairro,
                         tela->edtCidade, tela->edtUF, tela->edtCPF})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_FALSE(tela->edtReferencia->isReadOnly());
    EXPECT_FALSE(tela->memObs->isReadOnly());
    EXPECT_EQ(tela->empresa().razaosocial, "TELVARA SERVICOS LTDA") << "the first company row";
}

// Changing only the document flips the check box, the label, the mask and the printed prefix
// together.
TEST_F(ReciboAvulsoTest, DocumentoCpf) {
    ReciboParcela d = dados();
    d.documento = QStringLiteral("123.456.789-09");
    abrir(d);
    EXPECT_FALSE(tela->CheckBox1->isChecked());
    EXPECT_EQ(tela->lblCPF->text(), "CPF:");
    EXPECT_EQ(tela->edtCPF->inputMask(), "999.999.999-99;_");
    EXPECT_EQ(tela->edtCPF->text(), "123.456.789-09");
    EXPECT_EQ(tela->parametros().CPF, "CPF: 123.456.789-09");
}

TEST_F(ReciboAvulsoTest, ValorPorExtenso) {
    // One amount in its four forms: the input, the edit field, the printed value and the words.
    // The field and the print differ only from a thousand up. The cases cover cents alone in the
    // singular, and the round million, which takes "de reais".
    struct Caso {
        const char* valor;
        const char* campo;
        const char* impresso;
        const char* extenso;
    } casos[] = {
        {"0,01", "0,01", "0,01", "um centavo"},
        {"2,10", "2,10", "2,10", "dois reais e dez centavos"},
        {"1.234,50", "1234,50", "1.234,50", "mil, duzentos e trinta e quatro reais e cinquenta centavos"},
        {"1.000.000,00", "1000000,00", "1.000.000,00", "um milhão de reais"},
    };
    for (const Caso& c : casos) {
        ReciboParcela d = dados();
        // Only vlliq changes while valorRecibo stays at 1.234,50, so the field and the words are
        // shown to follow the net value.
        d.vlliq = *Dinheiro::deTexto(QString::fromUtf8(c.valor));
        abrir(d);
        EXPECT_EQ(tela->edtValor->text(), c.campo);
        EXPECT_EQ(tela->edtVlExtenso->text(), QString::fromUtf8(c.extenso)) << c.valor;
        EXPECT_EQ(tela->parametros().Valor, c.impresso);
        EXPECT_EQ(tela->parametros().ValorExtenso, QString::fromUtf8(c.extenso));
    }
}

TEST_F(ReciboAvulsoTest, ImprimeDuasViasNumaFolha) {
    abrir(dados());
    // The user completes the reference and writes an observation.
    tela->edtReferencia->setFocus();
    // Puts the cursor after the generated reference, so the typed words are appended to it.
    QTest::keyClick(tela->edtReferencia, Qt::Key_End, Qt::ControlModifier);
    teclar(tela->edtReferencia, " - MANUTENCAO");
    tela->memObs->setFocus();
    teclar(tela->memObs, "PAGO EM DINHEIRO");
    // The company's city changed after the screen opened: read again before printing.
    executarSql("UPDATE cadempresa SET cidade = 'GUARUJA' WHERE codempresa = 1");
    pdf = QDir(pasta.path()).filePath("recibo.pdf");
    clicar(tela->btnImprimir);
    ASSERT_EQ(mostrados, 1);
    ASSERT_EQ(paginas.size(), 1) << "both copies on one sheet";
    const PaginaBandas& p = paginas.first();
    // The sentence both copies share. They part only after it, where the second copy puts
    // "Referente a" before the reference.
    const QString comum = "Recebemos de POSTO ALFA LTDA (ALFA) , inscrito no CNPJ: 12.345.678/0001-95, residente à "
                          "AV. ANA COSTA, 500, na cidade de SANTOS - SP o valor de 1.234,50 (mil, duzentos e trinta e "
                          "quatro reais e cinquenta centavos). ";
    EXPECT_EQ(p.texto("via1.texto"), comum + "REFERE À PARCELA 2/3 DO PEDIDO Nº 77,78 - MANUTENCAO.");
    EXPECT_EQ(p.texto("via2.texto"), comum + "Referente a REFERE À PARCELA 2/3 DO PEDIDO Nº 77,78 - MANUTENCAO.");
    for (const QString via : {"via1.", "via2."}) {
        EXPECT_EQ(p.texto(via + "titulo"), "RECIBO Nº 321");
        EXPECT_EQ(p.texto(via + "valor"), "1.234,50");
        EXPECT_EQ(p.texto(via + "rotuloValor"), "VALOR");
        EXPECT_EQ(p.texto(via + "empresa1"), "TELVARA SERVICOS LTDA");
        EXPECT_EQ(p.texto(via + "empresa2"), "11.222.333/0001-81");
        EXPECT_EQ(p.texto(via + "empresa3"), "RUA DAS BOMBAS, 10 - VILA NOVA");
        EXPECT_EQ(p.texto(via + "empresa4"), "GUARUJA - (13) 3222-1000");
        EXPECT_EQ(p.texto(via + "obs"), "Observações PAGO EM DINHEIRO.");
        EXPECT_EQ(p.texto(via + "moeda"), "FORMA DE PAGAMENTO: BOLETO");
        EXPECT_EQ(p.texto(via + "local"), "GUARUJA, 9 de março de 2026.");
        EXPECT_EQ(p.texto(via + "assinatura"), "TELVARA SERVICOS LTDA");
    }
    // The second copy starts below the dotted cut line, in the lower half.
    double corte = -1;
    for (const TracoBanda& t : p.tracos)
        if (t.pontilhado) corte = t.linhaMm.y1();
    EXPECT_GT(corte, 140);
    EXPECT_LT(corte, 157);
    double topo1 = 0, topo2 = 0;
    for (const TextoBanda& t : p.textos) {
        if (t.nome == "via1.titulo") topo1 = t.retMm.top();
        if (t.nome == "via2.titulo") topo2 = t.retMm.top();
    }
    EXPECT_LT(topo1, corte);
    EXPECT_GT(topo2, corte);
    for (const TextoBanda& t : p.textos)
        EXPECT_LE(t.retMm.bottom(), 297 - 10 + 0.01) << t.nome.toStdString() << " inside the bottom margin";

    // The PDF as a person reads it.
    ASSERT_TRUE(gravouPdf) << erroPdf.toStdString();
    EXPECT_EQ(paginasDoPdf(pdf), 1);
    // Collapses line breaks and runs of spaces, so a phrase wrapped in the PDF still matches.
    const QString texto = textoDoPdf(pdf, false).simplified();
    EXPECT_EQ(texto.count("RECIBO Nº 321"), 2);
    EXPECT_EQ(texto.count("1.234,50"), 4) << "value and text of each copy";
    EXPECT_TRUE(texto.contains("Referente a REFERE À PARCELA 2/3")) << texto.toStdString();
    EXPECT_EQ(texto.count("GUARUJA, 9 de março de 2026."), 2);
}

TEST_F(ReciboAvulsoTest, LogotipoConfiguravel) {
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(QDir(pasta.path()).filePath("marca.png")));
    abrir(dados());
    // Printed once before the setting exists and once after, from the same open screen, so the
    // setting must be looked up at each print. The relative name resolves against the program
    // folder, which SetUp pointed at pasta.
    clicar(tela->btnImprimir);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().figuras.isEmpty()) << "no file beside the program under the default name";
    Configuracao::definir("LogotipoRecibo", "marca.png");
    clicar(tela->btnImprimir);
    ASSERT_EQ(paginas.size(), 1);
    // One logo for each copy on the sheet.
    ASSERT_EQ(paginas.first().figuras.size(), 2);
    EXPECT_EQ(paginas.first().figuras.first().nome, "via1.logo");
    EXPECT_EQ(paginas.first().figuras.first().imagem.size(), QSize(40, 30));
}

TEST_F(ReciboAvulsoTest, SairEEscFecham) {
    abrir(dados());
    // Sent to the window itself and not to a field; closing this way must neither print nor add a
    // receipt row.
    teclar(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(mostrados, 0);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM recibo").toInt(), 0) << "the screen writes nothing";
}

} // namespace
