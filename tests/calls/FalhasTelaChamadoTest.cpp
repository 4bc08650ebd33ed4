// The call screen as a person uses it: texts the call tables cannot hold,
// dates typed in part, the closing dialog, a call closed on another
// workstation, notes after a cancelled call, quantities that are no number,
// and the screens seen whole at their designed size.
#include "cadastros/TfrmCadCliente.h"
#include "cadastros/TfrmProcCliente.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmEncerramento.h"
#include "calls/TfrmEquipamentos.h"
#include "calls/TfrmProcChamado.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/calls/TesteTelaChamado.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class FalhasTelaChamadoTest : public TesteTelaChamado {
protected:
    // "Novo" with the customer picked in the search, then saved.
    qint64 chamadoSalvo() {
        const qint64 n = novoComCliente(QStringLiteral("ESTRELA"));
        clicar(tela->btnSalvar);
        return n;
    }
    // Runs `acao` on the closing dialog once it is up.
    static void naTelaDeEncerramento(std::function<void(TfrmEncerramento*)> acao) {
        quandoAbrir<TfrmEncerramento>(std::move(acao));
    }
};

} // namespace

TEST_F(FalhasTelaChamadoTest, TextoForaDoLatin1ViraSimplesOuERecusadoComOCaractere) {
    const qint64 n = chamadoSalvo();
    clicar(tela->btnAlterar);
    digitar(tela->edtAssunto, QString::fromUtf8("bomba \u2192 parada \u201cja\u201d\u2026 \u2013 ok"));
    clicar(tela->btnSalvar);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(chamado(n)["assunto"].toString(), "BOMBA -> PARADA \"JA\"... - OK");

    // A character with no plain form: said by name, the screen stays in edit, nothing written.
    clicar(tela->btnAlterar);
    digitar(tela->edtSolicitante, QString::fromUtf8("gerente \u263A"));
    clicar(tela->btnSalvar);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].contains(QString::fromUtf8("\"\u263A\""))) << msg->mensagens()[0].toStdString();
    EXPECT_TRUE(msg->mensagens()[0].contains("SOLICITANTE"));
    EXPECT_TRUE(tela->tblChamado.editando());
    EXPECT_TRUE(chamado(n)["Solicitante"].toString().isEmpty());
    clicar(tela->btnCancelar);

    // A note: plain form stored; a refused one keeps the note in editing.
    tela->RzPageControl1->setCurrentIndex(3);
    clicar(tela->btnAlterar);
    clicar(tela->btnNovoDet);
    digitarMemo(tela->edtDizeres, QString::fromUtf8("liguei \u2192 sem resposta"));
    clicar(tela->btnSalvarDet);
    EXPECT_EQ(contar("ChamadosItens", "CodChamado = ? AND Dizeres = 'liguei -> sem resposta'", {n}), 1);
    msg->dialogos.clear();
    clicar(tela->btnNovoDet);
    digitarMemo(tela->edtDizeres, QString::fromUtf8("ok \u2713"));
    clicar(tela->btnSalvarDet);
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].contains(QString::fromUtf8("\u2713")));
    EXPECT_EQ(tela->estadoNota(), EstadoNota::NotaNova);
    EXPECT_TRUE(tela->btnSalvarDet->isEnabled());
    EXPECT_EQ(contar("ChamadosItens", "CodChamado = ?", {n}), 1);
    clicar(tela->btnCancelarDet);
    clicar(tela->btnSalvar);

    // The closing dialog's solution.
    executarSql("UPDATE cadchamado SET complemento = 'BOMBA NAO LIGA' WHERE codchamado = ?", {n});
    tela->carregarChamado(n, ChamadoConsulta::Editavel);
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim, Resposta::Sim, Resposta::Sim};
    bool recusado = false;
    naTelaDeEncerramento([&recusado, this](TfrmEncerramento* e) {
        digitarMemo(e->edtSolucao, QString::fromUtf8("placa trocada \u2605"));
        clicar(e->btnSalvar);
        recusado = e->isVisible() && msg->mensagens().size() == 1 &&
                   msg->mensagens()[0].contains(QString::fromUtf8("\u2605"));
        digitarMemo(e->edtSolucao, QString::fromUtf8("placa trocada \u2192 testada"));
        clicar(e->btnSalvar);
    });
    clicar(tela->btnEncerrar);
    EXPECT_TRUE(recusado);
    EXPECT_EQ(chamado(n)["solucao"].toString(), "placa trocada -> testada");
    EXPECT_EQ(chamado(n)["status"].toString(), "FINALIZADO");
}

