// The product lookup: search table, prompts, colours, sort, lowest price,
// stock-out reports.
#include "core/Sessao.h"
#include "cadastros/ConsultaProdutos.h"
#include "screens/base/Grade.h"
#include "cadastros/TfrmConsultaProdutos.h"
#include "tests/support/LancadorTeste.h"
#include "tests/support/Modais.h"
#include "screens/base/TeclaConsultaProdutos.h"
#include "screens/base/TfrmModelo.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Temporizador.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTest>

using namespace telvara;
using namespace telvara::teste;

namespace {

class ConsultaProdutosTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        executarSql(QStringLiteral("INSERT INTO cadsecao (codsecao, secao) VALUES (1, 'FIXADORES'), (2, 'SERVICOS')"));
        executarSql(QStringLiteral("INSERT INTO cadmarcas (codmarca, marca) VALUES (1, 'GERDAU')"));
        executarSql(QStringLiteral(
            "INSERT INTO cadprod (codprod, descricao, referencia, aplicacao, codfabricante, ean13, qtestoque, punit, "
            "vlmenorpreco, revenda, Promocional, CodMarca, codsecao, excluido, materiaprima, TabPreco) VALUES "
            "(120, 'PARAFUSO SEXTAVADO', 'R-10', 'BOMBA', 'F-77', '7890000000120', 10, 2.5, 2, 'S', 'N', 1, 1, 'N', 'N', 'S'),"
            "(121, 'PARAFUSO EXCLUIDO', 'R-11', 'BOMBA', 'F-78', '7890000000121', 10, 2.5, 2, 'S', 'N', 1, 1, 'S', 'N', 'S'),"
            "(122, 'PARAFUSO MATERIA PRIMA', 'R-12', 'BOMBA', 'F-79', '7890000000122', 10, 2.5, 2, 'S', 'N', 1, 1, 'N', 'S', 'S'),"
            "(123, 'PARAFUSO FORA DA TABELA', 'R-13', 'BOMBA', 'F-80', '7890000000123', 10, 2.5, 2, 'S', 'N', 1, 1, 'N', 'N', 'N'),"
            "(124, 'PARAFUSO SEM ESTOQUE', 'R-14', 'TANQUE', 'F-81', '7890000000124', 0, 3, 2, 'S', 'N', 1, 1, 'N', 'N', 'S'),"
            "(125, 'INSTALACAO DE BOMBA', 'S-1', 'BOMBA', '', '', 1, 150, 100, 'N', 'N', 0, 2, 'N', 'N', 'S'),"
            "(126, 'AFERICAO EM OFERTA', 'S-2', 'BOMBA', '', '', 1, 80, 60, 'N', 'S', 0, 2, 'N', 'N', 'S'),"
            "(127, 'ABRACADEIRA 50%_OFF', 'R_15', 'TANQUE', 'F-82', '7890000000127', -2, 1234.5, 1000, 'S', 'N', 1, 1, 'N', 'N', 'S'),"
            "(128, 'ABRACADEIRA 50X', 'R-16', 'TANQUE', 'F-83', '7890000000128', 5, 9, 8, 'S', 'N', 1, 1, 'N', 'N', 'S')"));
        sessao().EmpresaCodigo = QStringLiteral("2");
        sessao().UsuarioCodigo = QStringLiteral("7");
        sessao().UsuarioLogin = QStringLiteral("MARIA");
    }

    void mostrarAtivo(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types a text in the search field and lets the typing pause run out,
    // so the list is read from the database for what was typed.
    void buscarDigitando(TfrmConsultaProdutos& t, const QString& texto) {
        digitar(t.Edit1, texto);
        ASSERT_EQ(t.Edit1->text(), texto.toUpper());
        if (!texto.isEmpty()) dispararTimer(t.findChild<QTimer*>(QStringLiteral("tmrBusca")));
    }
    QList<int> codigos(TfrmConsultaProdutos& t) {
        QList<int> r;
        for (int i = 0; i < t.qryProd->linhas(); ++i) r.append(t.qryProd->valor(i, QStringLiteral("codprod")).toInt());
        return r;
    }
};

} // namespace

