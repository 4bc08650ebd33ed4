/*
 * Checks the rules for bank accounts in cadbanco: which numbancoCob values make an account the
 * collecting one, that two accounts cannot both be it, that an account other tables point to is
 * not deleted, and that a name search takes wildcards literally. The ContaCobranca tests run
 * without the database fixture. The ContaBancariaTest ones write through gravar and excluir and
 * then read the table back, so a result code is compared with what was stored.
 */
#include "core/BancoDados.h"
#include "receivables/ContaBancariaRepositorio.h"
#include "tests/support/BancoDeTeste.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

class ContaBancariaTest : public TesteComBanco {
protected:
    // Code 0 makes gravar insert, and the new code comes back in the result. The default type "0"
    // keeps the account from counting as a collecting one; passing QVariant() tries NULL instead.
    // A failed write is reported but does not stop the caller.
    static int novaConta(const QString& nome, const QVariant& cobranca = QStringLiteral("0")) {
        const ResultadoConta r = ContaBancariaRepositorio::gravar(
            0, {{QStringLiteral("banco"), nome}, {QStringLiteral("numbancoCob"), cobranca}});
        EXPECT_EQ(r.situacao, ResultadoConta::Feito) << r.mensagem.toStdString();
        return r.codbanco;
    }
    static int contas() { return valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadbanco")).toInt(); }
};

} // namespace

TEST(ContaCobranca, NuloBrancoEZerosNaoSaoCobranca) {
    struct Caso {
        QVariant valor;
        bool cobranca;
    };
    // The value decides, not the text: "00" is as good as "0", while "10" counts although it holds
    // a zero. A comparison with "0" alone would let "00" through.
    const Caso casos[] = {{QVariant(), false},           {QStringLiteral(""), false}, {QStringLiteral(" "), false},
                          {QStringLiteral("0"), false},  {QStringLiteral("00"), false},
                          {QStringLiteral("1"), true},   {QStringLiteral("21"), true}, {QStringLiteral("10"), true}};
    for (const Caso& c : casos) EXPECT_EQ(ehContaCobranca(c.valor), c.cobranca) << c.valor.toString().toStdString();
}

TEST(ContaCobranca, TabelasDeEscolha) {
    ASSERT_EQ(tiposCobranca().size(), 22);
    EXPECT_EQ(tiposCobranca().front().rotulo, "NENHUM");
    EXPECT_EQ(tiposCobranca().at(20).rotulo, "BANCO DA AMAZONIA,");
    EXPECT_EQ(tiposCobranca().back().componente, "cobBancoDoBrasilSICOOB");
    // A type's value is its position, 0 to 21, so an entry added in the middle would also have to
    // renumber those after it.
    for (int i = 0; i < tiposCobranca().size(); ++i) EXPECT_EQ(tiposCobranca().at(i).valor, i);
    QStringList valores;
    for (const OpcaoTexto& o : layoutsBoleto()) valores << o.valor;
    // Here value and position part: "3" is absent, so "4" sits at index 3. A layout has to be
    // looked up by value.
    EXPECT_EQ(valores, QStringList({"0", "1", "2", "4", "5", "6", "7"}));
    EXPECT_EQ(especiesDocumento().front().valor, "DM");
}

