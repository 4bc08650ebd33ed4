// The user's cash at the desk: "IMPRIMIR CAIXA" (the report's pages read
// line by line) and "FECHAR CAIXA" (every row the closing writes).
#include "AbrirBalcao.h"
#include "BalcaoDeTeste.h"

#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "receivables/FechamentoCaixa.h"
#include "receivables/RelatorioCaixa.h"
#include "receivables/TfrmBaixaTitulo.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

const QDateTime kAgora(QDate(2026, 1, 31), QTime(17, 45, 5));

// A received entry waiting for the closing, as the settlement leaves it.
void recebido(int codrec, const QString& valor, int moeda, int moedaorig, int marcacao = 4, int filial = 1,
              const QString& cliente = QStringLiteral("1")) {
    inserir(ReceberTeste{.codrec = codrec, .numped = 700 + codrec, .codcli = cliente.toInt(), .acertado = "S",
                         .valor = valor, .moeda = moeda, .moedaorig = moedaorig, .filial = filial,
                         .marcacao = marcacao, .parcela = "1/2"});
    executarSql("UPDATE contasreceber SET dtRecebimento = '2026-01-30', codbanco = 1, confirmado = 'N',"
                " historico = 'RECEBIMENTO AÇÃO' WHERE codrec = ?",
                {codrec});
}

class CaixaUsuarioTest : public BalcaoTeste {
protected:
    void SetUp() override {
        BalcaoTeste::SetUp();
        TfrmRecebimentos::Agora = [] { return kAgora; };
        sessao().UsuarioFuncionario = QStringLiteral("7");
        executarSql("INSERT INTO cadparametos (codfilial, contavendamerc) VALUES (1, 33)");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial) VALUES (1, 'TELVARA SERVICOS DE BOMBAS LTDA')");
        TextReport::definirDestino([this](TextReport& r) { paginas << r.paginas(); });
    }
    void TearDown() override {
        TextReport::definirDestino({});
        TfrmRecebimentos::Agora = [] { return QDateTime::currentDateTime(); };
        FechamentoCaixa::antesDoExtrato = nullptr;
        BalcaoTeste::TearDown();
    }
    TfrmRecebimentos* abrir() { return abrirBalcao(); }
    // The report's lines from `de` to `ate` of a page, without blanks at
    // the end, one line of text each.
    std::string linhas(int pagina, int de, int ate) const {
        QStringList r;
        for (int l = de; l <= ate; ++l) r << paginas.value(pagina).linhaTexto(l);
        return r.join(QLatin1Char('\n')).toStdString();
    }
    // The texts of a line as placed: "column=text ...".
    std::string colocados(int pagina, int l) const {
        QStringList campos;
        for (const TextoPagina& x : paginas.value(pagina).textosDaLinha(l))
            campos << QString::number(x.coluna) + QLatin1Char('=') + x.texto;
        return campos.join(QLatin1Char(' ')).toStdString();
    }
    static QString linha(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toString(); }

    QVector<PaginaRelatorio> paginas;
};