TEST_F(ConsultaProdutosTeste, TabelaDeBuscas) {
    struct Caso {
        int filtro;
        QString texto;
        bool estoque;
        QList<int> esperado;
    };
    // In description order: ABRACADEIRA 50%_OFF, ABRACADEIRA 50X, AFERICAO, INSTALACAO, PARAFUSO SEM, PARAFUSO SEXT.
    const QList<Caso> casos = {
        {0, QString(), false, {127, 128, 126, 125, 124, 120}},
        {0, QString(), true, {128, 126, 125, 120}},
        {0, QStringLiteral("PARAF"), false, {124, 120}},
        {0, QStringLiteral("PARAF"), true, {120}},
        {0, QStringLiteral("50%"), false, {127}},
        {0, QStringLiteral("50_"), false, {}},
        {0, QStringLiteral("%"), false, {127}},
        {0, QStringLiteral("' OR 1=1 -- "), false, {}},
        {1, QStringLiteral("12"), false, {127, 128, 126, 125, 124, 120}},
        {1, QStringLiteral("125"), false, {125}},
        {2, QStringLiteral("F-8"), false, {127, 128, 124}},
        {3, QStringLiteral("0120"), false, {120}},
        {4, QStringLiteral("R_"), false, {127}},
        {5, QStringLiteral("TANQUE"), false, {127, 128, 124}},
        {5, QStringLiteral("TANQUE"), true, {128}},
    };
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("filtro %1 texto [%2] estoque %3").arg(c.filtro).arg(c.texto).arg(c.estoque).toStdString());
        t.filtros->button(c.filtro)->click();
        marcar(t.CheckBox1, c.estoque);
        buscarDigitando(t, c.texto);
        EXPECT_EQ(codigos(t), c.esperado);
        EXPECT_EQ(t.lblQuantidade->text(), ConsultaProdutos::textoQuantidade(c.esperado.size()));
    }
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(ConsultaProdutos::textoQuantidade(5), QStringLiteral("05"));
    EXPECT_EQ(ConsultaProdutos::textoQuantidade(120), QStringLiteral("120"));
}

TEST_F(ConsultaProdutosTeste, AberturaEPromptsDosFiltros) {
    TfrmConsultaProdutos t;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Consulta de Produtos"));
    EXPECT_TRUE(t.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(t.filtroAtual(), 0);
    EXPECT_EQ(t.lblPrompt->text(), QStringLiteral("Digite a Descrição do Produto desejado:"));
    EXPECT_EQ(t.qryProd->linhas(), 6) << "lists every product at creation";
    EXPECT_EQ(t.lblQuantidade->text(), QStringLiteral("06"));
    mostrarAtivo(t);

    const QStringList itens = {"Descrição", "Cód. Interno", "Cód. Fabricante", "Cód. Barras", "Referência", "Aplicação"};
    const QStringList prompts = {
        "Digite a Descrição do Produto desejado:", "Digite o Código Inteno do Produto desejado:",
        "Digite o Código do Fabricante do Produto desejado:", "Digite o Código de Barras do Produto desejado:",
        "Digite a Referência do Produto desejado:", "Digite a Aplicação do Produto desejado:"};
    for (int i = 0; i < itens.size(); ++i) {
        EXPECT_EQ(t.filtros->button(i)->text(), itens[i]);
        buscarDigitando(t, QStringLiteral("PARAF"));
        t.filtros->button(i)->click();
        EXPECT_EQ(t.lblPrompt->text(), prompts[i]);
        EXPECT_TRUE(t.Edit1->text().isEmpty()) << "a filter change empties the field";
        EXPECT_EQ(t.qryProd->linhas(), 6) << "and lists every product again";
    }
}

TEST_F(ConsultaProdutosTeste, BuscaAoDigitarEmMaiusculas) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    t.Edit1->setFocus();
    QTest::keyClicks(t.Edit1, QStringLiteral("paraf"));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("PARAF"));
    EXPECT_EQ(codigos(t), (QList<int>{124, 120})) << "narrowed at every key";
    dispararTimer(t.findChild<QTimer*>(QStringLiteral("tmrBusca")));
    EXPECT_EQ(codigos(t), (QList<int>{124, 120})) << "and read again in upper case after the pause";
}

