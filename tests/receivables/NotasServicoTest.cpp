/*
 * Drives the service-invoice form and NotasServico against a test database, then reads back
 * nfsaidas, nfsaidasitens and cadcomplementoitens to see what each step really stored. The fixture
 * seeds the data, fixes the clock and catches reports in its own members instead of printing them,
 * so a test can check pages, grid and page count. Form tests type and click as a user would:
 * answers go into msg->respostas, and callbacks for search windows are registered, before the
 * action that needs them. The tests on numbering and concurrency skip the form and call
 * NotasServico directly, some through a second connection to the same database.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/SaidaRelatorio.h"
#include "printing/TextReport.h"
#include "receivables/ImpressaoNotaServico.h"
#include "receivables/NotasServico.h"
#include "receivables/TfrmGeradorNFServico.h"
#include "receivables/TfrmProcCli.h"
#include "receivables/TfrmProcNota.h"
#include "receivables/TfrmProcServico.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Estacoes.h"
#include "tests/support/LeituraPdf.h"
#include "tests/support/MensagensTeste.h"
#include "tests/support/Modais.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::receber;
using namespace telvara::teste;

namespace {

// Invoice keys come from this instant as day, month, year, hour, minute and second, so it gives
// "09032026102030". The expected keys, stored issue dates and printed date all depend on it.
const QDateTime kMomento(QDate(2026, 3, 9), QTime(10, 20, 30));

// The company in SP; customer 1 in SP with a CNPJ, 2 in RJ with a blank CNPJ
// and a CPF; services 10 and 11 (not for resale), product 12 (for resale),
// service 13 whose name holds a '%'; the form of layout 3 (30 x 80, three
// lines two apart from line 12) chosen in the parameters.
void inserirDadosNota() {
    // The company's state is the one the customer's state is compared with to choose the CFOP, so
    // SP here makes customer 1 a 5102 and customer 2 a 6102.
    executarSql("INSERT INTO cadempresa (codempresa, razaosocial, uf) VALUES (1, 'TELVARA', 'SP')");
    // Customer 2's CNPJ is two blanks, not an empty text, so the printed page shows whether blanks
    // count as missing. The accents in its name and city serve the check that printing removes
    // them.
    executarSql("INSERT INTO cadcliente (codcli, cliente, endereco, numero, bairro, cidade, uf, cnpj, cpf, ie) VALUES"
                " (1, 'POSTO ALFA COMBUSTIVEIS LTDA', 'AV ANA COSTA', '500', 'GONZAGA', 'SANTOS', 'SP',"
                " '12.345.678/0001-95', '', '633.123.456.119'),"
                " (2, 'JOÃO DA SILVA', 'RUA DAS FLORES', '12', 'CENTRO', 'NITERÓI', 'RJ', '  ', '123.456.789-09', '')");
    executarSql("INSERT INTO cadprod (codprod, descricao, und, punit, revenda) VALUES"
                " (10, 'TROCA DE BICO', 'SV', 150, 'N'), (11, 'AFERIÇÃO DE BOMBA', 'SV', 80.5, 'N'),"
                " (12, 'BICO AUTOMATICO', 'UN', 300, 'S'), (13, 'TAXA 100% URGENTE', 'SV', 10, 'N')");
    executarSql("INSERT INTO cadlayoutnf (codlayout, QtLinhasDoc, QtColunasDoc, LinNome, ColNome, TamNome, LinCNPJ,"
                " ColCNPJ, LinEndereco, ColEndereco, TamEndereco, LinNumero, ColNumero, LinBairro, ColBairro, TamBairro,"
                " LinMunicipio, ColMunicipio, LinUF, ColUF, LinIECliente, ColIECliente, LinDtEmissao, ColDtEmissao,"
                " LinDescricao, ColDescricao, TamDescricao, ColUnd, ColQtde, ColVlUnit, ColVlTotal, PulaLinhas,"
                " QtdeItens, LinVlTotalProdutos, ColVlTotalProdutos, LinVlTotalNF, ColVlTotalNF, LinObsAleatoria,"
                " ColObsAleatoria, LinObsAleatoria2, ColObsAleatoria2, TamObsAleatoria2) VALUES"
                " (3, 30, 80, 5, 10, 12, 6, 10, 7, 10, 8, 7, 30, 8, 10, 5, 9, 10, 9, 40, 6, 50, 4, 40,"
                " 12, 5, 30, 36, 40, 44, 56, 2, 3, 20, 60, 21, 60, 23, 40, 24, 5, 20)");
    executarSql("INSERT INTO cadparametos (codfilial, codLayoutservico) VALUES (1, 3)");
}

int contar(const QString& sql, const QVariantList& valores = {}) { return valorUnico(sql, valores).toInt(); }

// Shares one form and the last caught report among the helpers and tests. Helpers that use tela
// need abrir() to have run first.
class NotasServicoTest : public TesteComBanco {
protected:
    // The base class goes first because the inserts need its database. The session's code 4 and
    // login ANA are what "Novo" writes as codusur and usuario.
    void SetUp() override {
        TesteComBanco::SetUp();
        inserirDadosNota();
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().UsuarioLogin = QStringLiteral("ANA");
        TfrmGeradorNFServico::Agora = [] { return kMomento; };
        // The report is only a reference here, so what the tests check is stored in members. A PDF
        // is written only when the test has set its path. A failing ASSERT leaves just this
        // lambda, not the test.
        TextReport::definirDestino([this](TextReport& r) {
            ++impressos;
            paginas = r.paginas();
            grade = r.grade();
            linhasDaPagina = r.TamanhoQteLinhas;
            lpp = r.TamanhoQteLPP;
            if (!pdf.isEmpty()) ASSERT_TRUE(saida::gravarPdf(r, pdf, nullptr));
        });
    }
    // The form is destroyed first, while the database and the hooks it may use are still in place.
    // The destination, antesDeGravar and Agora outlive a test and may hold lambdas that capture
    // the fixture or a test's locals, so they are reset before the next test runs.
    void TearDown() override {
        tela.reset();
        TextReport::definirDestino({});
        NotasServico::antesDeGravar = nullptr;
        TfrmGeradorNFServico::Agora = [] { return QDateTime::currentDateTime(); };
        TesteComBanco::TearDown();
    }
    // Focus changes need an active window, and the form reacts when a field is left, so typing
    // must wait for activation. A failed ASSERT here returns from this helper only.
    void abrir() {
        tela = std::make_unique<TfrmGeradorNFServico>();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Types a field's text and leaves it with Enter.
    void preencher(QLineEdit* e, const QString& texto) {
        digitar(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // "Novo", the customer and the number.
    void novaNota(int codcli, const QString& numero) {
        // "Novo" already inserts the header, with customer 0 and no number. The customer and
        // number typed next stay on the form until a line is inserted or the invoice is saved.
        clicar(tela->btnNovo);
        preencher(tela->edtCodCli, QString::number(codcli));
        preencher(tela->edtNumNota, numero);
    }
    // A null text leaves the field as the service's code filled it, while an empty but non-null
    // one would be typed. So inserir(11) stores quantity 1 at 80,50.
    void inserir(int codprod, const QString& qt = {}, const QString& preco = {}) {
        preencher(tela->edtCodServico, QString::number(codprod));
        if (!qt.isNull()) preencher(tela->edtQtde, qt);
        if (!preco.isNull()) preencher(tela->edtVlUnit, preco);
        clicar(tela->btnInserir);
    }
    // The header's row: codcli|numnota|cfop|vlprod|vlnota.
    static QString cabecalho(const QString& chave) {
        // CONCAT_WS skips nulls, so without the '-' a missing number would shift the later fields
        // to the left. The casts keep the columns' four decimals, hence "150.0000" in the
        // expectations.
        return valorUnico("SELECT CONCAT_WS('|', codcli, COALESCE(numnota, '-'), COALESCE(cfop, '-'),"
                          " CAST(vlprod AS CHAR), CAST(vlnota AS CHAR)) FROM nfsaidas WHERE numtranssaida = ?",
                          {chave})
            .toString();
    }
    // The lines: codprod|qtsaida|prvenda|vltotalnf|numnota|complemento ('-' when null, '?' without its row).
    static QStringList linhas(const QString& chave) {
        QStringList r;
        // The left join keeps a line whose complement row is missing, so '?' (no row) can be told
        // from '-' (a row with a null text). Tests pick lines by position and rely on the order by
        // numsaidas.
        QSqlQuery q = BancoDados::conexao().exec(QStringLiteral(
            "SELECT CONCAT_WS('|', i.codprod, CAST(i.qtsaida AS CHAR), CAST(i.prvenda AS CHAR),"
            " CAST(i.vltotalnf AS CHAR), i.numnota, IF(c.NumSaidas IS NULL, '?', COALESCE(c.Complemento, '-')))"
            " FROM nfsaidasitens i LEFT JOIN cadcomplementoitens c ON c.NumSaidas = i.numsaidas"
            " WHERE i.numtranssaida = '%1' ORDER BY i.numsaidas").arg(chave));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    std::unique_ptr<TfrmGeradorNFServico> tela;
    // Counts the reports that reached the destination, so 0 shows that a refused print produced
    // nothing.
    int impressos = 0;
    QVector<PaginaRelatorio> paginas;
    GradeRelatorio grade;
    int linhasDaPagina = 0;
    // Starts at a value other than the expected Seis, so that check passes only if a report was
    // caught.
    LinhasPorPolegada lpp = LinhasPorPolegada::Oito;
    // Must be set before the print button is clicked; empty means no PDF.
    QString pdf;
};

// Equal states give 5102 whatever their case, and different ones 6102; an empty customer state
// counts as different. The second half checks that the form follows the same rule when the
// customer is replaced before any line exists.
TEST_F(NotasServicoTest, CfopPeloEstadoDoClienteESegueATroca) {
    struct Caso {
        const char* ufCliente;
        const char* ufEmpresa;
        const char* cfop;
    } casos[] = {{"SP", "SP", "5102"}, {"RJ", "SP", "6102"}, {"sp", "SP", "5102"}, {"", "SP", "6102"}};
    for (const Caso& c : casos)
        EXPECT_EQ(NotasServico::cfop(QString::fromLatin1(c.ufCliente), QString::fromLatin1(c.ufEmpresa)),
                  QString::fromLatin1(c.cfop))
            << c.ufCliente;

    abrir();
    novaNota(1, QStringLiteral("123"));
    EXPECT_EQ(tela->edtCliente->text(), "POSTO ALFA COMBUSTIVEIS LTDA");
    EXPECT_EQ(tela->edtCFOP->text(), "5102");
    // Replaces customer 1 (SP) with 2 (RJ) in the same unsaved header, so a CFOP worked out only
    // once would remain 5102.
    preencher(tela->edtCodCli, QStringLiteral("2"));
    EXPECT_EQ(tela->edtCFOP->text(), "6102");
    inserir(10);
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    EXPECT_EQ(cabecalho(tela->transacao()), "2|123|6102|150.0000|150.0000");
}

// Follows one invoice through its totals: 2 x 150 = 300, plus 1,5 x 80,50 = 120,75, makes 420,75,
// and deleting the first line leaves 120,75. The database is read after each step because lines
// and totals are stored at once, before "Salvar".
TEST_F(NotasServicoTest, InserirEExcluirItensReescrevemOsTotaisEOsComplementos) {
    abrir();
    novaNota(1, QStringLiteral("123"));
    const QString chave = tela->transacao();
    EXPECT_EQ(chave, "09032026102030");
    EXPECT_EQ(tela->edtTransacao->text(), chave);
    // Customer 0 shows that the header is stored before any customer is chosen, with date and time
    // in separate columns.
    EXPECT_EQ(valorUnico("SELECT CONCAT_WS('|', EntSai, tipo, codcli, dtemissao, hremissao, codusur, usuario)"
                         " FROM nfsaidas WHERE numtranssaida = ?",
                         {chave})
                  .toString(),
              "SAIDA|S|0|2026-03-09|10:20:30|4|ANA")
        << "written at \"Novo\"";
    // The service's price and a quantity of 1 come with its code; an empty
    // quantity is 1 and an empty price the service's.
    preencher(tela->edtCodServico, QStringLiteral("10"));
    EXPECT_EQ(tela->edtServico->text(), "TROCA DE BICO");
    EXPECT_EQ(tela->edtQtde->text(), "1");
    EXPECT_EQ(tela->edtVlUnit->text(), "150,00");
    // Leaving an emptied field puts its default back, which works here because the service was
    // looked up beforehand.
    preencher(tela->edtQtde, QString());
    preencher(tela->edtVlUnit, QString());
    EXPECT_EQ(tela->edtQtde->text(), "1");
    EXPECT_EQ(tela->edtVlUnit->text(), "150,00");
    preencher(tela->edtQtde, QStringLiteral("2"));
    clicar(tela->btnInserir);
    // The final '-' shows that the complement row is created together with the line, with a null
    // text until one is given.
    EXPECT_EQ(linhas(chave), QStringList{"10|2.0000|150.0000|300.0000|123|-"});
    EXPECT_EQ(cabecalho(chave), "1|123|5102|300.0000|300.0000");
    EXPECT_FALSE(tela->edtCodCli->isEnabled()) << "the header is locked after the first line";
    inserir(11, QStringLiteral("1,5"), QStringLiteral("80,50"));
    EXPECT_EQ(linhas(chave).value(1), "11|1.5000|80.5000|120.7500|123|-");
    EXPECT_EQ(cabecalho(chave), "1|123|5102|420.7500|420.7500");
    EXPECT_EQ(tela->lblTotal->text(), "420,75");
    ASSERT_EQ(tela->qryItens->linhas(), 2);

    // The complement of the first line.
    clicarLinha(tela->DBGrid1, 0);
    escolherNoMenuDeContexto(tela->DBGrid1, QStringLiteral("Informar Complemento"));
    ASSERT_TRUE(tela->pnlComplemento->isVisible());
    // With the grid disabled the current line can't change while its complement is being typed.
    EXPECT_FALSE(tela->DBGrid1->isEnabled());
    digitar(tela->edtComplemento, QStringLiteral("bico 3"));
    clicar(tela->btnFecharComplemento);
    EXPECT_FALSE(tela->pnlComplemento->isVisible());
    // The text is stored when the panel is closed, in upper case. The grid then shows service,
    // blank and complement as one description.
    EXPECT_EQ(linhas(chave).value(0), "10|2.0000|150.0000|300.0000|123|BICO 3");
    EXPECT_EQ(tela->qryItens->valor(0, QStringLiteral("descricao")).toString(), "TROCA DE BICO BICO 3");

    // Deleting the first line takes its complement with it.
    const qint64 primeira = tela->qryItens->valor(0, QStringLiteral("numsaidas")).toLongLong();
    clicarLinha(tela->DBGrid1, 0);
    msg->respostas = {Resposta::Sim};
    escolherNoMenuDeContexto(tela->DBGrid1, QStringLiteral("Excluir Item"));
    EXPECT_EQ(msg->perguntas().last(), "Deseja excluir este ítem?");
    EXPECT_EQ(linhas(chave), QStringList{"11|1.5000|80.5000|120.7500|123|-"});
    // The line's numsaidas was read before the deletion, since afterwards the grid's row 0 is the
    // other line.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcomplementoitens WHERE NumSaidas = ?", {primeira}), 0);
    EXPECT_EQ(cabecalho(chave), "1|123|5102|120.7500|120.7500");
    EXPECT_EQ(tela->lblTotal->text(), "120,75");

    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    ASSERT_TRUE(tela->btnExcluir->isEnabled());
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnExcluir);
    EXPECT_EQ(msg->mensagens().last(), "Nota excluída com sucesso!!!");
    // Deleting the invoice must empty all three tables, as a line or complement left behind would
    // have no header. The form also drops its key, which leaves nothing to delete or print.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidas"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidasitens"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcomplementoitens"), 0);
    EXPECT_TRUE(tela->transacao().isEmpty());
    EXPECT_FALSE(tela->btnExcluir->isEnabled());
    EXPECT_FALSE(tela->btnImprimir->isEnabled()) << "nothing to print";
}

// Customer 0 and the unknown 77 get the same refusal, as do an empty number and "0". Product 12
// exists but is for resale, so it doesn't count as a service.
TEST_F(NotasServicoTest, RecusasDoInserirNaoGravamNada) {
    struct Caso {
        int codcli;
        const char* numero;
        int codprod;
        const char* recusa;
    } casos[] = {
        {0, "123", 10, "Por favor, informe o cliente"},
        {77, "123", 10, "Por favor, informe o cliente"},
        {1, "", 10, "Por favor, informe um número para a nota fiscal."},
        {1, "0", 10, "Por favor, informe um número para a nota fiscal."},
        {1, "123", 12, "Por favor, informe o serviço."},
    };
    abrir();
    for (const Caso& c : casos) {
        novaNota(c.codcli, QString::fromUtf8(c.numero));
        inserir(c.codprod);
        // value() gives an empty text when there is no message at all, so the comparison fails
        // cleanly where last() would need a non-empty list.
        EXPECT_EQ(msg->mensagens().value(msg->mensagens().size() - 1), QString::fromUtf8(c.recusa)) << c.numero;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidasitens"), 0);
        // The typed customer and number must not have reached the header either: a refused line
        // leaves the whole invoice untouched.
        EXPECT_EQ(cabecalho(tela->transacao()), "0|-|-|0.0000|0.0000") << "the header as \"Novo\" wrote it";
        // Cancelling discards the empty header, so the next case starts from an empty table.
        msg->respostas = {Resposta::Sim};
        clicar(tela->btnCancelar);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidas"), 0) << "a new invoice without lines is not kept";
    }
}

TEST_F(NotasServicoTest, CancelarMantemNotaComItensEDescartaCabecalhoVazio) {
    abrir();
    novaNota(1, QStringLiteral("300"));
    inserir(10);
    const QString chave = tela->transacao();
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnCancelar);
    EXPECT_EQ(cabecalho(chave), "1|300|5102|150.0000|150.0000") << "an invoice with lines stays";
    EXPECT_TRUE(tela->btnImprimir->isEnabled());
    EXPECT_TRUE(tela->btnEditar->isEnabled());
    // Editing: the header stays locked, the lines open.
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnEditar);
    EXPECT_FALSE(tela->edtNumNota->isEnabled());
    EXPECT_TRUE(tela->edtCodServico->isEnabled());
    EXPECT_FALSE(tela->btnSair->isEnabled());
    inserir(11);
    // 150 + 80,50 = 230,50 is in the header right after the insert, without another save.
    EXPECT_EQ(cabecalho(chave), "1|300|5102|230.5000|230.5000");
}

// Uses customer 2 so that one page covers the CPF, the removal of accents and the cutting to size.
// Each expected row is built from the layout's columns, counted from 1.
TEST_F(NotasServicoTest, PaginaDoFormularioNoLayoutPequeno) {
    QTemporaryDir dir;
    // The directory is removed with its object, so dir has to live until the PDF has been read at
    // the end.
    pdf = dir.filePath(QStringLiteral("nota.pdf"));
    abrir();
    novaNota(2, QStringLiteral("4521"));
    inserir(10);
    inserir(11, QStringLiteral("2"));
    clicarLinha(tela->DBGrid1, 0);
    escolherNoMenuDeContexto(tela->DBGrid1, QStringLiteral("Informar Complemento"));
    digitar(tela->edtComplemento, QStringLiteral("TROCA DE BICO"));
    clicar(tela->btnFecharComplemento);
    escolherNoMenuDeContexto(tela->DBGrid1, QStringLiteral("Observação Aleatória"));
    ASSERT_TRUE(tela->pnlObservacoes->isVisible());
    // Longer than TamObsAleatoria2, so it is cut to its first 20 characters. The second note is
    // left empty on purpose, to show that the third keeps its own line.
    digitar(tela->edtObs[0], QStringLiteral("SERVIÇO EXECUTADO EM CAMPO NA BOMBA 3"));
    digitar(tela->edtObs[2], QStringLiteral("GARANTIA DE 90 DIAS"));
    clicar(tela->btnFecharObs);
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    clicar(tela->btnImprimir);
    ASSERT_EQ(impressos, 1);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(grade.colunas, 80);
    EXPECT_EQ(linhasDaPagina, 30);
    EXPECT_EQ(lpp, LinhasPorPolegada::Seis);
    EXPECT_EQ(grade.tamanhoPadrao, TamanhoFonte::S12cpp);
    const PaginaRelatorio& p = paginas[0];
    // The columns line up only if every text on the page has the same character width.
    for (const TextoPagina& t : p.textos) EXPECT_EQ(t.tamanho, TamanhoFonte::S12cpp) << "one font: " << t.texto.toStdString();
    const auto linha = [&p](int l) { return p.linhaTexto(l).toStdString(); };
    const auto branco = [](int n) { return std::string(size_t(n), ' '); };
    EXPECT_EQ(linha(4), branco(39) + "09        03        2026");
    EXPECT_EQ(linha(5), branco(9) + "JOAO DA SILV") << "cut to TamNome, without accents";
    EXPECT_EQ(linha(6), branco(9) + "123.456.789-09") << "the CPF where the CNPJ is blank";
    // The address cut to 8 ends in a blank and fills columns 10 to 17; twelve more blanks lead to
    // the number in column 30.
    EXPECT_EQ(linha(7), branco(9) + "RUA DAS " + branco(12) + "12");
    EXPECT_EQ(linha(8), branco(9) + "CENTR");
    EXPECT_EQ(linha(9), branco(9) + "NITEROI" + branco(23) + "RJ");
    // Lines two apart from line 12: description (service, blank, complement)
    // from 5, unit at 36, quantity in 3 from 40, prices in 10 from 44 and 56.
    EXPECT_EQ(linha(12), branco(4) + "TROCA DE BICO TROCA DE BICO" + branco(4) + "SV" + branco(2) + "  1" + branco(1) +
                             "    150,00" + branco(2) + "    150,00");
    EXPECT_EQ(linha(13), "");
    EXPECT_EQ(linha(14), branco(4) + "AFERICAO DE BOMBA" + branco(14) + "SV" + branco(2) + "  2" + branco(1) +
                             "     80,50" + branco(2) + "    161,00");
    // The form's third item line stays blank because the invoice has two items.
    EXPECT_EQ(linha(16), "");
    // 150,00 + 2 x 80,50 = 311,00.
    EXPECT_EQ(linha(20), branco(59) + "   311,00");
    // The invoice total is printed as dashes, although the header stores 311 in vlnota.
    EXPECT_EQ(linha(21), branco(59) + "-- -- -- --");
    EXPECT_EQ(p.textosDaLinha(23).value(0).texto, "OPTANTE PELO SIMPLES NACIONAL");
    // The text has 29 characters and 29 / 2 is 14 in whole numbers, so it starts in column 26.
    EXPECT_EQ(p.textosDaLinha(23).value(0).coluna, 40 - 29 / 2) << "centred on its column";
    EXPECT_EQ(linha(24), branco(4) + "SERVICO EXECUTADO EM");
    EXPECT_EQ(linha(25), "");
    EXPECT_EQ(linha(26), branco(4) + "GARANTIA DE 90 DIAS");
    const QString texto = textoDoPdf(pdf);
    // Text taken from a PDF needn't keep the exact number of blanks, so only the order of the
    // values is checked.
    EXPECT_TRUE(texto.contains(QRegularExpression("TROCA DE BICO TROCA DE BICO\\s+SV\\s+1\\s+150,00\\s+150,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("09\\s+03\\s+2026"))) << texto.toStdString();
    EXPECT_EQ(cabecalho(tela->transacao()), "2|4521|6102|311.0000|311.0000");
}

// The limit of 3 comes from the layout's QtdeItens. It is checked twice: when a line is inserted,
// and again at printing for an invoice that was stored some other way.
TEST_F(NotasServicoTest, ItensAlemDoFormularioSaoRecusados) {
    abrir();
    novaNota(1, QStringLiteral("900"));
    for (int i = 0; i < 3; ++i) inserir(10);
    EXPECT_EQ(linhas(tela->transacao()).size(), 3);
    inserir(11);
    EXPECT_EQ(msg->mensagens().last(), NotasServico::itensDemais(3));
    EXPECT_EQ(linhas(tela->transacao()).size(), 3) << "the fourth line was refused";
    EXPECT_EQ(cabecalho(tela->transacao()), "1|900|5102|450.0000|450.0000");

    // An invoice of the wider system with QtdeItens + 2 lines is not printed.
    executarSql("INSERT INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, numnota, vlprod, vlnota)"
                " VALUES ('01012026000000', 'SAIDA', 'S', 1, '2026-01-01', '77', 50, 50)");
    executarSql("INSERT INTO nfsaidasitens (numsaidas, numtranssaida, codprod, qtsaida, prvenda, vltotalnf, und)"
                " SELECT 100 + seq, '01012026000000', 10, 1, 10, 10, 'SV' FROM seq_1_to_5");
    executarSql("INSERT INTO cadcomplementoitens (NumSaidas) SELECT 100 + seq FROM seq_1_to_5");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    // Registered before the click, because the click opens the search window and the callback has
    // to act inside it.
    quandoAbrir<TfrmProcNota>([](TfrmProcNota* b) {
        ASSERT_EQ(b->qryLista->linhas(), 2);
        // Finds invoice 77 by its number, so the test doesn't depend on the order of the list.
        const int linha = b->qryLista->valor(0, QStringLiteral("numnota")).toString() == "77" ? 0 : 1;
        duploCliqueLinha(b->DBGrid1, linha);
    });
    clicar(tela->btnPesquisar);
    ASSERT_EQ(tela->transacao(), "01012026000000");
    // All five lines are loaded and shown; the limit stops only the printing.
    EXPECT_EQ(tela->qryItens->linhas(), 5);
    clicar(tela->btnImprimir);
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(msg->mensagens().last(), NotasServico::itensDemais(3) + " A nota não foi impressa.");
}

// The parameters point to layout 9, which has no row. Inserting and saving still work without a
// layout, and only the print is refused.
TEST_F(NotasServicoTest, SemLinhaDeLayoutAImpressaoERecusada) {
    executarSql("UPDATE cadparametos SET codLayoutservico = 9");
    abrir();
    novaNota(1, QStringLiteral("901"));
    inserir(10);
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnSalvar);
    clicar(tela->btnImprimir);
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(msg->mensagens().last(), NotasServico::semLayout());
    EXPECT_FALSE(tela->btnExcluir->isEnabled());
}

// A number is taken only by an invoice of tipo 'S' without a series, so 600 and 700 are free
// although both are stored. Blanks around the number are ignored: " 500 " clashes with 500.
TEST_F(NotasServicoTest, NumeroUnicoPorSerie) {
    // Stored invoices: 500 of this system, 600 of series 2, 700 of another kind.
    executarSql("INSERT INTO nfsaidas (numtranssaida, EntSai, tipo, codcli, dtemissao, numnota, serie) VALUES"
                " ('01012026000001', 'SAIDA', 'S', 1, '2026-01-01', '500', NULL),"
                " ('01012026000002', 'SAIDA', 'S', 1, '2026-01-01', '600', '2'),"
                " ('01012026000003', 'SAIDA', 'P', 1, '2026-01-01', '700', NULL)");
    struct Caso {
        const char* numero;
        const char* recusa; // empty: accepted
    } casos[] = {
        {"500", "Já existe uma nota de serviço com o número 500. Informe outro número."},
        {" 500 ", "Já existe uma nota de serviço com o número 500. Informe outro número."},
        {"600", ""},
        {"700", ""},
        {"501", ""},
    };
    NotasServico notas;
    for (const Caso& c : casos) {
        // The instant is the same in each pass, so every new header takes the next free second as
        // its key.
        const QString chave = notas.criar(kMomento, Operador{4, QStringLiteral("ANA"), 0});
        const ResultadoNota r = notas.inserirItem(chave, {1, QDate(2026, 3, 9), QString::fromLatin1(c.numero)},
                                                  {10, Dinheiro::deReais(1), Dinheiro::deReais(150)},
                                                  Operador{4, QStringLiteral("ANA"), 0});
        EXPECT_EQ(r.feito, QByteArray(c.recusa).isEmpty()) << c.numero;
        EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa)) << c.numero;
        // A refusal must leave no line behind, and an acceptance exactly one.
        EXPECT_EQ(linhas(chave).size(), r.feito ? 1 : 0) << c.numero;
    }
    // Saving an invoice with a number taken meanwhile is refused as well.
    const QString chave = notas.criar(kMomento, Operador{4, QStringLiteral("ANA"), 0});
    // 501 was taken by the loop's last case. The header's number must still be null afterwards,
    // which shows that the refused save wrote nothing.
    const ResultadoNota r = notas.salvar(chave, {1, QDate(2026, 3, 9), QStringLiteral("501")});
    EXPECT_FALSE(r.feito);
    EXPECT_EQ(valorUnico("SELECT COALESCE(numnota, '-') FROM nfsaidas WHERE numtranssaida = ?", {chave}).toString(), "-");
}

TEST_F(NotasServicoTest, MesmoSegundoEmDuasEstacoesDaChavesDiferentes) {
    // A second connection to the same database stands for the other workstation.
    const Estacao outra(banco->dados(), QStringLiteral("nota_outra"));
    const Operador ana{4, QStringLiteral("ANA"), 0};
    const QString a = NotasServico().criar(kMomento, ana);
    const QString b = NotasServico(outra.db()).criar(kMomento, ana);
    EXPECT_EQ(a, "09032026102030");
    EXPECT_EQ(b, "09032026102031") << "the next free second";
    // Each line's complement is its own, whatever the other workstation inserts.
    const ResultadoNota ra = NotasServico().inserirItem(a, {1, QDate(2026, 3, 9), QStringLiteral("10")},
                                                        {10, Dinheiro::deReais(1), Dinheiro::deReais(1)}, ana);
    const ResultadoNota rb = NotasServico(outra.db()).inserirItem(b, {2, QDate(2026, 3, 9), QStringLiteral("11")},
                                                                  {11, Dinheiro::deReais(1), Dinheiro::deReais(2)}, ana);
    ASSERT_TRUE(ra.feito && rb.feito);
    // The line is identified by the numsaidas its own insert returned. A "last inserted" lookup
    // could pick b's line, which was stored later.
    NotasServico().gravarComplemento(ra.numsaidas, QStringLiteral("da estação a"));
    EXPECT_EQ(linhas(a), QStringList{"10|1.0000|1.0000|1.0000|10|DA ESTAÇÃO A"});
    EXPECT_EQ(linhas(b), QStringList{"11|1.0000|2.0000|2.0000|11|-"});
}

// The hook stores number 800 for b while a's insert is under way, so a's number becomes taken
// before its own write. The write itself must notice this and undo everything it began.
TEST_F(NotasServicoTest, MesmoNumeroGravadoEntreAConferenciaEAGravacaoERecusado) {
    const Estacao outra(banco->dados(), QStringLiteral("nota_numero"));
    const Operador ana{4, QStringLiteral("ANA"), 0};
    const QString a = NotasServico().criar(kMomento, ana);
    const QString b = NotasServico(outra.db()).criar(kMomento, ana);
    ResultadoNota rb;
    bool gravou = false;
    NotasServico::antesDeGravar = [&] {
        // exchange returns the old value: false on the first call, which goes on, and true
        // afterwards. The insert inside the hook triggers the hook again, and without this guard
        // it would call itself endlessly.
        if (std::exchange(gravou, true)) return;
        rb = NotasServico(outra.db()).inserirItem(b, {1, QDate(2026, 3, 9), QStringLiteral("800")},
                                                  {10, Dinheiro::deReais(1), Dinheiro::deReais(5)}, ana);
    };
    const ResultadoNota ra = NotasServico().inserirItem(a, {1, QDate(2026, 3, 9), QStringLiteral("800")},
                                                        {11, Dinheiro::deReais(1), Dinheiro::deReais(7)}, ana);
    EXPECT_TRUE(rb.feito) << rb.recusa.toStdString();
    EXPECT_FALSE(ra.feito);
    EXPECT_EQ(ra.recusa, NotasServico::numeroEmUso(QStringLiteral("800"), QString()));
    EXPECT_TRUE(linhas(a).isEmpty()) << "nothing of the refused line is left";
    // The one complement row belongs to b's line.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcomplementoitens"), 1);
    EXPECT_EQ(cabecalho(a), "0|-|-|0.0000|0.0000");
    EXPECT_EQ(cabecalho(b), "1|800|5102|5.0000|5.0000");
}

// Here the two inserts really compete, so either may win. The checks therefore ask only for one
// success and one stored invoice, line and complement.
TEST_F(NotasServicoTest, DuasEstacoesComOMesmoNumeroAoMesmoTempoSoUmaGrava) {
    const Operador ana{4, QStringLiteral("ANA"), 0};
    // Both headers are created beforehand, so the race is over the number alone and not over the
    // key.
    const QString a = NotasServico().criar(kMomento, ana);
    const QString b = NotasServico().criar(kMomento, ana);
    ResultadoNota ra, rb;
    aoMesmoTempo(
        banco->dados(),
        [&] {
            ra = NotasServico().inserirItem(a, {1, QDate(2026, 3, 9), QStringLiteral("950")},
                                            {10, Dinheiro::deReais(1), Dinheiro::deReais(5)}, ana);
        },
        [&](const QSqlDatabase& db) {
            rb = NotasServico(db).inserirItem(b, {2, QDate(2026, 3, 9), QStringLiteral("950")},
                                              {11, Dinheiro::deReais(1), Dinheiro::deReais(6)}, ana);
        });
    // The inequality holds only when one insert succeeded and the other was refused; two successes
    // or two refusals both fail.
    EXPECT_NE(ra.feito, rb.feito) << "exactly one of them: " << ra.recusa.toStdString() << rb.recusa.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidas WHERE numnota = '950'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM nfsaidasitens"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM cadcomplementoitens"), 1);
}

TEST_F(NotasServicoTest, BuscasComecamPeloTextoEEscolhemComEnter) {
    abrir();
    clicar(tela->btnNovo);
    // A code not found asks, and the list picks the customer.
    msg->respostas = {Resposta::Sim};
    // Down moves from the search text to the list and Enter picks the row. The code then lands in
    // the form's field and the name is looked up from it, replacing the unknown 55.
    quandoAbrir<TfrmProcCli>([](TfrmProcCli* b) {
        EXPECT_EQ(b->windowTitle(), "Procura de Clientes");
        EXPECT_EQ(b->qryLista->linhas(), 2) << "every customer when it opens";
        digitar(b->Edit1, QStringLiteral("JO"));
        ASSERT_EQ(b->qryLista->linhas(), 1);
        QTest::keyClick(b->Edit1, Qt::Key_Down);
        QTest::keyClick(b->DBGrid1, Qt::Key_Return);
    });
    preencher(tela->edtCodCli, QStringLiteral("55"));
    EXPECT_EQ(msg->perguntas().last(), "Não foi encontrado esse cliente. Deseja procurá-lo em uma lista?");
    EXPECT_EQ(tela->edtCodCli->text(), "2");
    EXPECT_EQ(tela->edtCliente->text(), "JOÃO DA SILVA");

    msg->respostas = {Resposta::Sim};
    quandoAbrir<TfrmProcServico>([](TfrmProcServico* b) {
        QStringList nomes;
        for (int i = 0; i < b->qryLista->linhas(); ++i) nomes << b->qryLista->valor(i, QStringLiteral("descricao")).toString();
        // The list is sorted by description, and product 12 is absent because it is for resale.
        EXPECT_EQ(nomes, (QStringList{"AFERIÇÃO DE BOMBA", "TAXA 100% URGENTE", "TROCA DE BICO"})) << "services only";
        // As a wildcard '%' would list all three services, and a search inside the text would find
        // "TAXA 100% URGENTE". No rows means it is matched literally and from the start.
        digitar(b->Edit1, QStringLiteral("%"));
        EXPECT_EQ(b->qryLista->linhas(), 0) << "the text is taken as typed";
        digitar(b->Edit1, QStringLiteral("TR"));
        ASSERT_EQ(b->qryLista->linhas(), 1);
        QTest::keyClick(b->Edit1, Qt::Key_Down);
        QTest::keyClick(b->DBGrid1, Qt::Key_Return);
    });
    // Code 12 is in cadprod but is not a service, so it is treated like an unknown code and leads
    // to the list. The service picked there also brings its price.
    preencher(tela->edtCodServico, QStringLiteral("12"));
    EXPECT_EQ(msg->perguntas().last(), "Não foi encontrado esse serviço. Deseja procurá-lo em uma lista?");
    EXPECT_EQ(tela->edtCodServico->text(), "10");
    EXPECT_EQ(tela->edtVlUnit->text(), "150,00");
}

} // namespace
