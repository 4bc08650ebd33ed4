/*
 * Takes bank collection in both directions against a test database: receivables leave in a CNAB
 * 400 remittance, and the bank's return file settles them. The tests share one fixture that seeds
 * the bank, company and customers, then add the receivables they need, run the operation and
 * compare rows, counters and files. A return goes from bytes through lerRetorno to aplicarRetorno,
 * which also needs the account found by lerContaCobranca. The lock tests set a hook that runs
 * during the operation and asks, from a second connection, which rows are still free.
 */
#include "boleto/BaixaRetorno.h"
#include "boleto/GeracaoRemessa.h"
#include "boleto/LeituraCobranca.h"
#include "core/BancoDados.h"
#include "tests/boleto/CnabTeste.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Estacoes.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <vector>

using namespace telvara;
using namespace telvara::boleto;
using namespace telvara::teste;

namespace {

// Receivables are written with plain SQL and read back as one joined string per row, so a single
// comparison shows a change in any of the columns listed. The seeded values (agency 1234, account
// 12345, agreement 3128557) must agree with the default header and title numbers used in the
// return files, or those files are refused.
class CobrancaTest : public TesteComBanco {
protected:
    void SetUp() override {
        // The base class goes first because the inserts below need its database.
        TesteComBanco::SetUp();
        // Two banks, so that the choice of account is exercised: bank 1 has numbancoCob '0' and is
        // passed over, bank 3 has '1' and is the collection account.
        executarSql("INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
                    " numbancoCob, Convennio, Carteira, Especie) VALUES"
                    " (1, 'CAIXA', NULL, NULL, NULL, NULL, NULL, '0', NULL, NULL, 'DM'),"
                    " (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1', '3128557', '17', 'DS')");
        executarSql("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA SERVICOS LTDA', '12.345.678/0001-95')");
        executarSql("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (5, 'BOLETO', 'DS')");
        // Customer 10 is identified by CNPJ and customer 11 by CPF, which gives the remittance
        // both kinds of payer.
        executarSql("INSERT INTO cadcliente (codcli, cliente, cnpj, cpf, endereco, numero, bairro, cidade, uf, cep) VALUES"
                    " (10, 'POSTO SAO JOAO', '98.765.432/0001-10', NULL, 'RUA A', '12', 'CENTRO', 'SAO PAULO', 'SP', '01000-000'),"
                    " (11, 'JOSE DA SILVA', '', '123.456.789-09', 'RUA B', '', 'VILA', 'CAMPINAS', 'SP', '13000-000')");
    }