TEST_F(ContaBancariaTest, SoUmaContaDeCobranca) {
    const int caixa = novaConta("CAIXA LOJA", QVariant());
    const int bb = novaConta("BANCO DO BRASIL", "1");
    EXPECT_EQ(ContaBancariaRepositorio::contaCobranca(), bb);
    struct Caso {
        const char* nome;
        int conta;        // 0: a new account
        QVariant tipo;
        ResultadoConta::Situacao esperado;
    };
    // The cases run in this order on the same rows. Both refusals come before bb is renamed to
    // CONTA X by its own change, so the message can still be expected to name BANCO DO BRASIL;
    // caixa likewise keeps its name until the last case.
    const Caso casos[] = {
        {"nova com outro tipo", 0, "5", ResultadoConta::OutraCobranca},
        {"nova com zeros", 0, "00", ResultadoConta::Feito},
        {"nova em branco", 0, "", ResultadoConta::Feito},
        {"outra conta passa a cobrar", caixa, "2", ResultadoConta::OutraCobranca},
        {"a propria conta muda de banco", bb, "6", ResultadoConta::Feito},
        {"outra conta fica sem tipo", caixa, "0", ResultadoConta::Feito},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = contas();
        const ResultadoConta r = ContaBancariaRepositorio::gravar(
            c.conta, {{QStringLiteral("banco"), QStringLiteral("CONTA X")}, {QStringLiteral("numbancoCob"), c.tipo}});
        EXPECT_EQ(r.situacao, c.esperado);
        if (c.esperado == ResultadoConta::OutraCobranca) {
            EXPECT_TRUE(r.mensagem.contains("BANCO DO BRASIL")) << r.mensagem.toStdString();
            EXPECT_EQ(contas(), antes);
            if (c.conta) // the other account kept what it had
                EXPECT_EQ(valorUnico("SELECT banco FROM cadbanco WHERE codbanco = ?", {c.conta}).toString(), "CAIXA LOJA");
        }
    }
    // bb went from type 1 to 6 without being refused, so an account does not count as its own
    // rival.
    EXPECT_EQ(ContaBancariaRepositorio::contaCobranca(), bb);
    EXPECT_EQ(valorUnico("SELECT numbancoCob FROM cadbanco WHERE codbanco = ?", {bb}).toString(), "6");
    // Once the collecting account gives its type up, another may take one.
    EXPECT_EQ(ContaBancariaRepositorio::gravar(bb, {{QStringLiteral("numbancoCob"), QStringLiteral("0")}}).situacao,
              ResultadoConta::Feito);
    EXPECT_EQ(ContaBancariaRepositorio::gravar(caixa, {{QStringLiteral("numbancoCob"), QStringLiteral("3")}}).situacao,
              ResultadoConta::Feito);
    EXPECT_EQ(ContaBancariaRepositorio::contaCobranca(), caixa);
}

TEST_F(ContaBancariaTest, ExclusaoRecusadaPorQuemApontaParaAConta) {
    struct Caso {
        const char* nome;
        const char* insercao; // one bound value: the account's code
        const char* referencia;
    };
    // A receivable blocks the deletion whether it points through codbanco or codcaixa, and in both
    // states tried here. The column differs between tables, as in CodBancoDest for the receiving
    // side of a transfer.
    const Caso casos[] = {
        {"receber em aberto", "INSERT INTO contasreceber (codbanco, acertado) VALUES (?, 'Z')", "contas a receber"},
        {"receber quitado e fechado", "INSERT INTO contasreceber (codcaixa, acertado, confirmado) VALUES (?, 'S', 'C')",
         "contas a receber"},
        {"receber cancelado", "INSERT INTO contasrecebercanc (codrec, codbanco) VALUES (1, ?)", "contas a receber canceladas"},
        {"pagar", "INSERT INTO contaspagar (codbanco) VALUES (?)", "contas a pagar"},
        {"caixa do usuario", "INSERT INTO cadusuario (login, codcaixa) VALUES ('MARIA', ?)", "caixa do usuário MARIA"},
        {"movimento", "INSERT INTO movcaixa (CodBanco, DebCred) VALUES (?, 'C')", "movimentos de caixa"},
        {"transferencia recebida", "INSERT INTO depositodinheiro (CodDeposito, CodBancoDest) VALUES (1, ?)",
         "depósitos e transferências em dinheiro"},
        {"deposito de cheque", "INSERT INTO depositoitens (CodCaixa) VALUES (?)", "depósitos de cheques"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // New accounts per case: the referencing rows of earlier cases stay in the tables, and on
        // a shared account they would block the deletion for another reason.
        const int conta = novaConta(QStringLiteral("CONTA ") + QString::fromLatin1(c.nome).toUpper());
        const int outra = novaConta(QStringLiteral("LIVRE"));
        executarSql(QString::fromLatin1(c.insercao), {conta});
        const ResultadoConta r = ContaBancariaRepositorio::excluir(conta);
        EXPECT_EQ(r.situacao, ResultadoConta::EmUso);
        EXPECT_TRUE(r.mensagem.startsWith("Este registro não pode ser excluído por causa de existirem transações "
                                          "financeiras utilizando esse código."));
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.referencia))) << r.mensagem.toStdString();
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadbanco WHERE codbanco = ?", {conta}).toInt(), 1);
        // An account nothing points to goes.
        EXPECT_EQ(ContaBancariaRepositorio::excluir(outra).situacao, ResultadoConta::Feito);
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadbanco WHERE codbanco = ?", {outra}).toInt(), 0);
        // Deleting the same code again must report that it is gone, not success.
        EXPECT_EQ(ContaBancariaRepositorio::excluir(outra).situacao, ResultadoConta::NaoEncontrada);
    }
}