TEST_F(FalhasTelaChamadoTest, DataIncompletaInvalidaOuApagadaRecusaOSalvarEMantemOTexto) {
    const qint64 n = chamadoSalvo();
    const QDate previsao = chamado(n)["dtprevisao"].toDate();
    ASSERT_TRUE(previsao.isValid());
    struct Caso {
        const char* nome;
        std::function<void(QLineEdit*)> teclas;
        QString mostrado;
    };
    const Caso casos[] = {
        {"dia pela metade",
         [](QLineEdit* e) {
             digitar(e, "11122026");
             e->setCursorPosition(1);
             QTest::keyClick(e, Qt::Key_Delete);
         },
         "1_/12/2026"},
        {"fora do calendario", [](QLineEdit* e) { digitar(e, "31022026"); }, "31/02/2026"},
        {"apagada",
         [](QLineEdit* e) {
             e->setFocus();
             e->selectAll();
             QTest::keyClick(e, Qt::Key_Delete);
         },
         "__/__/____"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        msg->dialogos.clear();
        clicar(tela->btnAlterar);
        c.teclas(tela->edtDtPrevisao);
        ASSERT_EQ(tela->edtDtPrevisao->displayText(), c.mostrado);
        clicar(tela->btnSalvar);
        ASSERT_EQ(msg->mensagens().size(), 1);
        EXPECT_TRUE(msg->mensagens()[0].startsWith(QString::fromUtf8("Dt. Previsão:"))) << msg->mensagens()[0].toStdString();
        EXPECT_TRUE(tela->tblChamado.editando());
        EXPECT_EQ(tela->edtDtPrevisao->displayText(), c.mostrado);
        EXPECT_EQ(chamado(n)["dtprevisao"].toDate(), previsao);
        clicar(tela->btnCancelar);
    }
    // A whole date is saved and shown whole.
    clicar(tela->btnAlterar);
    digitar(tela->edtDtPrevisao, "18122026");
    clicar(tela->btnSalvar);
    EXPECT_EQ(chamado(n)["dtprevisao"].toDate(), QDate(2026, 12, 18));
    EXPECT_EQ(tela->edtDtPrevisao->text(), "18/12/2026");
    const int texto = tela->edtDtPrevisao->fontMetrics().horizontalAdvance("18/12/2026");
    EXPECT_LE(texto + 8, tela->edtDtPrevisao->width());
}

TEST_F(FalhasTelaChamadoTest, DataDeFundacaoQueNaoEhDataEhDitaEFicaEmEdicao) {
    tela.reset();
    inserirMunicipios();
    inserirClienteCadastro(1, "POSTO A");
    executarSql("UPDATE cadcliente SET DtFundacao = '2001-05-04' WHERE codcli = 1");
    auto t = std::make_unique<TfrmCadCliente>();
    frmCadCliente = t.get();
    t->show();
    QApplication::processEvents();
    clicarLinha(t->DBGrid1, 0);
    QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    clicar(botaoDe(t.get(), "btnAlterar"));
    QLineEdit* data = t->campo("edtDtFundacao");
    ASSERT_TRUE(data);
    digitar(data, "31022026");
    clicar(botaoDe(t.get(), "btnSalvar"));
    ASSERT_FALSE(msg->mensagens().isEmpty());
    EXPECT_TRUE(msg->mensagens().last().contains(QString::fromUtf8("não é uma data válida")))
        << msg->mensagens().last().toStdString();
    EXPECT_TRUE(botaoDe(t.get(), "btnSalvar")->isEnabled());
    EXPECT_EQ(data->displayText(), "31/02/2026");
    EXPECT_EQ(valorUnico("SELECT DtFundacao FROM cadcliente WHERE codcli = 1").toDate(), QDate(2001, 5, 4));
    frmCadCliente = nullptr;
}

TEST_F(FalhasTelaChamadoTest, DefeitoDoEncerramentoEmUmaLinhaMaiusculaESairDeixaAlteracoes) {
    const qint64 n = chamadoSalvo();
    executarSql("UPDATE cadchamado SET complemento = 'BOMBA NAO LIGA' WHERE codchamado = ?", {n});
    tela->carregarChamado(n, ChamadoConsulta::Editavel);

    // "Sair [ESC]": what was typed stays on the call screen, unsaved.
    msg->respostas = {Resposta::Sim};
    naTelaDeEncerramento([this](TfrmEncerramento* e) {
        QTest::keyClick(e, Qt::Key_Escape); // Esc does nothing here
        ASSERT_TRUE(e->isVisible());
        // A date typed in part is said before leaving; erased, the dialog closes.
        digitar(e->edtDtAtendimento, "3105");
        clicar(e->btnSair);
        ASSERT_TRUE(e->isVisible());
        EXPECT_TRUE(msg->mensagens().value(0).startsWith("DT. ATENDIMENTO:"));
        digitar(e->edtDtAtendimento, "");
        digitar(e->edtNumOS, "os-9");
        digitarMemo(e->edtAssunto, "bomba parada");
        QTest::keyClick(e->edtAssunto, Qt::Key_Return);
        QTest::keyClicks(e->edtAssunto, "segunda feira");
        clicar(e->btnSair);
    });
    clicar(tela->btnEncerrar);
    EXPECT_TRUE(tela->tblChamado.editando());
    EXPECT_EQ(tela->tblChamado.texto("numos"), "OS-9");
    EXPECT_EQ(tela->edtAssunto->text(), "BOMBA PARADA SEGUNDA FEIRA");
    EXPECT_TRUE(chamado(n)["assunto"].toString().isEmpty());
    EXPECT_TRUE(chamado(n)["numos"].toString().isEmpty());
    clicar(tela->btnSalvar);
    EXPECT_EQ(chamado(n)["assunto"].toString(), "BOMBA PARADA SEGUNDA FEIRA");
    EXPECT_EQ(chamado(n)["numos"].toString(), "OS-9");

    // "Encerrar": the subject on one line in capitals, and the sheet wraps it.
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    const QString longo = QString("motor travado ").repeated(9);
    naTelaDeEncerramento([&longo](TfrmEncerramento* e) {
        digitarMemo(e->edtAssunto, "parada");
        QTest::keyClick(e->edtAssunto, Qt::Key_Return);
        QTest::keyClicks(e->edtAssunto, longo.left(80));
        digitarMemo(e->edtSolucao, "TROCADO O MOTOR");
        clicar(e->btnSalvar);
    });
    clicar(tela->btnEncerrar);
    const QString esperado = ("PARADA " + longo.left(80)).simplified().toUpper().left(100);
    EXPECT_EQ(chamado(n)["assunto"].toString(), esperado);
    EXPECT_EQ(chamado(n)["status"].toString(), "FINALIZADO");
    // A subject stored over two lines (as older rows hold it) is printed on two.
    executarSql("UPDATE cadchamado SET assunto = 'BOMBA PARADA\nsegunda' WHERE codchamado = ?", {n});
    tela->carregarChamado(n);
    clicar(tela->btnImprimir);
    ASSERT_FALSE(tela->RDprint1.paginas().isEmpty());
    const PaginaRelatorio& p = tela->RDprint1.paginas()[0];
    int l = 1;
    while (l < 60 && !p.linhaTexto(l).startsWith("ASSUNTO")) ++l;
    EXPECT_EQ(p.linhaTexto(l).trimmed(), "ASSUNTO...........: BOMBA PARADA");
    EXPECT_EQ(p.linhaTexto(l + 1).trimmed(), "segunda");
    EXPECT_TRUE(p.linhaTexto(l + 1).startsWith(QString(20, ' ')));

    // Closed already: refused before the dialog opens.
    msg->dialogos.clear();
    clicar(tela->btnEncerrar);
    QApplication::processEvents();
    EXPECT_FALSE(telaAberta<TfrmEncerramento>());
    EXPECT_EQ(msg->mensagens(), QStringList{QString::fromUtf8("Esse chamado já está FINALIZADO")});
    EXPECT_TRUE(msg->perguntas().isEmpty());
}

TEST_F(FalhasTelaChamadoTest, TecnicoNaoReabreChamadoEncerradoEmOutraEstacao) {
    const qint64 n = chamadoSalvo();
    clicar(tela->btnAlterar);
    tela->edtTecnico->setFocus();
    QTest::keyClick(tela->edtTecnico, Qt::Key_Down);
    ASSERT_EQ(tela->edtTecnico->currentText(), "JOAO TECNICO");
    EXPECT_EQ(tela->lblStatus->text(), "EM ATENDIMENTO");
    // Another workstation closes the call meanwhile.
    executarSql("UPDATE cadchamado SET status = 'FINALIZADO', DtEncerrado = CURDATE() WHERE codchamado = ?", {n});
    clicar(tela->btnSalvar);
    EXPECT_EQ(chamado(n)["status"].toString(), "FINALIZADO");
    EXPECT_EQ(chamado(n)["codtecnico"].toInt(), 7);
    EXPECT_EQ(tela->lblStatus->text(), "FINALIZADO");
    ASSERT_EQ(msg->mensagens().size(), 1);
    EXPECT_TRUE(msg->mensagens()[0].contains("FINALIZADO"));

    // While it is open the same pick writes the status.
    executarSql("UPDATE cadchamado SET status = 'PENDENTE', codtecnico = 0 WHERE codchamado = ?", {n});
    tela->carregarChamado(n, ChamadoConsulta::Editavel);
    clicar(tela->btnAlterar);
    tela->edtTecnico->setFocus();
    QTest::keyClick(tela->edtTecnico, Qt::Key_Down);
    clicar(tela->btnSalvar);
    EXPECT_EQ(chamado(n)["status"].toString(), "EM ATENDIMENTO");
}

TEST_F(FalhasTelaChamadoTest, NotaDeChamadoCanceladoNaoEhGravadaNoNumeroZero) {
    quandoAbrir<TfrmProcCliente>([](TfrmProcCliente* p) { clicar(p->btnSair); });
    clicar(tela->btnNovo);
    const qint64 n = tela->codChamado();
    ASSERT_GT(n, 0);
    tela->RzPageControl1->setCurrentIndex(3);
    clicar(tela->btnNovoDet);
    digitarMemo(tela->edtDizeres, "NOTA QUE FICOU");
    msg->respostas = {Resposta::Sim};
    clicar(tela->btnCancelar);
    EXPECT_FALSE(tela->chamadoAberto());
    for (QPushButton* b : {tela->btnNovoDet, tela->btnSalvarDet, tela->btnCancelarDet, tela->btnEditarDet,
                           tela->btnDeleteDet, tela->btnRefresh})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(tela->estadoNota(), EstadoNota::Parada);
    EXPECT_EQ(ChamadoRepositorio::inserirNota(0, QDateTime::currentDateTime(), "X", 4, "ANA"), 0);
    EXPECT_EQ(contar("ChamadosItens", "1"), 0);
}

TEST_F(FalhasTelaChamadoTest, QuantidadeQueNaoEhNumeroERecusada) {
    const qint64 n = chamadoSalvo();
    tela->RzPageControl1->setCurrentIndex(6);
    digitar(tela->edtCodProd, "55");
    struct Caso { const char* qt; int linhas; };
    const Caso casos[] = {{"abc", 0}, {"1,2,3", 0}, {"2,5", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.qt);
        msg->dialogos.clear();
        digitar(tela->edtQt, c.qt);
        clicar(tela->btnInserir);
        EXPECT_EQ(contar("cadchamadoitens", "codchamado = ?", {n}), c.linhas);
        if (c.linhas == 0) {
            ASSERT_EQ(msg->mensagens().size(), 1);
            EXPECT_TRUE(msg->mensagens()[0].contains(QString::fromLatin1(c.qt)));
        }
    }
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ? AND qt = 2.5", {n}), 1);
}

TEST_F(FalhasTelaChamadoTest, QuantidadeDePecaDoEquipamentoQueNaoEhNumeroERecusada) {
    const qint64 n = chamadoSalvo();
    inserirEquipamentoCliente(30, "SN-1", 1);
    tela->carregarChamado(n, ChamadoConsulta::Editavel);
    clicar(tela->btnAlterar);
    tela->RzPageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(tela->qryEquipamentos->linhas(), 1);
    bool recusou = false;
    quandoAbrir<TfrmEquipamentos>([this, &recusou](TfrmEquipamentos* e) {
        digitarMemo(e->edtDefeito, "TROCA DA PLACA");
        clicar(e->btnSalvar);
        digitar(e->edtCodProd, "55");
        digitar(e->edtQt, "abc");
        msg->dialogos.clear();
        clicar(e->btnInserir);
        recusou = msg->mensagens().size() == 1 && msg->mensagens()[0].contains("abc");
        digitar(e->edtQt, "3");
        if (e->btnInserir->isEnabled()) clicar(e->btnInserir);
        clicar(e->btnSair);
    });
    clicarLinha(tela->RzDBGrid1, 0);
    QTest::keyClick(tela->RzDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(recusou);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ? AND qt = 0", {n}), 0);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ? AND qt = 3", {n}), 1);
}