    // The defaults describe a receivable ready for remittance: processed, a real instalment, never
    // sent, not cancelled and not paid. A test names only the fields that matter to it. A null
    // pointer is stored as SQL NULL.
    struct Receber {
        int codrec;
        const char* nosso;
        const char* processamento = "2026-02-08";
        const char* parcela = "1/2";
        int codcli = 10;
        int remessaQt = 0;
        const char* avulso = "N";
        const char* cancelamento = nullptr;
        const char* qrCode = nullptr;
        const char* quitado = nullptr;
        const char* vlliq = "1500.00";
    };
    // Bound values must keep the order of the question marks. quitado is bound twice, first as the
    // settlement date and then inside the IF that derives acertado, so a row is never settled by
    // one column and open by the other. The order number is 4500 + codrec, so codrec 1 becomes
    // 4501 in the remittance. Rate 2, fine 25 and due date 10 March are fixed, and the expected
    // interest and fine rely on them.
    static void inserir(const Receber& r) {
        executarSql(QStringLiteral(
                        "INSERT INTO contasreceber (codrec, numped, parcela, codcli, moeda, moedaorig, vlliq, txjuros,"
                        " Multa, dtfaturamento, dtvencimento, dtprocessamento, NossoNumero, especie, aceite, RemessaQt,"
                        " avulso, dtcancelamento, QrCode, cxencerrado, acertado, confirmado)"
                        " VALUES (?, ?, ?, ?, 5, 5, ?, 2, 25, '2026-02-08', '2026-03-10', ?, ?, 'DS', 'S', ?, ?, ?, ?, ?,"
                        " IF(? IS NULL, 'N', 'S'), 'N')"),
                    {r.codrec, 4500 + r.codrec, QString::fromLatin1(r.parcela), r.codcli, QString::fromLatin1(r.vlliq),
                     r.processamento ? QVariant(QString::fromLatin1(r.processamento)) : QVariant(),
                     r.nosso ? QVariant(QString::fromLatin1(r.nosso)) : QVariant(), r.remessaQt,
                     QString::fromLatin1(r.avulso),
                     r.cancelamento ? QVariant(QString::fromLatin1(r.cancelamento)) : QVariant(),
                     r.qrCode ? QVariant(QString::fromLatin1(r.qrCode)) : QVariant(),
                     r.quitado ? QVariant(QString::fromLatin1(r.quitado)) : QVariant(),
                     r.quitado ? QVariant(QString::fromLatin1(r.quitado)) : QVariant()});
    }
    // Gives settlement date, amount, rate, acertado, confirmado, times sent, sent flag and
    // remittance file, in that order. CONCAT_WS skips NULL arguments, so without the COALESCE
    // calls a missing date would shift the later fields to the left.
    static QString linha(int codrec) {
        return valorUnico(QStringLiteral("SELECT CONCAT_WS('|', COALESCE(cxencerrado, '-'), vlliq, txjuros, acertado,"
                                         " confirmado, COALESCE(RemessaQt, 0), COALESCE(envioRemessa, '-'),"
                                         " COALESCE(arqremessa, '-')) FROM contasreceber WHERE codrec = ?"),
                          {codrec})
            .toString();
    }
    // A snapshot of the whole table for before and after comparisons. The ORDER BY makes equal
    // contents give equal strings. File names are not part of it.
    static QString tudo() {
        return valorUnico(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', codrec, COALESCE(cxencerrado, '-'), vlliq,"
                                         " txjuros, acertado, confirmado, RemessaQt) ORDER BY codrec SEPARATOR ';')"
                                         " FROM contasreceber"))
            .toString();
    }
    // An ASSERT cannot be used in a function that returns a value, so a missing account is
    // recorded as a failure and an empty one is returned.
    ContaCobranca conta() {
        QString erro;
        const auto c = lerContaCobranca(&erro);
        EXPECT_TRUE(c.has_value()) << erro.toStdString();
        return c.value_or(ContaCobranca());
    }
};

QByteArray retornoCom(const QList<QByteArray>& detalhes, const QByteArray& cabecalho = cabecalho400()) {
    QByteArray a = cabecalho + "\r\n";
    for (const QByteArray& d : detalhes) a += d + "\r\n";
    a += trailer400(int(detalhes.size()) + 2) + "\r\n";
    return a;
}

} // namespace

TEST_F(CobrancaTest, ContaDeCobrancaEEmpresa) {
    const ContaCobranca c = conta();
    EXPECT_EQ(c.codbanco, 3);
    EXPECT_EQ(c.numeroBanco, QStringLiteral("001"));
    EXPECT_EQ(c.convenio, QStringLiteral("3128557"));
    EXPECT_EQ(c.documentoBeneficiario, QStringLiteral("12.345.678/0001-95"));
    // With bank 3 at '00' and bank 1 at '0' no collection account is left, so both spellings of
    // zero count as not chosen. The caller gets no value and a message to show.
    executarSql("UPDATE cadbanco SET numbancoCob = '00' WHERE codbanco = 3");
    QString erro;
    EXPECT_FALSE(lerContaCobranca(&erro).has_value());
    EXPECT_EQ(erro, QStringLiteral("Banco Emissão DUPLICATA não informado no sistema"));
}