TEST_F(CaixaUsuarioTest, RelatorioComBoletoCreditado) {
    recebido(21, "100.00", 1, 1);
    recebido(22, "40.00", 1, 3, 4, 1, "2"); // a boleto the bank credited
    executarSql("UPDATE contasreceber SET dtquitacao = '2026-01-29', Pedidos = '722,718' WHERE codrec = 22");
    recebido(23, "25.50", 4, 4, 4, 1, "3"); // card
    recebido(24, "12.00", 2, 1);            // now a cheque
    recebido(25, "999.00", 1, 1, 5);        // another user's
    recebido(26, "888.00", 1, 1, 4, 2);     // another branch's
    TfrmRecebimentos* t = abrir();
    clicar(t->btnImprimirCaixa);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(msg->dialogos.isEmpty());
    const PaginaRelatorio& p = paginas.first();
    const QString tracos(132, '-');
    // The header, as placed (texts in other pitches than the grid's).
    // The header, as placed (texts in other pitches than the grid's), without accents.
    EXPECT_EQ(colocados(0, 1), "121=PAGINA: 1 de 1");
    EXPECT_EQ(colocados(0, 2), "1=FILIAL: TELVARA SERVICO 47=Relacao de Simples Conferencia do Caixa 122=IMPRESSO POR: ANA");
    EXPECT_EQ(colocados(0, 3),
              "1=Caixa: TODOS 45=Emitido em: 31/01/2026 as 17:45:05 por: ANA 113=IMPRESSO EM: 31/01/2026 17:45:05");
    EXPECT_EQ(p.linhaTexto(4), tracos);
    // By customer name: AUTO POSTO BETA, POSTO 100%_GAMA, POSTO ALFA (two).
    EXPECT_EQ(colocados(0, 7), "1=722,718 81=1/2 86=30/01/2026 95=BOLETO CREDITADO 108=CAIXA LOJA 129=40,00");
    EXPECT_EQ(colocados(0, 8), "1=723 81=1/2 86=30/01/2026 95=CARTAO CREDI 108=CAIXA LOJA 129=25,50");
    EXPECT_EQ(colocados(0, 9), "1=721 81=1/2 86=30/01/2026 95=DINHEIRO 108=CAIXA LOJA 128=100,00");
    EXPECT_EQ(colocados(0, 10), "1=724 81=1/2 86=30/01/2026 95=CHEQUE 108=CAIXA LOJA 129=12,00");
    EXPECT_EQ(p.linhaTexto(11), tracos);
    EXPECT_EQ(p.linhaTexto(12), "RESUMO");
    // Cards by their form at invoicing; cash (100,00 and the credited
    // boleto's 40,00) less the credited boleto.
    EXPECT_EQ(linhas(0, 13, 17), "CARTAO CREDITO                   25,50\n"
                                 "CHEQUE                           12,00\n"
                                 "DINHEIRO                        100,00\n"
                                 "\n"
                                 "TOTAL GERAL........:            177,50");
    // The grand total is the sum of the user's entries of the branch.
    EXPECT_EQ(linha("SELECT CAST(SUM(vlliq) AS CHAR) FROM contasreceber WHERE CodMarcacao = 4 AND codfilial = 1"
                    " AND acertado = 'S'"),
              "177.5000");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM contasreceber WHERE confirmado = 'X'"), "0") << "printing closes nothing";
}

// 60 entries: 58 on the first page (lines 7 to 64), 2 on the second, then
// the separator, the summary and the total.
TEST_F(CaixaUsuarioTest, SessentaEntradasQuebramAPagina) {
    for (int i = 1; i <= 60; ++i) recebido(100 + i, "10.00", 1, 1);
    TfrmRecebimentos* t = abrir();
    clicar(t->btnImprimirCaixa);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].linhaTexto(64).startsWith("858")) << paginas[0].linhaTexto(64).toStdString();
    EXPECT_EQ(paginas[0].linhaTexto(65), "");
    EXPECT_EQ(colocados(1, 1), "121=PAGINA: 2 de 2");
    EXPECT_TRUE(paginas[1].linhaTexto(5).startsWith("PEDIDO")) << "titles again";
    EXPECT_TRUE(paginas[1].linhaTexto(7).startsWith("859"));
    EXPECT_TRUE(paginas[1].linhaTexto(8).startsWith("860"));
    EXPECT_EQ(paginas[1].linhaTexto(9), QString(132, '-'));
    EXPECT_EQ(linhas(1, 10, 13), "RESUMO\n"
                                 "DINHEIRO                        600,00\n"
                                 "\n"
                                 "TOTAL GERAL........:            600,00");
}

TEST_F(CaixaUsuarioTest, SemEntradasNaoImprimeNemFecha) {
    recebido(21, "100.00", 1, 1, 5);
    inserir(ReceberTeste{.codrec = 30, .numped = 730, .marcacao = 4}); // invoiced, not received
    TfrmRecebimentos* t = abrir();
    for (QPushButton* b : {t->btnImprimirCaixa, t->btnFecharCaixa}) {
        msg->dialogos.clear();
        clicar(b);
        EXPECT_EQ(msg->mensagens(), QStringList({"Não há itens confrmados"}));
    }
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(linha("SELECT COUNT(*) FROM extratocaixa"), "0");
}

