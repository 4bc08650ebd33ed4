/*
 * Provides the common starting state for tests that need payables, and short helpers to add one
 * and to read single values back. SetUp fills the session and the register tables after the base
 * fixture has run, and derived fixtures call it before adding rows of their own. A test then
 * describes a payable with TituloTeste, passes it to titulo and checks the result through contar
 * or dinheiro.
 */
#pragma once
// The rows the settlement tests of payables start from: the session of user
// 8 ("CAIXA", cash box 3, company 1), the payment forms, two accounts, two
// suppliers, an employee and a doctor; payables are added by each test.
#include "core/BancoDados.h"
#include "core/Dinheiro.h"
#include "core/Sessao.h"
#include "tests/support/BancoDeTeste.h"

#include <QDate>
#include <QString>

namespace telvara::teste {

// Meant for designated initializers: {.codconta = 8} changes the account and keeps the other
// defaults. Setting codfunc or codmedico alone leaves supplier 5 on the row as well, so clear
// codfornec when the payable must have no supplier.
struct TituloTeste {
    int codfornec = 5;
    int codfunc = 0;
    int codmedico = 0;
    QString valor = QStringLiteral("100");
    QDate vencimento = QDate::currentDate();
    QString liberado = QStringLiteral("S");
    QString historico = QStringLiteral("CONTA DE ÁGUA");
    QString numnota = QStringLiteral("123-A");
    int codconta = 7;
};

class DadosBaixa : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        Sessao& s = sessao();
        s.UsuarioCodigo = QStringLiteral("8");
        s.UsuarioLogin = QStringLiteral("CAIXA");
        s.UsuarioCaixa = QStringLiteral("3");
        s.EmpresaCodigo = QStringLiteral("1");
        s.UsuarioFuncionario = QStringLiteral("0");
        // Payments start unblocked. This row must exist for bloqueio to work, since that helper
        // updates and does not insert.
        executarSql("INSERT INTO cadparametos (codfilial, BloqueioPagamentos) VALUES (1, 'N')");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (1, 'DINHEIRO', 'D'), (2, 'CHEQUE', 'CH'),"
                    " (3, 'CHEQUE PROPRIO', 'CP')");
        executarSql("INSERT INTO cadbanco (codbanco, banco, caixa) VALUES (3, 'CAIXA LOJA', 'S'), (4, 'BANCO DO BRASIL', 'N')");
        executarSql("INSERT INTO cadfornec (codfornec, fornecedor, fantasia) VALUES (5, 'POSTO SUL LTDA', 'POSTO SUL'),"
                    " (6, 'AGUA E ESGOTO SA', 'SABESP')");
        executarSql("INSERT INTO cadfunc (codfunc, nome, apelido) VALUES (3, 'JOAO DA SILVA', 'JOAOZINHO')");
        executarSql("INSERT INTO cadmedico (codmedico, medico) VALUES (2, 'DR. PAULO')");
        executarSql("INSERT INTO cadcontagerencial (codconta, descricao) VALUES (7, 'AGUA E LUZ'), (8, 'SALARIOS')");
    }

    static void bloqueio(bool ligado) {
        executarSql("UPDATE cadparametos SET BloqueioPagamentos = ?", {ligado ? "S" : "N"});
    }

    // The values bind by position, and the order differs from the struct: the due date comes
    // before the amount. The remaining columns are fixed, so the payable is unpaid, in payment
    // form 1 and branch 1. Returns the key generated for the row.
    static qint64 titulo(const TituloTeste& t) {
        Consulta q = executarSql(
            "INSERT INTO contaspagar (codfornec, codfunc, codmedico, dtlancamento, dtvencimento, valor, liberado,"
            " historico, numnota, Duplicata, codconta, moeda, tipo, CodFilial, DocRecebido, quitado)"
            " VALUES (?, ?, ?, CURDATE(), ?, ?, ?, ?, ?, 'DUP-9', ?, 1, 'A', 1, 'S', 'N')",
            {t.codfornec, t.codfunc, t.codmedico, t.vencimento, t.valor, t.liberado, t.historico, t.numnota,
             t.codconta});
        return q.ultimoId().toLongLong();
    }

    static Dinheiro dinheiro(const QString& sql, const QVariantList& v = {}) {
        return Dinheiro::deBanco(valorUnico(sql, v));
    }
    // Reads any single integer and not just a COUNT; the account tests use it to fetch a
    // codgrupoconta.
    static int contar(const QString& sql, const QVariantList& v = {}) { return valorUnico(sql, v).toInt(); }
};

} // namespace telvara::teste
