/*
 * Checks the rules for the documents of cheque holders: validation and masking as plain functions,
 * then the repository that finds the owner of a document, refuses or saves a holder and lists
 * holders by name. The three seeded holders cover a masked CPF, a CNPJ in bare digits and no
 * document at all, so comparisons have to work on digits and not on stored text. The last test has
 * two connections save the same document at once and expects a single row.
 */
#include "core/BancoDados.h"
#include "tests/support/BancoDeTeste.h"
#include "treasury/CorrentistaRepositorio.h"

#include <gtest/gtest.h>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

// The A documents belong to seeded holders 1 and 2; the B ones are valid but start without an
// owner. They are written in the masked form that saving is expected to store.
const QString kCpfA = QStringLiteral("529.982.247-25");
const QString kCpfB = QStringLiteral("111.444.777-35");
const QString kCnpjA = QStringLiteral("11.444.777/0001-61");
const QString kCnpjB = QStringLiteral("11.222.333/0001-81");

class CorrentistaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Stored as other screens wrote them: one masked, one bare digits.
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, cnpj) VALUES"
                    " (1, 'JOSE CARLOS', '529.982.247-25', NULL), (2, 'POSTO BOA VIAGEM', '', '11444777000161'),"
                    " (3, 'JOAQUIM', NULL, NULL)");
    }
    static int holders() { return valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(); }
};

} // namespace