// One file mixes the outcomes a title can have, and a bad or unknown line must not stop the ones
// after it. The 17-digit number is the agreement 3128557 followed by ten digits, so
// 31285570000001508 ends in 0000001508 and finds the stored "0001508": the match is by number, not
// by text.
TEST_F(CobrancaTest, RetornoLiquidaPeloNumeroESegueAposOsJaLiquidados) {
    inserir({.codrec = 1, .nosso = "0001508"});                                   // leading zeros
    inserir({.codrec = 2, .nosso = "1234", .quitado = "2026-03-01"});              // settled before
    inserir({.codrec = 3, .nosso = "1509"});                                       // entry only, amount 0
    inserir({.codrec = 4, .nosso = "1510", .cancelamento = "2026-02-20"});         // cancelled, paid anyway
    inserir({.codrec = 5, .nosso = "1511"});                                       // not in the file
    const QByteArray arquivo = retornoCom({
        detalhe400("31285570000001234", "06", "110326", 150000, 150000, 300, 2),
        detalhe400("31285570000001508", "06", "120326", 150000, 151230, 350, 3),
        detalhe400("31285570000001509", "02", "000000", 150000, 0, 0, 4),
        detalhe400("31285570000009999", "06", "120326", 5000, 5000, 100, 5),
        QByteArray(400, 'Z'),
        detalhe400("31285570000001510", "06", "130326", 150000, 150000, 350, 7),
    });
    const ResultadoRetorno r = aplicarRetorno(lerRetorno(arquivo), conta(), QStringLiteral("ret1.txt"));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.liquidados, 2);
    EXPECT_EQ(r.jaLiquidados, 1);
    EXPECT_EQ(r.semPagamento, 1);
    EXPECT_EQ(r.naoEncontrados, QStringList({"9999"}));
    EXPECT_EQ(r.linhasRejeitadas, QList<int>({6}));
    // Totals count only what this run settles: 151230 + 150000 cents received and 350 + 350 of
    // fees. The title already settled (fee 300) and the unknown one (fee 100) stay out.
    EXPECT_EQ(r.centavosRecebidos, 151230 + 150000);
    EXPECT_EQ(r.centavosTarifas, 700);

    struct Caso { int codrec; const char* depois; };
    // Row 1 takes the received 1512.30 as its amount. Row 2 keeps its earlier date, rows 3 and 5
    // stay open, and the cancelled row 4 is settled because the money came in.
    const std::vector<Caso> casos = {
        {1, "2026-03-12|1512.3000|2.0000|S|X|0|-|-"}, // amount received; the interest rate kept
        {2, "2026-03-01|1500.0000|2.0000|S|N|0|-|-"},
        {3, "-|1500.0000|2.0000|N|N|0|-|-"},
        {4, "2026-03-13|1500.0000|2.0000|S|X|0|-|-"},
        {5, "-|1500.0000|2.0000|N|N|0|-|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codrec);
        EXPECT_EQ(linha(c.codrec), QString::fromLatin1(c.depois));
    }
    EXPECT_EQ(valorUnico("SELECT arqretorno FROM contasreceber WHERE codrec = 1").toString(), QStringLiteral("ret1.txt"));
    const QStringList resumo = r.resumo().split(u'\n');
    EXPECT_EQ(resumo.value(0), QStringLiteral("Arquivo retorno baixado com sucesso"));
    EXPECT_EQ(resumo.value(1), QStringLiteral("Liquidados: 2 (recebido 3.012,30, tarifas 7,00)"));
    EXPECT_EQ(resumo.value(4), QStringLiteral("Não encontrados: 1 (9999)"));
    EXPECT_EQ(resumo.value(5), QStringLiteral("Linhas recusadas: 1 (6)"));

    // The same file again settles nothing and changes nothing.
    const QString antes = tudo();
    const ResultadoRetorno outra = aplicarRetorno(lerRetorno(arquivo), conta(), QStringLiteral("ret2.txt"));
    ASSERT_TRUE(outra.erro.isEmpty());
    EXPECT_EQ(outra.liquidados, 0);
    // The two titles settled by the first run join the one that was settled before it, which makes
    // three.
    EXPECT_EQ(outra.jaLiquidados, 3);
    EXPECT_EQ(tudo(), antes);
}