TEST_F(ConsultaProdutosTeste, CoresOfertaVenceServico) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    const QList<int> c = codigos(t);
    const int oferta = c.indexOf(126), servico = c.indexOf(125), comum = c.indexOf(120);
    clicarLinha(t.DBGrid1, comum);
    CorLinha co = t.DBGrid1->corDaLinha(oferta);
    EXPECT_EQ(co.fundo, QColor(0x00, 0x80, 0x00)) << "an offer that is also a service is green";
    EXPECT_EQ(co.texto, QColor(Qt::white));
    EXPECT_EQ(t.DBGrid1->corDaLinha(servico).fundo, QColor(Qt::yellow));
    EXPECT_FALSE(t.DBGrid1->corDaLinha(comum).fundo.has_value());
    EXPECT_TRUE(t.DBGrid1->corDaLinha(comum).negrito) << "the selected row is bold";
    clicarLinha(t.DBGrid1, servico);
    EXPECT_FALSE(t.DBGrid1->corDaLinha(servico).fundo.has_value()) << "a selected service is not yellow";
    clicarLinha(t.DBGrid1, oferta);
    EXPECT_EQ(t.DBGrid1->corDaLinha(oferta).fundo, QColor(0x00, 0x80, 0x00)) << "green selected or not";
}

TEST_F(ConsultaProdutosTeste, ValoresFormatadosEMenorPrecoNoF5) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    const int abracadeira = codigos(t).indexOf(127);
    EXPECT_EQ(t.qryProd->texto(abracadeira, 4), QStringLiteral("1.234,50"));
    EXPECT_EQ(t.qryProd->texto(abracadeira, 3), QStringLiteral("-2,00"));
    EXPECT_TRUE(t.DBGrid1->isColumnHidden(5));
    EXPECT_EQ(t.qryProd->headerData(5, Qt::Horizontal).toString(), QStringLiteral("MENOR PREÇO"));
    t.Edit1->setFocus();
    QTest::keyClick(t.Edit1, Qt::Key_F5);
    EXPECT_FALSE(t.DBGrid1->isColumnHidden(5));
    QTest::keyClick(t.Edit1, Qt::Key_F6);
    EXPECT_TRUE(t.DBGrid1->isColumnHidden(5));
    QTest::keyClick(t.Edit1, Qt::Key_Down);
    EXPECT_TRUE(t.DBGrid1->hasFocus());
}

TEST_F(ConsultaProdutosTeste, TeclasDaBaseDesligadas) {
    LancadorTeste lancador;
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    t.Edit1->setFocus();
    QTest::keyClick(t.Edit1, Qt::Key_F3);
    QTest::keyClick(t.Edit1, Qt::Key_F12);
    QTest::keyClick(t.Edit1, Qt::Key_F7);
    EXPECT_TRUE(lancador.iniciados.isEmpty());
    EXPECT_TRUE(msg->dialogos.isEmpty());
    QTest::keyClick(t.Edit1, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible()) << "Esc clicks Sair [ESC]";
}

TEST_F(ConsultaProdutosTeste, OrdenaPeloTituloENovaBuscaVoltaADescricao) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    t.DBGrid1->ordenarPorTitulo(4); // PREÇO
    EXPECT_EQ(codigos(t), (QList<int>{120, 124, 128, 126, 125, 127}));
    EXPECT_EQ(t.DBGrid1->linhaAtual(), 0);
    t.DBGrid1->ordenarPorTitulo(4);
    EXPECT_EQ(codigos(t), (QList<int>{127, 125, 126, 128, 124, 120}));
    buscarDigitando(t, QStringLiteral("A"));
    EXPECT_EQ(codigos(t).first(), 127) << "a new search brings back the order by description";
    EXPECT_EQ(t.qryProd->colunaOrdenada(), -1);
}

