// The remittance file byte for byte: a varied set of titles written for two
// beneficiaries must give exactly the files kept beside this test (the text,
// digits and dates the bank accepted). A change to the writer that alters
// one byte shows here with its line and column.
#include "boleto/RemessaCnab400.h"
#include "tests/boleto/CnabTeste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace telvara::boleto;

namespace {

QString pastaRemessas() {
    return QStringLiteral(TELVARA_SOURCE_DIR "/tests/boleto/remessas/");
}

// Titles that go through every branch of the writer: CPF and CNPJ payers
// with and without masks, fines or none, each document kind and acceptance,
// accents (composed and decomposed), characters the bank does not take,
// texts longer than their fields, empty fields, a missing issue date, and
// numbers and amounts at the edges of their fields.
QList<TituloRemessa> titulosVariados() {
    const QStringList nomes = {
        QStringLiteral("Posto São João Ltda"),
        QStringLiteral("auto posto ção & cia"),
        QStringLiteral("Transportes Ômega Irmãos Reunidos de Combustíveis do Vale do Paraíba S/A"),
        QStringLiteral("Jose\u0301 Mari\u0301a Nun\u0303ez"),
        QStringLiteral("Œuvre — “Lúcia” ☺ 1º\tandar"),
        QString(),
        QStringLiteral("  espaços  nas  pontas  "),
        QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ"),
        QStringLiteral("Straße µ ½ ¿ × ÆØÞæøþ ¨´ªº"),
        QStringLiteral("Comércio ¡Olé! ©®°±²³·¸¹»¼¾÷"),
    };
    const QStringList documentos = {
        QStringLiteral("123.456.789-09"), QStringLiteral("98.765.432/0001-10"), QStringLiteral("12345678909"),
        QStringLiteral("98765432000110"),  QStringLiteral(" 529.982.247-25 "),  QStringLiteral("11.222.333/0001-81"),
    };
    const QStringList especies = {QStringLiteral("DS"), QStringLiteral("dm"), QStringLiteral(" NP "),
                                  QStringLiteral("Ds")};
    const QStringList ceps = {QStringLiteral("01452-000"), QStringLiteral("1452000"), QString(),
                              QStringLiteral("12.245-030")};
    const QStringList instrucoes = {QStringLiteral("30"), QStringLiteral("00"), QStringLiteral("06"),
                                    QStringLiteral("44")};
    QList<TituloRemessa> r;
    for (int i = 0; i < 48; ++i) {
        TituloRemessa t;
        t.codrec = i % 7 == 0 ? 2147483000 + i : 1 + i * 37;
        t.nossoNumero = i % 5 == 0 ? 9999999999LL - i : 1500 + i * 113;
        t.numeroDocumento = i % 6 == 0 ? QStringLiteral("12345678901 | 10/12")
                                       : QStringLiteral("%1 | %2/%3").arg(4000 + i).arg(1 + i % 3).arg(3);
        t.vencimento = QDate(2025, 12, 28).addDays(i * 11);
        t.emissao = i % 9 == 4 ? QDate() : QDate(2025, 12, 1).addDays(i);
        t.centavos = i % 8 == 3 ? 9999999999999LL : 1 + qint64(i) * 123457;
        t.especie = especies.at(i % especies.size());
        t.aceite = i % 3 != 1;
        t.instrucao1 = instrucoes.at(i % instrucoes.size());
        t.instrucao2 = instrucoes.at((i / 4) % instrucoes.size());
        t.jurosDiaCentavos = i % 4 == 2 ? 0 : 7 + i * 3;
        t.multaCentavos = i % 2 ? 0 : 2500 + i;
        t.documentoPagador = documentos.at(i % documentos.size());
        t.nomePagador = nomes.at(i % nomes.size());
        t.enderecoPagador = i % 5 == 3 ? QString() : QStringLiteral("Rua das Acácias, %1 - apto 1203 bloco B - fundos").arg(i);
        t.bairroPagador = nomes.at((i + 3) % nomes.size());
        t.cepPagador = ceps.at(i % ceps.size());
        t.cidadePagador = i % 2 ? QStringLiteral("São José dos Campos") : QStringLiteral("itú");
        t.ufPagador = i % 2 ? QStringLiteral("SP") : QStringLiteral("sp");
        r << t;
    }
    return r;
}

ContaCobranca contaPessoa() {
    ContaCobranca c;
    c.agencia = QStringLiteral("987");
    c.digitoAgencia = QStringLiteral("0");
    c.conta = QStringLiteral("1-2");
    c.digitoConta = QStringLiteral("X");
    c.convenio = QStringLiteral("1.234.567");
    c.carteira = QStringLiteral("11");
    c.variacao = QString();
    c.nomeBeneficiario = QStringLiteral("João Ninguém de Tal e Qual, Comércio de Peças");
    c.documentoBeneficiario = QStringLiteral("529.982.247-25");
    return c;
}

void conferirComGuardado(const QByteArray& escrito, const QString& nome) {
    QFile f(pastaRemessas() + nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QByteArray guardado = f.readAll();
    if (escrito == guardado) return;
    const qsizetype n = qMin(escrito.size(), guardado.size());
    qsizetype i = 0;
    while (i < n && escrito.at(i) == guardado.at(i)) ++i;
    ADD_FAILURE() << nome.toStdString() << ": first difference at byte " << i << " (line " << i / 402 + 1
                  << ", position " << i % 402 + 1 << "); written " << escrito.size() << " bytes, kept "
                  << guardado.size();
}

} // namespace

TEST(RemessaCnab400Bytes, TitulosVariadosIguaisAoArquivoGuardado) {
    struct Caso {
        const char* arquivo;
        ContaCobranca conta;
        qint64 numero;
        QDate data;
    };
    const std::vector<Caso> casos = {
        {"variada-empresa.rem", telvara::teste::contaEmpresaDeTeste(), 42, QDate(2026, 2, 9)},
        {"variada-pessoa.rem", contaPessoa(), 9999999, QDate(2031, 12, 31)},
    };
    const QList<TituloRemessa> titulos = titulosVariados();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const ArquivoRemessa a = remessaBancoDoBrasil400(c.conta, c.numero, c.data, titulos);
        ASSERT_TRUE(a.erro.isEmpty()) << a.erro.toStdString();
        EXPECT_EQ(a.registros, 48 + 24 + 2);
        conferirComGuardado(a.conteudo, QString::fromLatin1(c.arquivo));
    }
}
