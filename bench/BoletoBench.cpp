// Boletos and bank files.
//
// BM_CodigoBarrasELinha1Milhao: the free field, the bar code and the typed
// line of 1,000,000 titles; must stay under 1 s.
// BM_ArquivoRemessa50Mil: the CNAB 400 remittance text of 50,000 titles.
// BM_GerarRemessa50Mil: "Gerar Remessa" with 50,000 boletos waiting among
// 200,000 receivables: read, written to the file and marked sent in one
// transaction; must stay under 1 s.
// BM_LerRetorno50Mil: reading a CNAB 400 return of 50,000 paid titles.
// BM_BaixarRetorno50Mil: reading it and settling the 50,000 receivables in
// one transaction; must stay under 1 s.
// BM_PdfMilBoletos: 1,000 boleto pages (bars and PIX QR code) laid out and
// written to PDF; must stay under 5 s.
//
// The database benchmarks run on the private MariaDB server of the tests.
#include "bench/BancoBench.h"
#include "boleto/BaixaRetorno.h"
#include "boleto/CodigoBarras.h"
#include "boleto/GeracaoRemessa.h"
#include "boleto/LeituraCobranca.h"
#include "boleto/PaginaBoleto.h"
#include "boleto/RemessaCnab400.h"
#include "boleto/RetornoCnab.h"
#include "core/BancoDados.h"
#include "printing/RelatorioBandas.h"
#include "tests/boleto/CnabTeste.h"

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace telvara;