TEST_F(ConsultaProdutosTeste, FaltaNoEstoqueGravaUmaLinhaExata) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    clicarLinha(t.DBGrid1, codigos(t).indexOf(120));
    t.INFORMARFALTANOESTOQUE1->trigger();
    ASSERT_TRUE(t.pnlFalta->isVisible());
    EXPECT_FALSE(t.DBGrid1->isEnabled());
    EXPECT_FALSE(t.Edit1->isEnabled());
    EXPECT_EQ(t.lblProdutoFalta->text(), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_TRUE(t.edtQTDE->hasFocus());
    digitar(t.edtQTDE, QStringLiteral("3"));
    const QDateTime antes = valorUnico(QStringLiteral("SELECT NOW()")).toDateTime();
    QTest::keyClick(t.edtQTDE, Qt::Key_Return);
    const QDateTime depois = valorUnico(QStringLiteral("SELECT NOW()")).toDateTime();
    EXPECT_FALSE(t.pnlFalta->isVisible());
    EXPECT_TRUE(t.DBGrid1->isEnabled());
    EXPECT_TRUE(msg->dialogos.isEmpty()) << "nothing is shown to confirm it";

    Consulta q(QStringLiteral("SELECT CodFilial, CodProd, CodCli, Qt, Data, Hora, CodUsur, Usuario, NumPed, VLUNIT FROM ruptura"));
    q.exigir();
    ASSERT_EQ(q.tamanho(), 1);
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toInt(), 2);
    EXPECT_EQ(q.valor(1).toInt(), 120);
    EXPECT_EQ(q.valor(2).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.valor(3).toDouble(), 3.0);
    const QDateTime quando(q.valor(4).toDate(), q.valor(5).toTime());
    EXPECT_GE(quando, antes.addSecs(-1));
    EXPECT_LE(quando, depois);
    EXPECT_EQ(q.valor(6).toInt(), 7);
    EXPECT_EQ(q.valor(7).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(q.valor(8).toInt(), 0);
    EXPECT_DOUBLE_EQ(q.valor(9).toDouble(), 2.5);
}

TEST_F(ConsultaProdutosTeste, FaltaRecusadaSemQuantidadeOuSemProdutoEXNaoGrava) {
    TfrmConsultaProdutos t;
    mostrarAtivo(t);
    auto contar = [] { return valorUnico(QStringLiteral("SELECT COUNT(*) FROM ruptura")).toInt(); };

    // "X" after typing a quantity writes nothing.
    clicarLinha(t.DBGrid1, 0);
    t.INFORMARFALTANOESTOQUE1->trigger();
    digitar(t.edtQTDE, QStringLiteral("4"));
    t.AdvGlowButton2->click();
    EXPECT_FALSE(t.pnlFalta->isVisible());
    EXPECT_TRUE(t.Edit1->isEnabled());
    EXPECT_EQ(contar(), 0);

    // Quantities that are not above zero.
    for (const QString& qt : {QString(), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("-1"),
                              QStringLiteral("ABC"), QStringLiteral("1,23456")}) {
        SCOPED_TRACE(qt.toStdString());
        msg->dialogos.clear();
        t.INFORMARFALTANOESTOQUE1->trigger();
        digitar(t.edtQTDE, qt);
        ASSERT_EQ(t.edtQTDE->text(), qt);
        t.btnFalta->click();
        EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Informe uma quantidade maior que zero.")});
        EXPECT_TRUE(t.pnlFalta->isVisible()) << "the panel stays for a correct quantity";
        EXPECT_EQ(contar(), 0);
        t.AdvGlowButton2->click();
    }
    EXPECT_EQ(ConsultaProdutos::quantidadeValida(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));

    // An empty list: no product, no panel.
    buscarDigitando(t, QStringLiteral("NAO EXISTE"));
    msg->dialogos.clear();
    t.INFORMARFALTANOESTOQUE1->trigger();
    EXPECT_FALSE(t.pnlFalta->isVisible());
    EXPECT_EQ(msg->mensagens(), QStringList{QStringLiteral("Selecione um produto na lista.")});
    EXPECT_EQ(contar(), 0);
}