// Cash, a cheque due in ten days and a cheque due today: all three closed,
// the cheques CP and CA, three bearer lines and three statement rows;
// another user's, another branch's and an invoiced entry are left alone.
TEST_F(CaixaUsuarioTest, FechamentoGravaTudo) {
    recebido(21, "100.00", 1, 1);
    recebido(22, "50.25", 2, 2);
    recebido(23, "30.00", 2, 2, 4, 1, "2");
    executarSql("UPDATE contasreceber SET dtvencimento = CURDATE() + INTERVAL 10 DAY WHERE codrec = 22");
    executarSql("UPDATE contasreceber SET dtvencimento = CURDATE(), codfunc = 9 WHERE codrec = 23");
    executarSql("UPDATE contasreceber SET Recibo = '5,5,6', Pedidos = '721,721' WHERE codrec = 21");
    recebido(24, "70.00", 1, 1, 5);
    recebido(25, "80.00", 1, 1, 4, 2);
    inserir(ReceberTeste{.codrec = 26, .numped = 726, .marcacao = 4});
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Sim};
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(paginas.size(), 1) << "the report is printed first";
    EXPECT_EQ(msg->perguntas(), QStringList({"Tem certeza de que quer fechar o caixa?"}));
    EXPECT_EQ(msg->ultimo().texto, "Caixa fechado com sucesso.");
    EXPECT_EQ(msg->ultimo().titulo, "Informação");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', codrec, confirmado, cxencerrado <=> CURDATE(), CodMarcacao,"
                    " codconta, COALESCE(StatusCH, '-')) ORDER BY codrec) FROM contasreceber"),
              "21:X:1:0:33:-,22:X:1:0:33:CP,23:X:1:0:33:CA,24:N:0:5:0:-,25:N:0:4:0:-,26:N:0:4:0:-");
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', Recibo, Pedidos) FROM contasreceber WHERE codrec = 21"), "5,6|721");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', CodRec, CodFunc, Usuario, DtPorte = CURDATE()) ORDER BY CodRec)"
                    " FROM portador"),
              "21:7:ANA:1,22:7:ANA:1,23:7:ANA:1");
    EXPECT_EQ(linha("SELECT MIN(Historico) FROM portador"), "Fechamento de caixa dia 31/01/2026 às 17:45:05 por ANA");
    // By payment form name, then due date.
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', CodRec, CodMoeda, Valor, codfunc) ORDER BY CodExtrato)"
                    " FROM extratocaixa"),
              "23:2:30.0000:9,22:2:50.2500:0,21:1:100.0000:0");
    EXPECT_EQ(linha("SELECT CONCAT_WS('|', DtMov, Historico, CodUsuario, Usuario, DtLancamento = CURDATE(), CodBanco,"
                    " Tipo, CodFilial, codcli, numped, parcela, dtvencimento) FROM extratocaixa WHERE CodRec = 21"),
              "2026-01-05|RECEBIMENTO ACAO|4|ANA|1|1|C|1|1|721|1/2|2026-01-20");
}

// A failure while writing the statement leaves the whole cash open.
TEST_F(CaixaUsuarioTest, FalhaNoFechamentoDeixaOCaixaAberto) {
    recebido(21, "100.00", 1, 1);
    recebido(22, "50.00", 2, 2);
    TfrmRecebimentos* t = abrir();
    executarSql("DROP TABLE extratocaixa");
    msg->respostas = {Resposta::Sim};
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(msg->ultimo().icone, Icone::Erro);
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', codrec, confirmado, cxencerrado IS NULL, CodMarcacao,"
                    " COALESCE(StatusCH, '-')) ORDER BY codrec) FROM contasreceber"),
              "21:N:1:4:-,22:N:1:4:-");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM portador"), "0");
}

// Any user but the administrator needs an employee code: refused before
// anything is printed. The administrator closes with employee 0.
TEST_F(CaixaUsuarioTest, CodigoDeFuncionario) {
    struct Caso {
        int usuario;
        const char* funcionario;
        std::optional<int> esperado;
    };
    for (const Caso& c : {Caso{4, "7", 7}, Caso{4, "", std::nullopt}, Caso{4, "0", std::nullopt},
                          Caso{4, "abc", std::nullopt}, Caso{4, "F-12", 12}, Caso{1, "", 0}, Caso{1, "7", 0}})
        EXPECT_EQ(FechamentoCaixa::funcionarioDoFechamento(c.usuario, c.funcionario, 1), c.esperado)
            << c.usuario << " " << c.funcionario;

    recebido(21, "100.00", 1, 1);
    sessao().UsuarioFuncionario.clear();
    TfrmRecebimentos* t = abrir();
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(msg->mensagens(), QStringList({"Usuário cadastrado de forma incorreta. Não tem o código de funcionário. "
                                             "Vá até a rotina de Cadastro de Usuário e preencha os campos vazios "
                                             "(FUNCIONÁRIO)."}));
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_EQ(linha("SELECT confirmado FROM contasreceber WHERE codrec = 21"), "N");

    Configuracao::definir(QStringLiteral("UsuarioAdministrador"), 4);
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim};
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(msg->ultimo().texto, "Caixa fechado com sucesso.");
    EXPECT_EQ(linha("SELECT CONCAT(confirmado, (SELECT CodFunc FROM portador)) FROM contasreceber WHERE codrec = 21"),
              "X0");
    EXPECT_TRUE(sessao().UsuarioFuncionario.isEmpty()) << "the session keeps its value";
}

