/*
 * Follows the remittance screen through a whole cycle: list the boletos, refuse and then confirm
 * the remittance file, and read a bank return that settles one of them. The steps share one screen
 * and one database and depend on their order, because a boleto leaves the list once it has been
 * sent and the return refers to a number from the fixture. Dialogs are answered in advance through
 * msg, which also records what was asked and shown. Results are checked in three places: the
 * screen, the work folder and the receivables table.
 */
#include "core/AppPaths.h"
#include "core/BancoDados.h"
#include "receivables/TfrmGeradorRemessa.h"
#include "screens/base/Grade.h"
#include "tests/boleto/CnabTeste.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class GeradorRemessaTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The agreement number 3128557 matters later: the return record identifies a boleto by
        // this number followed by the boleto number padded to ten digits.
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira) VALUES"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVICOS LTDA', '12.345.678/0001-95')");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (5, 'BOLETO BANCARIO', 'DS')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, endereco, numero, bairro, cidade, uf, cep) VALUES"
                    " (10, 'AUTO POSTO SAO JOAO DAS PALMEIRAS LTDA', '98.765.432/0001-10', 'RUA A', '1', 'CENTRO',"
                    " 'SAO PAULO', 'SP', '01000-000')");
        // Receivables 1 and 2 are two instalments of one order and already have a boleto number
        // and a processing date. Receivable 3 has neither, and the test expects it to stay out of
        // the list.
        executarSql("INSERT INTO contasreceber (codrec, numped, PedidosCR, parcela, codcli, moeda, vlliq, txjuros,"
                    " dtfaturamento, dtvencimento, dtprocessamento, NossoNumero, especie, aceite, RemessaQt, avulso,"
                    " acertado) VALUES"
                    " (1, 4521, '4521', '1/2', 10, 5, 1500, 2, '2026-02-08', '2026-03-10', '2026-02-08', '1508', 'DS', 'S', 0, 'N', 'S'),"
                    " (2, 4521, '4521', '2/2', 10, 5, 1234.56, 2, '2026-02-08', '2026-04-10', '2026-02-08', '1509', 'DS', 'S', 0, 'N', 'S'),"
                    " (3, 4600, '4600', '1/1', 10, 5, 99, 2, '2026-02-08', '2026-04-10', NULL, NULL, 'DS', 'S', 0, 'N', 'S')");
    }
    void abrir() {
        tela = std::make_unique<TfrmGeradorRemessa>();
        // Here the clock belongs to the screen object, so it is set after construction and before
        // show(), and nothing has to be restored afterwards.
        tela->agora = [] { return QDateTime(QDate(2026, 2, 9), QTime(10, 30)); };
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        // Destroys the screen while the test database still exists.
        tela.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<TfrmGeradorRemessa> tela;
};

} // namespace