namespace {

constexpr int Titulos = 50000;

void BM_CodigoBarrasELinha1Milhao(benchmark::State& st) {
    const QString convenio = QStringLiteral("3128557");
    const QDate inicio(2026, 1, 5);
    for (auto _ : st) {
        qint64 soma = 0;
        for (qint64 i = 0; i < 1000000; ++i) {
            const QString livre = boleto::campoLivreBancoDoBrasil(convenio, 1000 + i, QStringLiteral("17"));
            const QString cb = boleto::codigoBarras(QStringLiteral("001"), inicio.addDays(i % 700),
                                                    10000 + i % 900000, livre);
            const QString ld = boleto::linhaDigitavel(cb);
            soma += ld.size();
        }
        if (soma != 47LL * 1000000) st.SkipWithError("a bar code failed");
        benchmark::DoNotOptimize(soma);
    }
}
BENCHMARK(BM_CodigoBarrasELinha1Milhao)->Unit(benchmark::kMillisecond);

// The tests' collecting account, with its bank's number.
boleto::ContaCobranca contaBench() {
    boleto::ContaCobranca c = teste::contaEmpresaDeTeste();
    c.numeroBanco = QStringLiteral("001");
    return c;
}

void BM_ArquivoRemessa50Mil(benchmark::State& st) {
    QList<boleto::TituloRemessa> titulos;
    for (int i = 0; i < Titulos; ++i) {
        boleto::TituloRemessa t;
        t.codrec = i + 1;
        t.nossoNumero = 1000 + i;
        t.numeroDocumento = QStringLiteral("%1 | 1/2").arg(4000 + i);
        t.vencimento = QDate(2026, 3, 10).addDays(i % 90);
        t.emissao = QDate(2026, 2, 8);
        t.centavos = 10000 + i;
        t.especie = QStringLiteral("DS");
        t.jurosDiaCentavos = 7;
        t.multaCentavos = i % 2 ? 2500 : 0;
        t.documentoPagador = QStringLiteral("98.765.432/0001-10");
        t.nomePagador = QStringLiteral("POSTO SÃO JOÃO %1").arg(i);
        t.enderecoPagador = QStringLiteral("RUA DAS ACÁCIAS, 120");
        t.bairroPagador = QStringLiteral("CENTRO");
        t.cepPagador = QStringLiteral("01000-000");
        t.cidadePagador = QStringLiteral("SÃO PAULO");
        t.ufPagador = QStringLiteral("SP");
        titulos << t;
    }
    for (auto _ : st) {
        const boleto::ArquivoRemessa a = boleto::remessaBancoDoBrasil400(contaBench(), 1, QDate(2026, 2, 9), titulos);
        if (!a.erro.isEmpty() || a.registros != Titulos * 3 / 2 + 2) st.SkipWithError("remittance failed");
        benchmark::DoNotOptimize(a.conteudo.data());
    }
}
BENCHMARK(BM_ArquivoRemessa50Mil)->Unit(benchmark::kMillisecond);

QByteArray arquivoRetorno() {
    QByteArray a = teste::cabecalho400() + "\r\n";
    for (int i = 0; i < Titulos; ++i) {
        const QByteArray nosso = QByteArray("3128557") + QByteArray::number(100000 + i).rightJustified(10, '0');
        a += teste::detalhe400(nosso.constData(), "06", "120326", 15000, 15123, 350, i + 2) + "\r\n";
    }
    a += teste::trailer400(Titulos + 2) + "\r\n";
    return a;
}

void BM_LerRetorno50Mil(benchmark::State& st) {
    const QByteArray a = arquivoRetorno();
    for (auto _ : st) {
        const boleto::ArquivoRetorno r = boleto::lerRetorno(a);
        if (r.titulos.size() != Titulos) st.SkipWithError("return failed");
        benchmark::DoNotOptimize(r.titulos.data());
    }
}
BENCHMARK(BM_LerRetorno50Mil)->Unit(benchmark::kMillisecond);

// 200,000 receivables; the 50,000 of codes 100,001 to 150,000 carry boletos
// 100,000 to 149,999, generated and not yet sent. The rows are written as
// the program writes them: inserted when the order is invoiced (invoiced,
// acertado 'Z'), then given their boleto columns when the boleto is
// generated. (Rows bulk-loaded in their final shape leave the table's pages
// packed full, and every later update that lengthens a row then rebuilds
// its page: about 9 KB of redo log a row, several times the work.)
void prepararBanco() {
    if (!bench::abrirBancoComoCaixa()) return;
    executarSql(QStringLiteral(
        "INSERT INTO cadbanco (codbanco, banco, numbanco, agencia, DigitoAgencia, contacorrente, DigConta,"
        " numbancoCob, Convennio, Carteira) VALUES (3, 'BANCO DO BRASIL', '001', '1234', 'X', '12345', '7', '1',"
        " '3128557', '17')"));
    executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, cnpj) VALUES (1, 'TELVARA', '12.345.678/0001-95')"));
    executarSql(QStringLiteral("INSERT INTO cadmoeda (codmoeda, moeda, tipo) VALUES (3, 'BOLETO', 'DS')"));
    executarSql(QStringLiteral(
        "INSERT INTO cadcliente (codcli, cliente, cnpj, cpf, endereco, numero, bairro, cidade, uf, cep) SELECT seq,"
        " CONCAT('CLIENTE ', seq), CONCAT('12.345.', LPAD(seq, 3, '0'), '/0001-00'), '', 'RUA A', '1', 'CENTRO',"
        " 'SAO PAULO', 'SP', '01000-000' FROM seq_1_to_5000"));
    executarSql(QStringLiteral(
        "INSERT INTO contasreceber (codrec, numped, PedidosCR, codcli, parcela, vlliq, dtfaturamento, dtvencimento,"
        " acertado, moeda, moedaorig, RemessaQt, avulso, codfilial)"
        " SELECT seq, seq, CAST(seq AS CHAR), 1 + seq % 5000, '1/2', 150, '2026-02-08',"
        " '2026-03-10' + INTERVAL (seq % 90) DAY, 'Z', 3, 3, 0, 'N', 1 FROM seq_1_to_200000"));
    executarSql(QStringLiteral(
        "UPDATE contasreceber SET localPgto = 'PAGAVEL EM QUALQUER BANCO', numbanco = '1', especie = 'DS', aceite = 'S',"
        " carteira = '17', NossoNumero = CAST(codrec - 1 AS CHAR), ValorAbatimento = 0, txjuros = 2, MultaValorFixo = 1,"
        " Multa = IF(codrec % 2 = 0, 25, 0), mensagem01 = 'APOS O VENCIMENTO COBRAR JUROS DE 2% AO MES',"
        " mensagem02 = 'NAO RECEBER APOS 30 DIAS DO VENCIMENTO', mensagem03 = '', mensagem04 = '',"
        " dtprocessamento = '2026-02-08' WHERE codrec BETWEEN 100001 AND 150000"));
    executarSql(QStringLiteral("ANALYZE TABLE contasreceber"));
}

void BM_GerarRemessa50Mil(benchmark::State& st) {
    prepararBanco();
    QTemporaryDir pasta;
    int dia = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // Unsent again, marks and all: each run lengthens the rows as a first remittance does.
        executarSql(QStringLiteral("UPDATE contasreceber SET RemessaQt = 0, envioRemessa = NULL, dtbaixaremessa = NULL,"
                                   " hrbaixaremessa = NULL, arqremessa = NULL WHERE RemessaQt = 1"));
        const QDateTime agora(QDate(2026, 1, 1).addDays(dia++), QTime(10, 0));
        st.ResumeTiming();
        const boleto::ResultadoRemessa r = boleto::gerarRemessa(pasta.path(), agora);
        if (!r.erro.isEmpty() || r.titulos != Titulos) st.SkipWithError(r.erro.toUtf8().constData());
    }
}
BENCHMARK(BM_GerarRemessa50Mil)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BaixarRetorno50Mil(benchmark::State& st) {
    prepararBanco();
    const QByteArray a = arquivoRetorno();
    QString erro;
    const auto conta = boleto::lerContaCobranca(&erro);
    if (!conta) {
        st.SkipWithError("no collecting account");
        return;
    }
    for (auto _ : st) {
        st.PauseTiming();
        executarSql(QStringLiteral("UPDATE contasreceber SET cxencerrado = NULL, acertado = 'Z', confirmado = 'N',"
                                   " vlliq = 150, arqretorno = NULL WHERE codrec BETWEEN 100001 AND 150000"));
        st.ResumeTiming();
        const boleto::ResultadoRetorno r = boleto::aplicarRetorno(boleto::lerRetorno(a), *conta, QStringLiteral("r.txt"));
        if (!r.erro.isEmpty() || r.liquidados != Titulos) st.SkipWithError("settlement failed");
    }
}
BENCHMARK(BM_BaixarRetorno50Mil)->Unit(benchmark::kMillisecond)->Iterations(3);