// No to the question: printed, nothing closed.
TEST_F(CaixaUsuarioTest, NaoAPerguntaNaoFecha) {
    recebido(21, "100.00", 1, 1);
    TfrmRecebimentos* t = abrir();
    msg->respostas = {Resposta::Nao};
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(paginas.size(), 1);
    EXPECT_EQ(linha("SELECT CONCAT(confirmado, CodMarcacao) FROM contasreceber WHERE codrec = 21"), "N4");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM portador"), "0");
}

// The road at the desk: two invoiced receivables (cash and a cheque)
// received with interest and a discount, then marked in the cash list,
// printed and closed.
TEST_F(CaixaUsuarioTest, DoFaturadoAoCaixaFechado) {
    TfrmBaixaTitulo::Agora = [] { return kAgora; };
    inserir(ReceberTeste{.codrec = 41, .numped = 801, .valor = "100.00", .moeda = 1, .moedaorig = 1, .marcacao = 4});
    inserir(ReceberTeste{.codrec = 42, .numped = 801, .valor = "50.00", .moeda = 2, .moedaorig = 2, .marcacao = 4,
                         .parcela = "2/2"});
    executarSql("UPDATE contasreceber SET dtvencimento = CURDATE() + INTERVAL 5 DAY WHERE codrec = 42");
    Configuracao::definir(QStringLiteral("UsuariosPrivilegiados"), QStringLiteral("4"));
    TfrmRecebimentos* t = abrir();
    marcar(t->chkPeriodoFaturado, false); // the cheque falls due after the period
    msg->respostas = {Resposta::Sim};
    msg->textos = {QStringLiteral("juros de atraso e desconto")};
    auto espera = quandoAbrir<TfrmBaixaTitulo>([](TfrmBaixaTitulo* b) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(b));
        digitar(b->edtAcrescimos, "5,00");
        digitar(b->edtDeducoes, "2,00");
        clicar(b->AdvGlowButton2);
    });
    clicarLinha(t->RzDBGrid2, 0);
    escolherNoMenuDeContexto(t->RzDBGrid2, "PROCESSAR FATURAMENTO");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(msg->ultimo().texto, "Título baixado com sucesso.");
    // Received: in the cash list, not yet marked.
    ASSERT_EQ(t->qryValoresAnaliticos->linhas(), 2);
    for (int i = 0; i < 2; ++i) {
        clicarLinha(t->RzDBGrid3, i);
        QTest::keyClick(t->RzDBGrid3, Qt::Key_Return);
    }
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', codrec, CodMarcacao, vlliq) ORDER BY codrec)"
                    " FROM contasreceber"),
              "41:4:102.0000,42:4:51.0000");
    msg->respostas = {Resposta::Sim};
    clicar(t->btnFecharCaixa);
    EXPECT_EQ(msg->ultimo().texto, "Caixa fechado com sucesso.");
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].linhaTexto(14), "TOTAL GERAL........:            153,00");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', codrec, acertado, confirmado, COALESCE(StatusCH, '-'),"
                    " CodMarcacao) ORDER BY codrec) FROM contasreceber"),
              "41:S:X:-:0,42:S:X:CP:0");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', CodRec, Valor) ORDER BY CodExtrato) FROM extratocaixa"),
              "42:51.0000,41:102.0000");
    EXPECT_EQ(linha("SELECT GROUP_CONCAT(CONCAT_WS(':', CodRec, VlLiquido) ORDER BY CodRec) FROM cadmovimento"),
              "41:102.0000,42:51.0000");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM portador"), "4");
    EXPECT_EQ(linha("SELECT COUNT(*) FROM historicoBoleto"), "1");
    TfrmBaixaTitulo::Agora = [] { return QDateTime::currentDateTime(); };
}

} // namespace