TEST_F(ConsultaProdutosTeste, DigitarEstreitaNaHoraELeDeNovoNaPausa) {
    TfrmConsultaProdutos t;
    QTimer* pausa = t.findChild<QTimer*>(QStringLiteral("tmrBusca"));
    ASSERT_TRUE(pausa);
    EXPECT_EQ(pausa->interval(), 250);
    EXPECT_TRUE(pausa->isSingleShot());
    // A product written by someone else after the list was read.
    executarSql(QStringLiteral(
        "INSERT INTO cadprod (codprod, descricao, qtestoque, punit, revenda, Promocional, codsecao, excluido, "
        "materiaprima, TabPreco) VALUES (130, 'PARAFUSO NOVO', 1, 1, 'S', 'N', 1, 'N', 'N', 'S')"));
    mostrarAtivo(t);
    digitar(t.Edit1, QStringLiteral("PARA"));
    EXPECT_EQ(codigos(t), (QList<int>{124, 120})) << "narrowed at once from the rows on screen";
    EXPECT_EQ(t.lblQuantidade->text(), QStringLiteral("02"));
    teclar(t.Edit1, QStringLiteral("FUSO S"));
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("PARAFUSO S"));
    EXPECT_EQ(codigos(t), (QList<int>{124, 120}));
    dispararTimer(pausa);
    EXPECT_EQ(codigos(t), (QList<int>{124, 120})) << "read again after the pause";
    EXPECT_FALSE(pausa->isActive());
    QTest::keyClick(t.Edit1, Qt::Key_Backspace);
    QTest::keyClick(t.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(t.Edit1->text(), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(codigos(t), (QList<int>{124, 120})) << "the rows on screen until the pause";
    dispararTimer(pausa);
    EXPECT_EQ(codigos(t), (QList<int>{130, 124, 120})) << "a shorter text reads the database";
}

// The search looks the section and the brand up per product: the rows, the
// fields and the values must be those of joining the section (products
// without one left out) and left-joining the brand (empty when missing).
TEST_F(ConsultaProdutosTeste, BuscaDaOsMesmosRegistrosQueAJuncao) {
    executarSql(QStringLiteral(
        "INSERT INTO cadprod (codprod, descricao, qtestoque, punit, vlmenorpreco, revenda, Promocional, CodMarca, "
        "codsecao, excluido, materiaprima, TabPreco) VALUES "
        "(140, 'PARAFUSO SECAO APAGADA', 1, 1, 1, 'S', 'N', 1, 9, 'N', 'N', 'S'),"
        "(141, 'PARAFUSO MARCA APAGADA', 1, 1.25, NULL, 'S', 'N', 7, 2, 'N', 'N', 'S'),"
        "(142, 'PARAFUSO SEM SECAO', 1, 1, 1, 'S', 'N', 1, NULL, 'N', 'N', 'S')"));
    const QString juncao = QStringLiteral(
        "SELECT p.revenda, p.referencia, p.aplicacao, p.codprod, p.descricao, p.qtestoque, "
        "p.punit, p.codfabricante, s.secao, p.ean13, p.vlmenorpreco, p.Promocional, m.marca AS MARCA "
        "FROM cadprod p JOIN cadsecao s ON s.codsecao = p.codsecao "
        "LEFT JOIN cadmarcas m ON m.codmarca = p.CodMarca "
        "WHERE p.excluido = 'N' AND p.materiaprima = 'N' AND p.TabPreco = 'S'%1%2 ORDER BY p.descricao, p.codprod");
    auto linhas = [](Consulta& q) {
        QList<QVariantList> r;
        const QSqlRecord rec = q.registro();
        QVariantList nomes;
        for (int i = 0; i < rec.count(); ++i) nomes.append(rec.fieldName(i));
        r.append(nomes);
        while (q.proximo()) {
            QVariantList l;
            for (int i = 0; i < rec.count(); ++i) l.append(q.valor(i));
            r.append(l);
        }
        return r;
    };
    const QStringList textos = {QString(), QStringLiteral("PARAFUSO"), QStringLiteral("1"), QStringLiteral("TANQUE")};
    int comparadas = 0;
    for (int filtro = 0; filtro < ConsultaProdutos::filtros().size(); ++filtro)
        for (const QString& texto : textos)
            for (bool estoque : {false, true}) {
                SCOPED_TRACE(QStringLiteral("filtro %1 texto [%2] estoque %3").arg(filtro).arg(texto).arg(estoque).toStdString());
                Consulta nova;
                ConsultaProdutos::buscar(nova, filtro, texto, estoque);
                const auto obtidas = linhas(nova);
                Consulta ref(juncao.arg(texto.isEmpty() ? QString()
                                                         : QStringLiteral(" AND %1 LIKE :texto")
                                                               .arg(ConsultaProdutos::filtros()[filtro].coluna),
                                        estoque ? QStringLiteral(" AND p.qtestoque > 0") : QString()));
                if (!texto.isEmpty()) ref.bind(QStringLiteral("texto"), QStringLiteral("%") + texto + '%');
                ref.exigir();
                const auto esperadas = linhas(ref);
                EXPECT_EQ(obtidas, esperadas);
                comparadas += static_cast<int>(esperadas.size()) - 1;
            }
    EXPECT_GT(comparadas, 50);
    // The product of a deleted brand is listed with no brand; those without a section are not.
    Consulta q;
    ConsultaProdutos::buscar(q, 0, QStringLiteral("APAGADA"), false);
    const auto r = linhas(q);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1][3].toInt(), 141);
    EXPECT_TRUE(r[1][12].isNull());
    EXPECT_EQ(r[1][8].toString(), QStringLiteral("SERVICOS"));
}