// A thousand one-page boletos to PDF; with `longos`, every text as long as a
// record holds, so that each box has its text fitted.
void pdfMilBoletos(benchmark::State& st, bool longos) {
    const QString emv = QStringLiteral(
        "00020101021226740014br.gov.bcb.pix2552qrcodepix.bb.com.br/pix/v2/cobv/9f3c7a2e4b8d4e1fa0c2"
        "52040000530398654071026.565802BR5921TELVARA SERVICOS LTDA6009SAO PAULO62070503***63045A6A");
    QList<boleto::DadosBoleto> boletos;
    for (int i = 0; i < 1000; ++i) {
        boleto::DadosBoleto b;
        b.beneficiario = QStringLiteral("TELVARA SERVIÇOS LTDA - CNPJ 12.345.678/0001-95");
        b.agenciaCodigo = QStringLiteral("1234-X / 12345-7");
        b.vencimento = QDate(2026, 3, 10).addDays(i % 60);
        b.centavos = (longos ? 9876543210 : 10000) + i;
        b.codigoBarras = boleto::codigoBarras(QStringLiteral("001"), b.vencimento, b.centavos,
                                              boleto::campoLivreBancoDoBrasil(QStringLiteral("3128557"), 1000 + i,
                                                                              QStringLiteral("17")));
        b.nossoNumero = boleto::nossoNumeroBancoDoBrasil(QStringLiteral("3128557"), 1000 + i);
        b.numeroDocumento = QString::number(4000 + i).rightJustified(10, u'0');
        b.parcela = QStringLiteral("1/2");
        b.especieDocumento = QStringLiteral("DS");
        b.aceite = QStringLiteral("S");
        b.carteira = QStringLiteral("17");
        b.dataDocumento = b.dataProcessamento = QDate(2026, 2, 9);
        b.localPagamento = QStringLiteral("PAGAVEL EM QUALQUER BANCO");
        b.instrucoes = {QStringLiteral("Após o vencimento, juros de 2,00% ao mês."), boleto::mensagemLimitePagamento()};
        b.pagador = QStringLiteral("CLIENTE %1 - 98.765.432/0001-10").arg(i);
        b.enderecoPagador = QStringLiteral("RUA A, 1 - CENTRO - SAO PAULO/SP - CEP 01000-000");
        b.pix = emv;
        if (longos) {
            const QString mensagem = QStringLiteral("APOS O VENCIMENTO PROCURAR O SETOR FINANCEIRO ").repeated(5).left(200);
            b.instrucoes = {b.instrucoes.at(0), mensagem, mensagem, mensagem, mensagem, b.instrucoes.at(1)};
            b.nomePagador = QStringLiteral("AUTO POSTO E CONVENIENCIA %1 ").arg(i).repeated(4).left(100);
            b.documentoPagador = QStringLiteral("98.765.432/0001-10");
            b.pagador = b.nomePagador + QStringLiteral(" - ") + b.documentoPagador;
            b.enderecoPagador = QStringLiteral("AVENIDA DOUTOR WASHINGTON MAGALHAES ").repeated(7).left(240);
        }
        boletos << b;
    }
    QTemporaryDir pasta;
    for (auto _ : st) {
        RelatorioBandas r;
        boleto::montarBoletos(r, boletos);
        r.paginar();
        QString erro;
        if (r.quantidadePaginas() != 1000 || !r.gravarPdf(pasta.filePath(QStringLiteral("b.pdf")), &erro))
            st.SkipWithError("PDF failed");
    }
}

void BM_PdfMilBoletos(benchmark::State& st) { pdfMilBoletos(st, false); }
BENCHMARK(BM_PdfMilBoletos)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PdfMilBoletosTextosLongos(benchmark::State& st) { pdfMilBoletos(st, true); }
BENCHMARK(BM_PdfMilBoletosTextosLongos)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return bench::executarBenchmarksComBanco<QGuiApplication>(argc, argv);
}