// A return must hold the rows it names and no others, or other workstations would wait for
// receivables that have nothing to do with the file.
TEST_F(CobrancaTest, RetornoTravaSoOsTitulosDoArquivo) {
    inserir({.codrec = 1, .nosso = "1508"});
    inserir({.codrec = 2, .nosso = "1509", .quitado = "2026-03-01"}); // settled before: locked to be counted
    inserir({.codrec = 3, .nosso = "1510"});                          // not in the file
    inserir({.codrec = 4, .nosso = nullptr, .processamento = nullptr});
    inserir({.codrec = 5, .nosso = "1511"});
    Estacao segunda(banco->dados(), QStringLiteral("retorno_segunda"));
    QStringList livres;
    // Runs inside aplicarRetorno while its locks are held. NOWAIT makes a locked row fail at once,
    // where a plain FOR UPDATE would wait for a transaction that cannot end until this hook
    // returns. The rows that could be locked from here are the free ones.
    antesDeLiquidarRetorno = [&] {
        for (int codrec : {1, 2, 3, 4, 5}) {
            QSqlQuery q(segunda.db());
            if (q.exec(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = %1 FOR UPDATE NOWAIT").arg(codrec)))
                livres << QString::number(codrec);
        }
    };
    const ResultadoRetorno r = aplicarRetorno(
        lerRetorno(retornoCom({
            detalhe400("31285570000001508", "06", "120326", 150000, 151230, 350, 2),
            detalhe400("31285570000001509", "06", "110326", 150000, 150000, 300, 3),
            detalhe400("31285570000001511", "06", "130326", 150000, 149900, 350, 4),
        })),
        conta(), QStringLiteral("ret.txt"));
    // The hook outlives the test and captures locals by reference, so it is cleared before the
    // ASSERT below can leave the function.
    antesDeLiquidarRetorno = nullptr;
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.liquidados, 2);
    EXPECT_EQ(r.jaLiquidados, 1);
    EXPECT_EQ(livres, QStringList({"3", "4"})) << "the other receivables stay free for the other desks";
    // A payment under the face value still settles: 149900 cents are stored as 1499.00, though the
    // title was for 1500.00.
    EXPECT_EQ(linha(5), QStringLiteral("2026-03-13|1499.0000|2.0000|S|X|0|-|-"));
}

// The first three files hold a payment that would settle codrec 1, and differ from the seeded
// account in one header field each, so the refusal can only come from the header. The last two
// cannot be read at all, and the reader's error has to pass through aplicarRetorno.
TEST_F(CobrancaTest, RetornoRecusadoNaoGravaNada) {
    inserir({.codrec = 1, .nosso = "1508"});
    const QByteArray pago = detalhe400("31285570000001508", "06", "120326", 150000, 150000, 0, 2);
    struct Caso { const char* nome; QByteArray arquivo; const char* trecho; };
    const std::vector<Caso> casos = {
        {"outra agencia", retornoCom({pago}, cabecalho400("9999")), "agência 9999"},
        {"outra conta", retornoCom({pago}, cabecalho400("1234", "00054321")), "conta 54321"},
        {"outro convenio", retornoCom({pago}, cabecalho400("1234", "00012345", "1111111")), "convênio 1111111"},
        {"lixo", QByteArray("isto não é um arquivo do banco\r\n"), "CNAB"},
        {"vazio", QByteArray(), "vazio"},
    };
    const QString antes = tudo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoRetorno r = aplicarRetorno(lerRetorno(c.arquivo), conta(), QStringLiteral("x.txt"));
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.trecho))) << r.erro.toStdString();
        EXPECT_EQ(r.liquidados, 0);
        EXPECT_EQ(tudo(), antes);
    }
}