TEST(Documentos, ValidacaoEMascara) {
    struct Caso {
        TipoDocumento tipo;
        QString texto;
        bool valido;
        QString mascarado;
    };
    // 111.111.111-11 has to be refused although its check digits add up: the first sum is 54,
    // remainder 10, digit 1, and the second is 65, again remainder 10 and digit 1. Masking does
    // not depend on validity: the wrong CPF and the short 1234 come back as typed, and a blank
    // text comes back empty.
    const Caso casos[] = {
        {TipoDocumento::Cpf, "529.982.247-25", true, "529.982.247-25"},
        {TipoDocumento::Cpf, "52998224725", true, "529.982.247-25"},
        {TipoDocumento::Cpf, "529.982.247-26", false, "529.982.247-26"},
        {TipoDocumento::Cpf, "", false, ""},
        {TipoDocumento::Cpf, "111.111.111-11", false, "111.111.111-11"},
        {TipoDocumento::Cpf, "1234", false, "1234"},
        {TipoDocumento::Cnpj, "11.444.777/0001-61", true, "11.444.777/0001-61"},
        {TipoDocumento::Cnpj, "11444777000161", true, "11.444.777/0001-61"},
        {TipoDocumento::Cnpj, "11.444.777/0001-62", false, "11.444.777/0001-62"},
        {TipoDocumento::Cnpj, "  ", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(documentoValido(c.tipo, c.texto), c.valido);
        EXPECT_EQ(documentoComMascara(c.tipo, c.texto), c.mascarado);
    }
    EXPECT_EQ(chaveDocumento(" 529.982.247-25 "), "52998224725");
}

TEST_F(CorrentistaTest, DuplicadoPelosDigitosEmQualquerFormato) {
    struct Caso {
        TipoDocumento tipo;
        QString documento;
        int exceto;
        int dono;
    };
    // exceto names a holder to leave out of the search, 0 leaves out none, and a result of 0 means
    // no owner. An empty document must give 0 even though holder 2 is stored with an empty CPF;
    // otherwise holders lacking a document would count as duplicates of each other.
    const Caso casos[] = {
        {TipoDocumento::Cpf, "52998224725", 0, 1},      {TipoDocumento::Cpf, kCpfA, 0, 1},
        {TipoDocumento::Cpf, kCpfA, 1, 0},              {TipoDocumento::Cpf, kCpfB, 0, 0},
        {TipoDocumento::Cnpj, kCnpjA, 0, 2},            {TipoDocumento::Cnpj, kCnpjA, 2, 0},
        {TipoDocumento::Cnpj, "", 0, 0},                {TipoDocumento::Cpf, "", 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CorrentistaRepositorio::donoDoDocumento(c.tipo, c.documento, c.exceto), c.dono)
            << c.documento.toStdString() << " sem " << c.exceto;
}

TEST_F(CorrentistaTest, GravacaoRecusadaComMensagens) {
    struct Caso {
        const char* nome;
        int codcor;
        QString cpf, cnpj;
        ResultadoCorrentista::Situacao esperado;
        QString mensagem;
    };
    // A codcor of 0 asks for a new holder, 3 edits JOAQUIM. In the sixth case the CPF is free and
    // the CNPJ taken, so both documents have to be checked before anything is written.
    const Caso casos[] = {
        {"sem documento", 0, "", "", ResultadoCorrentista::SemDocumento, "Informe o CPF ou o CNPJ do correntista."},
        {"cpf invalido", 0, "529.982.247-26", "", ResultadoCorrentista::DocumentoInvalido, "O CPF informado é inválido."},
        {"cnpj invalido", 0, "", "11.444.777/0001-62", ResultadoCorrentista::DocumentoInvalido,
         "O CNPJ informado é inválido."},
        {"cpf de outro sem mascara", 0, "52998224725", "", ResultadoCorrentista::Duplicado,
         "Este CPF já está presente em um dos correntistas cadastrasdos."},
        {"cnpj de outro com mascara", 0, "", kCnpjA, ResultadoCorrentista::Duplicado,
         "Este CNPJ já está presente em um dos correntistas cadastrasdos."},
        {"cpf novo e cnpj de outro", 0, kCpfB, kCnpjA, ResultadoCorrentista::Duplicado,
         "Este CNPJ já está presente em um dos correntistas cadastrasdos."},
        {"editar pondo o cpf de outro", 3, kCpfA, "", ResultadoCorrentista::Duplicado,
         "Este CPF já está presente em um dos correntistas cadastrasdos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int antes = holders();
        const ResultadoCorrentista r = CorrentistaRepositorio::gravar(
            c.codcor, {{"correntista", "NOVO"}, {"cpf", c.cpf}, {"cnpj", c.cnpj}});
        EXPECT_EQ(r.situacao, c.esperado);
        EXPECT_EQ(r.mensagem, c.mensagem);
        // The unchanged count rules out an insert; the search for NOVO also catches the edit case,
        // where a name could be overwritten without changing the count.
        EXPECT_EQ(holders(), antes);
        EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista WHERE correntista = 'NOVO'").toInt(), 0);
    }
}

TEST_F(CorrentistaTest, GravaComMascaraEEditaOProprio) {
    const ResultadoCorrentista r =
        CorrentistaRepositorio::gravar(0, {{"correntista", "MARIA"}, {"cpf", "11144477735"}, {"cnpj", ""}});
    ASSERT_EQ(r.situacao, ResultadoCorrentista::Feito) << r.mensagem.toStdString();
    EXPECT_GT(r.codcor, 3);
    // Typed as bare digits, the CPF must be stored with its mask.
    EXPECT_EQ(valorUnico("SELECT cpf FROM cadcorrentista WHERE codcor = ?", {r.codcor}).toString(), kCpfB);
    // Saving the holder with its own CPF is no duplicate.
    EXPECT_EQ(CorrentistaRepositorio::gravar(1, {{"cpf", kCpfA}, {"correntista", "JOSE CARLOS FILHO"}}).situacao,
              ResultadoCorrentista::Feito);
    EXPECT_EQ(valorUnico("SELECT correntista FROM cadcorrentista WHERE codcor = 1").toString(), "JOSE CARLOS FILHO");
    // A holder without documents gets one to be saved.
    EXPECT_EQ(CorrentistaRepositorio::gravar(3, {{"rg", "12"}}).situacao, ResultadoCorrentista::SemDocumento);
    // The CNPJ alone is enough here: an edit accepts a partial list of fields, and one of the two
    // documents satisfies the rule.
    EXPECT_EQ(CorrentistaRepositorio::gravar(3, {{"cnpj", kCnpjB}}).situacao, ResultadoCorrentista::Feito);
    EXPECT_EQ(valorUnico("SELECT cnpj FROM cadcorrentista WHERE codcor = 3").toString(), kCnpjB);
}

TEST_F(CorrentistaTest, ListasPorInicioEPorParteDoNome) {
    // Runs the query with exigir first, since there are no rows to step through before that, and
    // counts what it returns.
    auto contar = [](Consulta q) {
        q.exigir();
        int n = 0;
        while (q.proximo()) ++n;
        return n;
    };
    // JO begins both JOSE CARLOS and JOAQUIM. CARLOS begins no name but is part of one. The
    // percent sign must be taken literally, as a wildcard would give 3 instead of 0, while an
    // empty prefix does list all three.
    EXPECT_EQ(contar(CorrentistaRepositorio::listaPorInicio("JO")), 2);
    EXPECT_EQ(contar(CorrentistaRepositorio::listaPorInicio("CARLOS")), 0);
    EXPECT_EQ(contar(CorrentistaRepositorio::listaPorParte("CARLOS")), 1);
    EXPECT_EQ(contar(CorrentistaRepositorio::listaPorInicio("%")), 0);
    EXPECT_EQ(contar(CorrentistaRepositorio::listaPorInicio("")), 3);
}

namespace {

// A valid document from a base of digits: the check digits appended (mod 11
// with the weights of the CPF, 10..2 then 11..2, or of the CNPJ, 5..2,9..2
// then 6..2,9..2).
QString comDigitos(QString base, bool cnpj) {
    // The second pass runs over the base with the first check digit already appended. For the CPF
    // base 300000000 the first sum is 3 * 10 = 30, remainder 8, digit 3; the second is 3 * 11 + 3
    // * 2 = 39, remainder 6, digit 5, which gives 30000000035.
    for (int passo = 0; passo < 2; ++passo) {
        int soma = 0;
        for (int i = 0; i < base.size(); ++i) {
            // The CNPJ weights run from the right, 2 up to 9 and then from 2 again, so the first
            // of 12 digits gets 2 + 11 % 8 = 5.
            const int peso = cnpj ? 2 + (base.size() - 1 - i) % 8 : base.size() + 1 - i;
            soma += base.at(i).digitValue() * peso;
        }
        const int resto = soma % 11;
        // Remainders 0 and 1 become 0, because 11 and 10 would not fit in one digit.
        base += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return base;
}

} // namespace

// Two workstations saving a holder with the same document at the same moment,
// each typed in another mask: exactly one is written, the other is refused
// with the register's message and writes nothing.
TEST_F(CorrentistaTest, DuasEstacoesGravandoOMesmoDocumentoSoUmaVence) {
    struct Caso {
        TipoDocumento tipo;
        const char* coluna;
    };
    for (const Caso& c : {Caso{TipoDocumento::Cpf, "cpf"}, Caso{TipoDocumento::Cnpj, "cnpj"}}) {
        // Each round needs a new document, since the winner's row of the previous round stays in
        // the table.
        for (int rodada = 0; rodada < 12; ++rodada) {
            const bool cnpj = c.tipo == TipoDocumento::Cnpj;
            // Round 5 gives the base 200000050001 for a CNPJ and 300000005 for a CPF, 12 and 9
            // digits, before the two check digits are added.
            const QString digitos = comDigitos(cnpj ? QStringLiteral("2%1").arg(rodada, 7, 10, QLatin1Char('0')) + "0001"
                                                    : QStringLiteral("3%1").arg(rodada, 8, 10, QLatin1Char('0')),
                                               cnpj);
            // An invalid number would be refused by both sides for another reason and the race
            // would not be tested.
            ASSERT_TRUE(documentoValido(c.tipo, digitos)) << digitos.toStdString();
            const QString coluna = QString::fromLatin1(c.coluna);
            ResultadoCorrentista meu, dela;
            // The second action gets its own connection and must pass it on to gravar. Both
            // results are declared outside because the lambdas write them by reference.
            aoMesmoTempo(
                banco->dados(),
                [&] {
                    meu = CorrentistaRepositorio::gravar(
                        0, {{QStringLiteral("correntista"), QStringLiteral("AQUI")},
                            {coluna, documentoComMascara(c.tipo, digitos)}});
                },
                [&](const QSqlDatabase& db) {
                    dela = CorrentistaRepositorio::gravar(
                        0, {{QStringLiteral("correntista"), QStringLiteral("LA")}, {coluna, digitos}}, db);
                });
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(coluna).arg(rodada).toStdString());
            // Comparing the two success flags for inequality works as an exclusive or: it fails
            // when both saves succeed and when neither does.
            EXPECT_NE(meu.situacao == ResultadoCorrentista::Feito, dela.situacao == ResultadoCorrentista::Feito)
                << meu.mensagem.toStdString() << " | " << dela.mensagem.toStdString();
            const ResultadoCorrentista& perdedor = meu.situacao == ResultadoCorrentista::Feito ? dela : meu;
            EXPECT_EQ(perdedor.situacao, ResultadoCorrentista::Duplicado);
            EXPECT_EQ(perdedor.mensagem, mensagemDocumentoDuplicado(c.tipo));
            // Removes dots, hyphens and slashes before comparing, so a second row would be found
            // whichever of the two forms it was stored in.
            EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM cadcorrentista WHERE REPLACE(REPLACE(REPLACE(") +
                                     coluna + QStringLiteral(", '.', ''), '-', ''), '/', '') = ?"),
                                 {digitos})
                          .toInt(),
                      1);
        }
    }
}