TEST_F(FalhasTelaChamadoTest, AbasValoresEColunasInteirasNoTamanhoDesenhado) {
    // A call with its values, as a person sees it.
    const qint64 n = chamadoSalvo();
    executarSql("UPDATE cadchamado SET dtprevisao = '2026-12-18', dtchamado = '2026-12-08', categoria = ? "
                "WHERE codchamado = ?",
                {QString::fromUtf8("SOLICITAÇÃO DE MATERIAL"), n});
    tela->carregarChamado(n);
    QApplication::processEvents();
    EXPECT_EQ(tela->edtDtPrevisao->text(), "18/12/2026");
    EXPECT_LE(tela->edtCategoria->fontMetrics().horizontalAdvance(tela->edtCategoria->currentText()) + 20,
              tela->edtCategoria->width());
    // The designed size holds everything: the screen is not pushed wider.
    EXPECT_LE(tela->minimumSizeHint().width(), 880);
    EXPECT_EQ(tela->width(), 880);
    QTabBar* abas = tela->RzPageControl1->tabBar();
    ASSERT_EQ(abas->count(), 7);
    for (int i = 0; i < abas->count(); ++i) {
        const QRect r = abas->tabRect(i);
        EXPECT_TRUE(abas->rect().contains(r)) << abas->tabText(i).toStdString();
        EXPECT_LE(r.right(), tela->RzPageControl1->width()) << abas->tabText(i).toStdString();
    }
    for (QLineEdit* data : {tela->edtDtPrevisao, tela->edtDtChamado})
        EXPECT_LE(data->fontMetrics().horizontalAdvance("28/12/2026") + 8, data->width())
            << data->objectName().toStdString();
    // Every grid's columns in view without scrolling, each wide enough for its title.
    for (int aba : {1, 4, 5, 6}) {
        tela->RzPageControl1->setCurrentIndex(aba);
        QApplication::processEvents();
        for (Grade* g : tela->RzPageControl1->currentWidget()->findChildren<Grade*>()) {
            SCOPED_TRACE(g->objectName().toStdString());
            QHeaderView* h = g->horizontalHeader();
            EXPECT_LE(h->length(), g->viewport()->width());
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c)) continue;
                const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_LE(h->fontMetrics().horizontalAdvance(titulo) + 8, h->sectionSize(c)) << titulo.toStdString();
            }
        }
    }
    EXPECT_EQ(tela->findChild<QLabel*>("lblItensUsados")->text(), "ITENS UTILIZADOS NO CONSERTO");
    // For a look at the screen: TELVARA_CAPTURAS=<folder> keeps a picture of each tab.
    const QString capturas = qEnvironmentVariable("TELVARA_CAPTURAS");
    if (!capturas.isEmpty())
        for (int aba = 0; aba < 7; ++aba) {
            tela->RzPageControl1->setCurrentIndex(aba);
            QApplication::processEvents();
            tela->grab().save(QStringLiteral("%1/chamado-%2.png").arg(capturas).arg(aba));
        }
}

TEST_F(FalhasTelaChamadoTest, EdicaoDeSelosMostraOsTitulosDasPecas) {
    const qint64 n = chamadoSalvo();
    TfrmEdicaoEtiquetasLacres t(n);
    t.show();
    t.RzPageControl1->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* aba = t.RzPageControl1->currentWidget();
    const auto usados = aba->findChild<QLabel*>("lblItensUsados");
    const auto retirados = aba->findChild<QLabel*>("lblItensTroca");
    ASSERT_TRUE(usados && retirados);
    EXPECT_EQ(usados->text(), "ITENS UTILIZADOS NO CONSERTO");
    EXPECT_EQ(retirados->text(), "ITENS RETIRADOS NO CONSERTO");
    EXPECT_TRUE(usados->isVisible() && retirados->isVisible());
    for (Grade* g : {t.grdItens, t.grdItensTroca})
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << g->objectName().toStdString();
}
