/*
 * Gives the desk's tests a known starting state: a few base rows, a session for ANA, a fixed day
 * and the links between desk, invoicing and treasury. SetUp prepares this before a test, which
 * then adds its own rows with inserir and opens the desk with abrir. Clocks, links and settings
 * are shared by the whole process, so TearDown puts them back. The remaining helpers read the
 * desk's lists as text and wait for an e-mail sent in the background.
 */
#include "BalcaoDeTeste.h"

#include "core/Configuracao.h"
#include "mail/SmtpClient.h"
#include "core/Sessao.h"
#include "receivables/FaturamentoParcelamento.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/Correntistas.h"
#include "screens/base/Grade.h"
#include "treasury/LigacoesTesouraria.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace telvara::teste {

void inserir(const PedidoTeste& p) {
    executarSql(QStringLiteral("INSERT INTO pedido (numped, codcli, dtpedido, tipopedido, Estatistica, numchassi,"
                               " dtfatura, vlliquido, CodChamado, codmoeda, usuariodig, CodMarcacao, vlcomissao)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.numped, p.codcli, p.dtpedido, p.tipopedido, p.estatistica, p.numchassi, p.dtfatura, p.valor,
                 p.chamado, p.codmoeda, p.usuariodig, p.marcacao, p.comissao});
}

void inserir(const ReceberTeste& r) {
    // The values are bound by position: 19 markers for 22 columns, because dtfaturamento, tipo and
    // nomeusur are fixed in the text. pedidosCR is bound twice, for PedidosCR and Pedidos, and a
    // null QVariant is stored as NULL.
    executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, PedidosCR, Pedidos, codcli, acertado,"
                               " dtvencimento, dtfaturamento, vlliq, moeda, moedaorig, codfilial, CodMarcacao, parcela,"
                               " avulso, CodChamado, cxencerrado, dtcancelamento, NossoNumero, vlcomissao, tipo,"
                               " nomeusur)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, '2026-01-05', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F',"
                               " 'ANA')"),
                {r.codrec, r.numped, r.pedidosCR, r.pedidosCR, r.codcli, r.acertado, r.vencimento, r.valor, r.moeda,
                 r.moedaorig, r.filial, r.marcacao, r.parcela, r.avulso, r.chamado, r.cxencerrado, r.cancelamento,
                 r.nossoNumero, r.comissao});
}

void BalcaoTeste::SetUp() {
    TesteComBanco::SetUp();
    receber::TfrmRecebimentos::Hoje = [] { return kHojeBalcao; };
    receber::TfrmParcelamento::Hoje = [] { return kHojeBalcao; };
    receber::ligarFaturamentoParcelamento();
    tesouraria::ligarCorrentistas();
    Sessao& s = sessao();
    s.UsuarioLogin = QStringLiteral("ANA");
    s.UsuarioCodigo = QStringLiteral("4");
    s.UsuarioCaixa = QStringLiteral("1");
    s.EmpresaCodigo = QStringLiteral("1");
    executarSql("INSERT INTO cadusuario (codusur, login) VALUES (4, 'ANA'), (5, 'BRUNO'), (8, 'CARLA')");
    executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo, txadministrativa) VALUES"
                " (1, 'DINHEIRO', 'D', 0), (2, 'CHEQUE', 'CH', 0), (3, 'BOLETO', 'DS', 0),"
                " (4, 'CARTAO CREDITO', 'CC', 0)");
    executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (1, 'CAIXA LOJA', 'S')");
    // The third name holds % and _, which are wildcards in LIKE: a search that passes them on
    // unescaped could match other customers too.
    executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf) VALUES"
                " (1, 'POSTO ALFA', '12.345.678/0001-95', '000.000.000-00'),"
                " (2, 'AUTO POSTO BETA', '123', '111.222.333-44'),"
                " (3, 'POSTO 100%_GAMA', '', '')");
}

void BalcaoTeste::TearDown() {
    // The desk goes before the database it reads. The check covers tests that opened no desk or
    // have already deleted it.
    if (receber::frmRecebimentos) delete receber::frmRecebimentos.data();
    receber::TfrmParcelamento::processarFaturamento = nullptr;
    receber::FaturamentoParcelamento::antesDeGravar = nullptr;
    receber::TfrmRecebimentos::Hoje = [] { return QDate::currentDate(); };
    receber::TfrmParcelamento::Hoje = [] { return QDate::currentDate(); };
    acessoCorrentistas() = {};
    Configuracao::limpar();
    TesteComBanco::TearDown();
}

receber::TfrmRecebimentos* BalcaoTeste::abrir() {
    receber::frmRecebimentos = new receber::TfrmRecebimentos();
    receber::frmRecebimentos->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(receber::frmRecebimentos.data()));
    return receber::frmRecebimentos.data();
}

void BalcaoTeste::esperarEnvioBoleto(receber::TfrmRecebimentos* t) {
    EnvioEmSegundoPlano* e = t->envioBoletoEmAndamento();
    ASSERT_NE(e, nullptr);
    // The spy must listen before aguardar, or an early signal would be lost. The result may come
    // through the event loop, so up to ten rounds are given for it, and the last processEvents
    // lets the desk's own reaction run.
    QSignalSpy spy(e, &EnvioEmSegundoPlano::concluido);
    e->aguardar();
    for (int i = 0; i < 10 && spy.isEmpty(); ++i) QCoreApplication::processEvents();
    ASSERT_EQ(spy.size(), 1);
    QCoreApplication::processEvents();
}

int BalcaoTeste::linhaDe(const ModeloGrade* m, const QString& campo, const QVariant& valor) {
    // Both sides are compared as text, so a qint64 951 matches whatever number type the list
    // returns.
    for (int i = 0; i < m->linhas(); ++i)
        if (m->valor(i, campo).toString() == valor.toString()) return i;
    ADD_FAILURE() << "no row " << valor.toString().toStdString();
    return -1;
}

QStringList BalcaoTeste::coluna(const ModeloGrade* m, const QString& campo) {
    QStringList r;
    for (int i = 0; i < m->linhas(); ++i) r << m->valor(i, campo).toString();
    return r;
}

} // namespace telvara::teste