namespace {

class DialogoComF7 : public TfrmModelo {
public:
    DialogoComF7() {
        auto* e = new QLineEdit(Panel2);
        e->setObjectName(QStringLiteral("edtA"));
        resize(400, 200);
    }
};

} // namespace

TEST_F(ConsultaProdutosTeste, F7DeUmaTelaAbreAConsultaModalSobreElaELiberaAoFechar) {
    const AbridorConsultaProdutos anterior = definirAbridorConsultaProdutos(&abrirConsultaProdutos);
    DialogoComF7 d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QPointer<TfrmConsultaProdutos> vista;
    QWidget* dono = nullptr;
    quandoAbrir<TfrmConsultaProdutos>([&](TfrmConsultaProdutos* c) {
        vista = c;
        dono = c->parentWidget();
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta de Produtos"));
        EXPECT_TRUE(c->isModal());
        c->btnSair->click();
    });
    auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtA"));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F7);
    EXPECT_EQ(dono, &d);
    EXPECT_TRUE(vista.isNull()) << "freed when it closes";
    EXPECT_TRUE(frmConsultaProdutos.isNull());
    definirAbridorConsultaProdutos(anterior);
}

namespace {

// A catalogue with accents, wildcards and mixed case in its descriptions.
class BuscaPorTrigramasTeste : public ConsultaProdutosTeste {
protected:
    void SetUp() override {
        ConsultaProdutosTeste::SetUp();
        const QStringList descricoes = {
            "Ação de Graças 50%", "ACAO DE GRACAS 50X", "acao minúscula", "VÁLVULA ÁGUA 1/2\"", "valvula agua 3_4",
            "PORCA 50%_OFF", "porca 50__off", "Bico Automático", "BICO AUTOMATICO", "coração de bomba",
            "MANGUEIRA ÉTER", "Mangueira eter", "SERVIÇO DE AFERIÇÃO", "servico de afericao", "  espaços  nas  pontas ",
            "Ǆ dígrafo", "ÑANDU ñandu", "ab", "abc", "x%y_z\\w"};
        for (int i = 0; i < descricoes.size(); ++i)
            executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, qtestoque, punit, revenda, Promocional, "
                                       "CodMarca, codsecao, excluido, materiaprima, TabPreco) VALUES "
                                       "(?, ?, ?, 1, 'S', 'N', 1, 1, 'N', 'N', 'S')"),
                        {500 + i, descricoes[i], i % 3});
    }
    static QList<QVariantList> linhas(Consulta& q) {
        QList<QVariantList> r;
        const int n = q.registro().count();
        while (q.proximo()) {
            QVariantList l;
            for (int i = 0; i < n; ++i) l.append(q.valor(i));
            r.append(l);
        }
        return r;
    }
    // The plain statement: a LIKE over every description.
    static QList<QVariantList> semIndice(const QString& texto, bool estoque) {
        Consulta q(ConsultaProdutos::sqlBusca(0, estoque));
        q.bind(QStringLiteral("texto"), QStringLiteral("%") + escaparLike(texto) + '%').exigir();
        return linhas(q);
    }
    static QList<QVariantList> comIndice(const QString& texto, bool estoque) {
        EXPECT_TRUE(ConsultaProdutos::montarBusca(0, texto, estoque).sql.contains(QStringLiteral("cadprod_trigrama")));
        Consulta q;
        ConsultaProdutos::buscar(q, 0, texto, estoque);
        return linhas(q);
    }
    int comparar() {
        const QStringList textos = {
            "AÇÃO", "acao", "Ação de", "GRAÇAS 50%", "50%", "50_", "50X", "%_O", "0__", "_OF", "ção", "CAO",
            "VÁLVULA", "valvula agua", "1/2\"", "3_4", "Automático", "AUTOMATICO bico", "TICO", "CORAÇÃO",
            "ÉTER", "eter", "AFERIÇÃO", "espaços  nas", "  e", "as ", "ǅ D", "dígrafo", "ñandu", "NANDU",
            "abc", "bc ", "x%y", "y_z", "z\\w", "_z\\", "PARAFUSO", "PARAFUSO S", "SEXTAVADO", "RAF", "QQQ",
            "ABRACADEIRA 50", "DEIRA 50%_O"};
        int linhasComparadas = 0;
        for (const QString& texto : textos)
            for (bool estoque : {false, true}) {
                SCOPED_TRACE(QStringLiteral("[%1] estoque %2").arg(texto).arg(estoque).toStdString());
                EXPECT_TRUE(ConsultaProdutos::usaTrigramas(0, texto));
                const auto esperadas = semIndice(texto, estoque);
                EXPECT_EQ(comIndice(texto, estoque), esperadas);
                linhasComparadas += static_cast<int>(esperadas.size());
            }
        return linhasComparadas;
    }
};

} // namespace