TEST_F(ContaBancariaTest, BuscaPorParteDoNomeComCuringasLiterais) {
    novaConta("BANCO 100% DIGITAL");
    novaConta("CAIXA_LOJA");
    novaConta("CAIXA LOJA");
    struct Caso {
        QString texto;
        int linhas;
    };
    // LOJA is part of two names, while "_" and "%" each occur in one. Taken as LIKE wildcards,
    // both would match the three accounts, so a count of 1 shows they are searched as plain
    // characters. An empty text restricts nothing.
    for (const Caso& c : {Caso{"", 3}, Caso{"LOJA", 2}, Caso{"_", 1}, Caso{"%", 1}, Caso{"NADA", 0}}) {
        Consulta q = ContaBancariaRepositorio::lista(c.texto);
        q.exigir();
        int n = 0;
        while (q.proximo()) ++n;
        EXPECT_EQ(n, c.linhas) << c.texto.toStdString();
    }
}

// Two workstations making an account the collecting one at the same moment
// (two new accounts, or two existing ones changed): exactly one is written,
// the other is refused with the register's message naming the winner, and
// one collecting account is left. The table is on InnoDB, where the two
// guarded statements may deadlock: the victim runs again and is refused.
TEST_F(ContaBancariaTest, DuasEstacoesFazendoContaDeCobrancaSoUmaVence) {
    ASSERT_EQ(valorUnico("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                         " AND TABLE_NAME = 'cadbanco'")
                  .toString(),
              "InnoDB");
    const int a = novaConta("CONTA A"), b = novaConta("CONTA B");
    for (const bool novas : {true, false}) {
        for (int rodada = 0; rodada < 12; ++rodada) {
            // Without this reset the previous round's winner would still be the collecting
            // account, and this round would be decided before it began.
            executarSql("UPDATE cadbanco SET numbancoCob = '0'");
            const QList<QPair<QString, QVariant>> minha = {{QStringLiteral("banco"), QStringLiteral("AQUI")},
                                                           {QStringLiteral("numbancoCob"), QStringLiteral("1")}};
            const QList<QPair<QString, QVariant>> dela = {{QStringLiteral("banco"), QStringLiteral("LA")},
                                                          {QStringLiteral("numbancoCob"), QStringLiteral("5")}};
            ResultadoConta eu, ela;
            aoMesmoTempo(
                banco->dados(), [&] { eu = ContaBancariaRepositorio::gravar(novas ? 0 : a, minha); },
                [&](const QSqlDatabase& db) { ela = ContaBancariaRepositorio::gravar(novas ? 0 : b, dela, db); });
            SCOPED_TRACE((novas ? "new accounts, round " : "changed accounts, round ") + std::to_string(rodada));
            // On two bools, NE is an exclusive or: it fails when both were written and when both
            // were refused. The choice of winner below relies on it.
            ASSERT_NE(eu.situacao == ResultadoConta::Feito, ela.situacao == ResultadoConta::Feito)
                << eu.mensagem.toStdString() << " | " << ela.mensagem.toStdString();
            const ResultadoConta& venceu = eu.situacao == ResultadoConta::Feito ? eu : ela;
            const ResultadoConta& perdeu = eu.situacao == ResultadoConta::Feito ? ela : eu;
            EXPECT_EQ(perdeu.situacao, ResultadoConta::OutraCobranca);
            // Both writers rename their account or name a new one, so the message must carry that
            // name. venceu is a reference, so its address tells which of the two results it is.
            EXPECT_EQ(perdeu.mensagem,
                      mensagemOutraCobranca(venceu.codbanco, &venceu == &eu ? QStringLiteral("AQUI") : QStringLiteral("LA")));
            EXPECT_EQ(ContaBancariaRepositorio::contaCobranca(), venceu.codbanco);
            EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadbanco WHERE numbancoCob <> '0'").toInt(), 1);
            // A round of new accounts leaves the winner's row behind; only a and b may stay for
            // the next.
            if (novas) executarSql("DELETE FROM cadbanco WHERE codbanco NOT IN (?, ?)", {a, b});
        }
    }
}
