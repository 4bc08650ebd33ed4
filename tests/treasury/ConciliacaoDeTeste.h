/*
 * Lets a test describe a receivable by the few fields that matter to it and writes it as a
 * contasreceber row. The fixture's SetUp supplies the customers and payment forms those rows name
 * by number, and fixes the treasury clock so that results depending on the date can be compared
 * exactly. TearDown undoes the shared settings, which outlive a single test.
 */
#pragma once
// The rows the reconciliation and cash-book tests share: users, payment
// forms, customers and receivables in the state the cash closing leaves them
// (or later ones), with the session of a privileged user of branch 1.
#include "core/BancoDados.h"
#include "core/Configuracao.h"
#include "core/Sessao.h"
#include "tests/support/BancoDeTeste.h"
#include "treasury/TelasTesouraria.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace telvara::teste {

// A receivable in the closed cash: awaiting reconciliation unless the
// reconciliation date or the closed flag are given.
struct EntradaConciliacao {
    qint64 codrec = 0;
    // Text rather than a double, so the amount reaches the SQL exactly as written.
    QString valor = QStringLiteral("100.00");
    int codcli = 1;
    int moeda = 1;
    int moedaorig = 1;
    QVariant conciliacao = QVariant(); // DtConciliacao
    QString confirmado = QStringLiteral("X");
    int filial = 1;
    QString parcela = QStringLiteral("1/1");
    QString avulso = QStringLiteral("N");
    QVariant pedidosCR = QVariant();
    QVariant cancelamento = QVariant();
    int marcacao = 0;
    QDate faturamento = QDate(2026, 3, 2);
    qint64 numped = 0; // 1000 + codrec when 0
};

// Some fields fill two columns: pedidosCR goes to PedidosCR and Pedidos, faturamento to the
// billing and the due date. With codrec 7 and numped 0 the order number becomes 1007. The obs text
// is the same on every row, cancelled or not.
inline void inserir(const EntradaConciliacao& e) {
    executarSql(QStringLiteral("INSERT INTO contasreceber (codrec, numped, PedidosCR, Pedidos, codcli, acertado,"
                               " confirmado, cxencerrado, DtConciliacao, dtfaturamento, dtvencimento, vlliq, moeda,"
                               " moedaorig, codfilial, CodMarcacao, parcela, avulso, dtcancelamento, obs)"
                               " VALUES (?, ?, ?, ?, ?, 'S', ?, '2026-03-02', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                               " 'CLIENTE DESISTIU')"),
                {e.codrec, e.numped ? e.numped : 1000 + e.codrec, e.pedidosCR, e.pedidosCR, e.codcli, e.confirmado,
                 e.conciliacao, e.faturamento, e.faturamento, e.valor, e.moeda, e.moedaorig, e.filial, e.marcacao,
                 e.parcela, e.avulso, e.cancelamento});
}

class ConciliacaoTeste : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        Sessao& s = sessao();
        s.UsuarioLogin = QStringLiteral("CARLA");
        s.UsuarioCodigo = QStringLiteral("8");
        s.EmpresaCodigo = QStringLiteral("1");
        executarSql("INSERT INTO cadusuario (codusur, login) VALUES (4, 'ANA'), (5, 'BRUNO'), (8, 'CARLA')");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH'),"
                    " (3, 'BOLETO', 'DS'), (4, 'CARTAO CREDITO', 'CC'), (5, 'DEPÓSITO', 'DB')");
        executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (1, 'POSTO ALFA', '12.345.678/0001-95'),"
                    " (2, 'AUTO POSTO BETA', '98.765.432/0001-10'), (3, 'COMERCIAL GAMA', '')");
        tesouraria::relogioTesouraria() = [] { return QDateTime(QDate(2026, 3, 31), QTime(17, 45, 5)); };
    }
    void TearDown() override {
        // The clock is reached through a shared reference, so without this reset later tests in
        // the process would still see 31 March 2026.
        tesouraria::relogioTesouraria() = [] { return QDateTime::currentDateTime(); };
        Configuracao::limpar();
        TesteComBanco::TearDown();
    }
    static QString texto(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toString(); }
};

} // namespace telvara::teste