TEST_F(BuscaPorTrigramasTeste, PecasDoTextoDigitado) {
    EXPECT_TRUE(ConsultaProdutos::trigramas(QStringLiteral("AB")).isEmpty());
    EXPECT_FALSE(ConsultaProdutos::usaTrigramas(0, QStringLiteral("AB")));
    EXPECT_FALSE(ConsultaProdutos::usaTrigramas(1, QStringLiteral("123")));
    EXPECT_FALSE(ConsultaProdutos::usaTrigramas(4, QStringLiteral("REF00")));
    EXPECT_EQ(ConsultaProdutos::trigramas(QStringLiteral("AÇÃO")), (QStringList{"AÇÃ", "ÇÃO"}));
    EXPECT_EQ(ConsultaProdutos::trigramas(QStringLiteral("ABAB CAB")), (QStringList{"ABA", "BAB", "AB ", "B C", " CA", "CAB"}));
    // The rarest three, in the text's order among equals: each in one description.
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, revenda, Promocional, codsecao, excluido, "
                               "materiaprima, TabPreco) VALUES (700, 'ABAB', 'S', 'N', 1, 'N', 'N', 'S'), "
                               "(701, 'ABAB CAB', 'S', 'N', 1, 'N', 'N', 'S'), (702, 'CAB EIRA', 'S', 'N', 1, 'N', 'N', 'S')"));
    EXPECT_EQ(ConsultaProdutos::trigramasMaisRaros(QStringLiteral("ABAB CAB EIR")),
              (QStringList{"B C", " CA", "B E"}));
    EXPECT_EQ(ConsultaProdutos::trigramasMaisRaros(QStringLiteral("ABAB")), (QStringList{"ABA", "BAB"}));
    // Characters beyond the basic plane count as one, as the server counts them.
    EXPECT_EQ(ConsultaProdutos::trigramas(QStringLiteral("A\U0001F600BC")), (QStringList{"A\U0001F600B", "\U0001F600BC"}));
}

// The trigram table gives exactly the products of the plain LIKE, in its order.
TEST_F(BuscaPorTrigramasTeste, MesmasLinhasQueOLikeSobreTodasAsDescricoes) {
    EXPECT_GT(comparar(), 60);
}