TEST_F(GeradorRemessaTelaTest, ListaGeraRemessaELeRetorno) {
    abrir();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Gerador de Remessa"));
    EXPECT_FALSE(tela->ProgressBar1->isVisible());
    QStringList titulos;
    // Hidden columns are skipped, so the comparison covers the titles the user sees, in their
    // order.
    for (int c = 0; c < tela->qryLista->columnCount(); ++c)
        if (!tela->DBGrid1->isColumnHidden(c)) titulos << tela->qryLista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"X", "PEDIDO", "MOEDA", "FATURAMENTO", "VENCIMENTO", "VALOR", "CLIENTE"}));
    ASSERT_EQ(tela->qryLista->linhas(), 2);
    // The second row is instalment 2/2, due a month after the first, with its amount in the local
    // format.
    EXPECT_EQ(tela->qryLista->texto(1, tela->qryLista->indiceColuna(QStringLiteral("vlliq"))), QStringLiteral("1.234,56"));

    // Optional help for looking at the layout: with the variable set, a picture of the screen is
    // saved to the path it holds. It has no part in the checks.
    if (qEnvironmentVariableIsSet("TELVARA_TELA_PNG")) tela->grab().save(qEnvironmentVariable("TELVARA_TELA_PNG"));

    // "Gerar Remessa", answered No: nothing.
    msg->respostas = {Resposta::Nao};
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    clicar(tela->btnGerar);
    EXPECT_EQ(msg->perguntas(), QStringList({"Deseja gerar remessa?"}));
    EXPECT_EQ(tela->qryLista->linhas(), 2);
    EXPECT_FALSE(QDir(AppPaths::naPastaTrabalho(QStringLiteral("Remessa"))).exists(QStringLiteral("cb090201.rem")));

    msg->respostas = {Resposta::Sim};
    clicar(tela->btnGerar);
    // The file name carries the day and month of the fixed clock, 0902 for 9 February.
    const QString arquivo = AppPaths::naPastaTrabalho(QStringLiteral("Remessa/cb090201.rem"));
    EXPECT_TRUE(QFile::exists(arquivo));
    ASSERT_FALSE(msg->mensagens().isEmpty());
    EXPECT_TRUE(msg->mensagens().last().startsWith(QStringLiteral("Remessa Gerada com Sucesso\n2 boleto(s), remessa nº 1")))
        << msg->mensagens().last().toStdString();
    // Both boletos were sent, so the list is empty after being read again. The bar is hidden and
    // the exit button usable, which shows that the busy state was undone.
    EXPECT_EQ(tela->qryLista->linhas(), 0);
    EXPECT_FALSE(tela->ProgressBar1->isVisible());
    EXPECT_TRUE(tela->btnSair->isEnabled());

    // A second run finds nothing left to send and reports that instead of writing another file.
    clicar(tela->btnGerar);
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("Remessa já foi gerada"));

    // The bank's return: the first boleto paid.
    const QString retorno = pasta.filePath(QStringLiteral("RET0903.TXT"));
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    // The first field is 3128557 followed by 0000001508, the boleto of receivable 1. Amounts are
    // in cents: 150000 is the face value of 1500.00, 150250 the 1502.50 received and 350 the fee
    // of 3.50 shown in the message.
    r.write(cabecalho400() + "\r\n" + detalhe400("31285570000001508", "06", "120326", 150000, 150250, 350, 2) +
            "\r\n" + trailer400(3) + "\r\n");
    // Closing flushes the content to disk before the screen opens the same path.
    r.close();
    msg->arquivos = {retorno};
    clicar(tela->btnRetorno);
    EXPECT_TRUE(msg->mensagens().last().startsWith(
        QStringLiteral("Arquivo retorno baixado com sucesso\nLiquidados: 1 (recebido 1.502,50, tarifas 3,50)")))
        << msg->mensagens().last().toStdString();
    EXPECT_EQ(msg->ultimo().icone, Icone::Pergunta);
    // The amount received replaces the face value, 1500 becoming 1502.50, while the rate of 2
    // stays. The date 120326 is stored as 12 March 2026, and the file is recorded by name without
    // its folder.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', cxencerrado, vlliq, txjuros, confirmado, arqretorno) FROM contasreceber"
                         " WHERE codrec = 1")
                  .toString(),
              QStringLiteral("2026-03-12|1502.5000|2.0000|X|RET0903.TXT"));

    // A file that is not a return: refused, nothing written; Cancel reads nothing.
    QFile lixo(pasta.filePath(QStringLiteral("lixo.txt")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto nao e um retorno\r\n");
    lixo.close();
    msg->arquivos = {lixo.fileName()};
    clicar(tela->btnRetorno);
    EXPECT_EQ(msg->mensagens().last(), QStringLiteral("O arquivo não é um retorno CNAB 240 nem CNAB 400 do banco."));
    EXPECT_EQ(msg->ultimo().icone, Icone::Aviso);
    // The number of dialogs is taken before the cancelled choice, so that the check below can show
    // that no message followed the file dialog.
    const int antes = int(msg->dialogos.size());
    msg->arquivos = {QString()};
    clicar(tela->btnRetorno);
    EXPECT_EQ(int(msg->dialogos.size()), antes + 1); // only the file dialog

    teclar(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
}