// Each row marked false departs from the defaults in a single field, so a wrong result points to
// the one condition that failed. The comparison covers order too: codrec 1 comes before 8.
TEST_F(CobrancaTest, ListaDaRemessaSoComBoletosGeradosNaoEnviados) {
    struct Caso { Receber r; bool listado; };
    const std::vector<Caso> casos = {
        {{.codrec = 1, .nosso = "1501"}, true},
        {{.codrec = 2, .nosso = "1502", .processamento = nullptr}, false},
        {{.codrec = 3, .nosso = "1503", .parcela = "0"}, false},
        {{.codrec = 4, .nosso = "1504", .remessaQt = 1}, false},
        {{.codrec = 5, .nosso = "1505", .avulso = "S"}, false},
        {{.codrec = 6, .nosso = "1506", .cancelamento = "2026-02-10"}, false},
        {{.codrec = 7, .nosso = "1507", .qrCode = "000201..."}, false},
        {{.codrec = 8, .nosso = "1508", .codcli = 11}, true},
    };
    for (const Caso& c : casos) inserir(c.r);
    QList<int> listados;
    for (const LinhaRemessa& l : boletosParaRemessa()) listados << l.codrec;
    QList<int> esperados;
    for (const Caso& c : casos)
        if (c.listado) esperados << c.r.codrec;
    EXPECT_EQ(listados, esperados);
}