// Every later write of a description (by this program or any other) keeps the table right.
TEST_F(BuscaPorTrigramasTeste, InclusaoAlteracaoEExclusaoMantemOIndice) {
    executarSql(QStringLiteral("INSERT INTO cadprod (codprod, descricao, qtestoque, punit, revenda, Promocional, "
                               "codsecao, excluido, materiaprima, TabPreco) VALUES "
                               "(600, 'CONEXÃO AUTOMÁTICA 50%', 1, 1, 'S', 'N', 1, 'N', 'N', 'S')"));
    executarSql(QStringLiteral("UPDATE cadprod SET descricao = 'PARAFUSO ETER' WHERE codprod = 120"));
    executarSql(QStringLiteral("UPDATE cadprod SET descricao = 'válvula água 3_4' WHERE codprod = 504"));
    executarSql(QStringLiteral("UPDATE cadprod SET qtestoque = 7 WHERE codprod = 507"));
    executarSql(QStringLiteral("DELETE FROM cadprod WHERE codprod = 508"));
    executarSql(QStringLiteral("REPLACE INTO cadprod (codprod, descricao, qtestoque, punit, revenda, Promocional, "
                               "codsecao, excluido, materiaprima, TabPreco) VALUES "
                               "(509, 'CORAÇÃO NOVO', 1, 1, 'S', 'N', 1, 'N', 'N', 'S')"));
    EXPECT_EQ(comIndice(QStringLiteral("SEXTAVADO"), false), QList<QVariantList>{}) << "the old description is gone";
    EXPECT_EQ(comIndice(QStringLiteral("ETER"), false).size(), 3);
    EXPECT_EQ(comIndice(QStringLiteral("CONEXAO AUTO"), false).size(), 1);
    EXPECT_GT(comparar(), 60);
}

// The lookup opens on its first rows and the rest of the catalogue arrives
// from a worker; what the screen then shows is the plain statement's list.
TEST_F(BuscaPorTrigramasTeste, TelaAbreComAsPrimeirasLinhasEORestoChegaDepois) {
    const int pagina = TfrmConsultaProdutos::PrimeiraPagina;
    TfrmConsultaProdutos::PrimeiraPagina = 4;
    TfrmConsultaProdutos t;
    TfrmConsultaProdutos::PrimeiraPagina = pagina;
    // The rest is handed over through the event loop: listen before anything
    // lets it run, and look at the first rows before the window is shown.
    QSignalSpy lido(&t, &TfrmConsultaProdutos::restoLido);
    Consulta todos(ConsultaProdutos::sqlBusca(-1, false));
    todos.exigir();
    const auto esperadas = linhas(todos);
    ASSERT_GT(esperadas.size(), 20);
    QList<int> esperados;
    for (const QVariantList& l : esperadas) esperados << l.at(3).toInt();
    EXPECT_EQ(codigos(t), esperados.mid(0, 4)) << "the first rows at once";
    ASSERT_TRUE(t.lendoResto());
    mostrarAtivo(t);
    // Typing while the rest is read narrows the rows on screen.
    t.Edit1->setFocus();
    QTest::keyClicks(t.Edit1, QStringLiteral("a"));
    if (lido.isEmpty()) ASSERT_TRUE(lido.wait(60000));
    EXPECT_EQ(lido.size(), 1);
    QList<int> comA;
    for (const QVariantList& l : esperadas)
        if (l.at(4).toString().contains(QStringLiteral("A"), Qt::CaseInsensitive) ||
            l.at(4).toString().contains(QStringLiteral("Á"), Qt::CaseInsensitive) ||
            l.at(4).toString().contains(QStringLiteral("Ã"), Qt::CaseInsensitive))
            comA << l.at(3).toInt();
    EXPECT_EQ(codigos(t), comA) << "the whole catalogue, narrowed by what was typed meanwhile";
    EXPECT_EQ(t.lblQuantidade->text(), ConsultaProdutos::textoQuantidade(comA.size()));
    EXPECT_TRUE(msg->dialogos.isEmpty());
}