// Two counters are followed here. The file name carries day, month and a number within the day
// (cb, 0902, 01), while the account's remittance number is kept in SeqRemessa and written in the
// header.
TEST_F(CobrancaTest, RemessasDoDiaComNomesESequenciaProprios) {
    inserir({.codrec = 1, .nosso = "1501"});
    inserir({.codrec = 2, .nosso = "1502", .codcli = 11});
    const QString pastaRemessa = pasta.filePath(QStringLiteral("Remessa"));
    // A fixed clock makes the file name and the stored date and time predictable.
    const QDateTime agora(QDate(2026, 2, 9), QTime(10, 30, 15));

    const ResultadoRemessa r1 = gerarRemessa(pastaRemessa, agora);
    ASSERT_TRUE(r1.erro.isEmpty()) << r1.erro.toStdString();
    EXPECT_EQ(QFileInfo(r1.arquivo).fileName(), QStringLiteral("cb090201.rem"));
    EXPECT_EQ(r1.numeroRemessa, 1);
    EXPECT_EQ(r1.titulos, 2);
    // Sending raises the count from 0 to 1 and stores the flag and file name; the settlement
    // columns stay as they were.
    EXPECT_EQ(linha(1), QStringLiteral("-|1500.0000|2.0000|N|N|1|S|cb090201.rem"));
    EXPECT_EQ(valorUnico("SELECT CONCAT(dtbaixaremessa, ' ', hrbaixaremessa) FROM contasreceber WHERE codrec = 2").toString(),
              QStringLiteral("2026-02-09 10:30:15"));
    QFile f(r1.arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GE(linhas.size(), 6); // header, 2 x (detail + fine), trailer, and the empty piece after the last CR LF
    EXPECT_EQ(campo(linhas[0], 101, 107), QByteArray("0000001"));
    EXPECT_EQ(campo(linhas[1], 64, 80), QByteArray("31285570000001501"));
    EXPECT_EQ(campo(linhas[1], 219, 220), QByteArray("02")); // CNPJ
    EXPECT_EQ(campo(linhas[1], 111, 120), QByteArray("4501 | 1/2"));
    // 1500,00 x 2% / 30 = 1,00 a day
    EXPECT_EQ(campo(linhas[1], 161, 173), QByteArray("0000000000100"));
    // The fine follows its title on a line of its own: 25.00 as 2500 cents, from 15 March, five
    // days after the due date.
    EXPECT_EQ(campo(linhas[2], 1, 22), QByteArray("5991150326000000002500"));
    // The second title's detail comes after the first title's two lines, hence index 3. The 11
    // digits of the CPF are padded with zeros to the 14 of a CNPJ.
    EXPECT_EQ(campo(linhas[3], 219, 234), QByteArray("0100012345678909")); // CPF
    EXPECT_TRUE(boletosParaRemessa().isEmpty());

    // Nothing left: refused, no file, the sequence unchanged.
    const ResultadoRemessa vazia = gerarRemessa(pastaRemessa, agora);
    EXPECT_EQ(vazia.erro, QStringLiteral("Remessa já foi gerada"));
    EXPECT_EQ(QDir(pastaRemessa).entryList(QDir::Files), QStringList({"cb090201.rem"}));

    // A file of the same day already there (made by hand, or by another
    // workstation) is never overwritten; the account's number goes on.
    inserir({.codrec = 3, .nosso = "1503"});
    QFile alheio(QDir(pastaRemessa).filePath(QStringLiteral("cb090202.rem")));
    ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
    alheio.write("alheio");
    alheio.close();
    const ResultadoRemessa r2 = gerarRemessa(pastaRemessa, agora);
    ASSERT_TRUE(r2.erro.isEmpty()) << r2.erro.toStdString();
    // Name 02 is taken, so the file becomes 03, yet the remittance number is 2: neither the
    // refused attempt nor the skipped name used one up.
    EXPECT_EQ(QFileInfo(r2.arquivo).fileName(), QStringLiteral("cb090203.rem"));
    EXPECT_EQ(r2.numeroRemessa, 2);
    ASSERT_TRUE(alheio.open(QIODevice::ReadOnly));
    EXPECT_EQ(alheio.readAll(), QByteArray("alheio"));
    EXPECT_EQ(valorUnico("SELECT SeqRemessa FROM cadbanco WHERE codbanco = 3").toInt(), 2);
}

TEST_F(CobrancaTest, RemessaTravaSoOsBoletosQueEnvia) {
    inserir({.codrec = 1, .nosso = "1501"});
    inserir({.codrec = 2, .nosso = "1502"});
    inserir({.codrec = 3, .nosso = nullptr, .processamento = nullptr}); // no boleto
    inserir({.codrec = 4, .nosso = "1400", .remessaQt = 1});            // sent before
    Estacao segunda(banco->dados(), QStringLiteral("remessa_segunda"));
    // What the other workstation can take while the remittance is being written.
    QStringList livres;
    // Called while the remittance holds its locks. As in the return test, NOWAIT turns a locked
    // row into an immediate failure instead of a wait that would never end.
    antesDeMarcarRemessa = [&] {
        for (int codrec : {1, 2, 3, 4}) {
            QSqlQuery q(segunda.db());
            if (q.exec(QStringLiteral("SELECT codrec FROM contasreceber WHERE codrec = %1 FOR UPDATE NOWAIT").arg(codrec)))
                livres << QString::number(codrec);
        }
    };
    const ResultadoRemessa r = gerarRemessa(pasta.filePath(QStringLiteral("Remessa")), QDateTime(QDate(2026, 2, 9), QTime(10, 0)));
    // Cleared before the ASSERT, since it refers to locals of this test.
    antesDeMarcarRemessa = nullptr;
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.titulos, 2);
    EXPECT_EQ(livres, QStringList({"3", "4"})) << "the other receivables stay free for the other desks";
}

// A remittance is all or nothing: one title that cannot be written leaves no file, no row marked
// and no number used.
TEST_F(CobrancaTest, RemessaComTituloRuimNaoMarcaNemDeixaArquivo) {
    inserir({.codrec = 1, .nosso = "1501"});
    inserir({.codrec = 2, .nosso = "1502"});
    // Both titles belong to customer 10, whose CNPJ now has 12 digits instead of 14. The error
    // names the first of them, 1501.
    executarSql("UPDATE cadcliente SET cnpj = '98.765.432/0001', cpf = NULL WHERE codcli = 10");
    const QString pastaRemessa = pasta.filePath(QStringLiteral("Remessa"));
    const QString antes = tudo();
    const ResultadoRemessa r = gerarRemessa(pastaRemessa, QDateTime(QDate(2026, 2, 9), QTime(9, 0)));
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Boleto 1501"))) << r.erro.toStdString();
    EXPECT_TRUE(QDir(pastaRemessa).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(tudo(), antes);
    // The seed gives SeqRemessa no value, and toInt reads NULL as 0, so this holds whether the
    // column is empty or zero.
    EXPECT_EQ(valorUnico("SELECT SeqRemessa FROM cadbanco WHERE codbanco = 3").toInt(), 0);
}
