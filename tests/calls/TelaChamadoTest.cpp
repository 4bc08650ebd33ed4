// The main road of a service call through its screens: new call, customer
// picked, technician, equipment with parts and a seal, notes, closing and
// the call sheet.
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/SeloRepositorio.h"
#include "calls/TfrmAberturaChamado.h"
#include "calls/TfrmEncerramento.h"
#include "calls/TfrmEquipamentos.h"
#include "calls/TfrmProcChamado.h"
#include "cadastros/TfrmProcCliente.h"
#include "calls/TfrmResponsaveis.h"
#include "screens/base/Grade.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Modais.h"
#include "tests/calls/TesteTelaChamado.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class TelaChamadoTest : public TesteTelaChamado {
protected:
    void SetUp() override {
        TesteTelaChamado::SetUp();
        executarSql("INSERT INTO cadusuario (codusur, login, status, depto) VALUES (5, 'BETO', 'S', 'CAMPO'), "
                    "(6, 'CAIO', 'N', 'ANTIGO')");
        inserirCliente(31, "POSTO INATIVO", "C", "N");
        equipamento = inserirEquipamentoCliente(30, "SN-1", 1);
        selo = inserirSelo("SELO", 9001, 7);
    }

    int equipamento = 0;
    qint64 selo = 0;
};

} // namespace

TEST_F(TelaChamadoTest, CaminhoPrincipalDoNovoAteAFolhaDoChamado) {
    // New call, customer picked in the search.
    const qint64 n = novoComCliente("ESTRELA");
    ASSERT_EQ(n, 1);
    EXPECT_EQ(tela->modoChamado(), ModoChamado::ChamadoNovo);
    EXPECT_TRUE(tela->tblChamado.editando());
    QVariantMap c = chamado(n);
    EXPECT_EQ(c["codcli"].toInt(), 30);
    EXPECT_EQ(c["tipo"].toString(), "PARTICULAR");
    EXPECT_EQ(c["dtprevisao"].toDate(), QDate::currentDate().addDays(2));
    EXPECT_EQ(c["status"].toString(), "PENDENTE");
    EXPECT_EQ(c["codresponsavel"].toInt(), 4);
    EXPECT_EQ(tela->lblCliente->text(), "POSTO ESTRELA");
    EXPECT_EQ(tela->edtTecnico->currentText(), " << NENHUM >> ");
    EXPECT_EQ(tela->edtContratante->currentText(), "<<< O PRÓPRIO >>>");
    EXPECT_FALSE(tela->btnNovo->isEnabled());
    EXPECT_TRUE(tela->btnSalvar->isEnabled());

    // Technician, observation, subject.
    escolher(tela->edtTecnico, "JOAO TECNICO");
    EXPECT_EQ(tela->lblStatus->text(), "EM ATENDIMENTO");
    digitarMemo(tela->edtComplemento, "BOMBA NAO LIGA DESDE ONTEM");
    digitar(tela->edtAssunto, "bomba parada");

    // A note.
    escolherAba(tela->RzPageControl1, QString::fromUtf8("DETALHES / ANOTAÇÕES"));
    clicar(tela->btnNovoDet);
    digitarMemo(tela->edtDizeres, "CLIENTE LIGOU AS 9H");
    clicar(tela->btnSalvarDet);
    EXPECT_EQ(contar("ChamadosItens", "CodChamado = ? AND Dizeres = 'CLIENTE LIGOU AS 9H' AND Usuario = 'ANA' "
                                      "AND CodUsuario = 4 AND Data = CURDATE()",
                     {n}),
              1);
    EXPECT_EQ(tela->qryListaDet->linhas(), 1);

    // Equipment with a part and a seal.
    ASSERT_EQ(tela->qryEquipamentos->linhas(), 1);
    auto esperaEquip = quandoAbrir<TfrmEquipamentos>([](TfrmEquipamentos* e) {
        ASSERT_TRUE(frmEquipamentos);
        EXPECT_EQ(frmEquipamentos.data(), e);
        EXPECT_EQ(e->lblChamado->text(), "001");
        EXPECT_EQ(e->lblCliente->text(), "POSTO ESTRELA");
        EXPECT_EQ(e->tblEquipamentos.estado(), Registro::Estado::Inserindo);
        EXPECT_FALSE(e->edtCodProd->isEnabled());
        EXPECT_FALSE(e->btnSair->isEnabled());
        digitarMemo(e->edtDefeito, "TROCADA A PLACA CPU");
        clicar(e->btnSalvar);
        EXPECT_GT(e->codID(), 0);
        EXPECT_TRUE(e->edtCodProd->isEnabled());
        digitar(e->edtCodProd, "55");
        EXPECT_EQ(e->lblDescricao->text(), "PLACA CPU");
        ASSERT_TRUE(e->btnInserir->isEnabled());
        digitar(e->edtSerial, QString::fromUtf8("sn-ção"));
        clicar(e->btnInserir);
        EXPECT_EQ(e->lblItens->text(), "01");
        ASSERT_EQ(e->qrySelosDisponiveis->linhas(), 1);
        escolherAba(e->RzPageControl1, "SELOS E LACRES");
        escolherLinha(e->RzDBGrid3, 0);
        EXPECT_EQ(e->qrySelosUsados->linhas(), 1);
        EXPECT_EQ(e->qrySelosDisponiveis->linhas(), 0);
        clicar(e->btnSair);
    });
    escolherAba(tela->RzPageControl1, "EQUIPAMENTOS");
    escolherLinha(tela->RzDBGrid1, 0);
    EXPECT_TRUE(esperaEquip->liberada());
    const qint64 codID = valorUnico("SELECT codID FROM cadchamadoequipamento WHERE codchamado = ?", {n}).toLongLong();
    ASSERT_GT(codID, 0);
    EXPECT_EQ(contar("cadchamadoequipamento", "codID = ? AND codequipamento = ? AND defeito = 'TROCADA A PLACA CPU' "
                                              "AND usuario = 'ANA' AND codusur = 4",
                     {codID, equipamento}),
              1);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ? AND codID = ? AND codprod = 55 AND serial = 'SN-CAO' "
                                        "AND data = CURDATE()",
                     {n, codID}),
              1);
    EXPECT_EQ(contar("cadselo", "codselo = ? AND chamado = ? AND codid = ? AND codcli = 30 AND status = 'UTILIZADO'",
                     {selo, n, codID}),
              1);
    EXPECT_EQ(tela->qryEquipChamado->linhas(), 1);
    EXPECT_EQ(tela->qryItens->linhas(), 1);
    EXPECT_EQ(tela->qrySelos->linhas(), 1);

    // Save: the typed values go in; a responsible user exists, so no picker.
    clicar(tela->btnSalvar);
    EXPECT_FALSE(frmResponsaveis);
    EXPECT_FALSE(tela->tblChamado.editando());
    EXPECT_EQ(tela->modoChamado(), ModoChamado::ChamadoExistente);
    c = chamado(n);
    EXPECT_EQ(c["status"].toString(), "EM ATENDIMENTO");
    EXPECT_EQ(c["codtecnico"].toInt(), 7);
    EXPECT_EQ(c["complemento"].toString(), "BOMBA NAO LIGA DESDE ONTEM");
    EXPECT_EQ(c["assunto"].toString(), "BOMBA PARADA");

    // Closing.
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto esperaEnc = quandoAbrir<TfrmEncerramento>([](TfrmEncerramento* e) {
        ASSERT_TRUE(frmEncerramento);
        EXPECT_EQ(frmEncerramento.data(), e);
        EXPECT_EQ(e->windowTitle(), "ENCERRAMENTO DO CHAMADO");
        EXPECT_EQ(e->edtAssunto->toPlainText(), "BOMBA PARADA");
        digitar(e->edtNumOS, "os-77");
        digitar(e->edtDtAtendimento, "03052026");
        digitar(e->edtHrAtendimento, "1430");
        digitarMemo(e->edtSolucao, "TROCADA A PLACA E TESTADA");
        clicar(e->btnSalvar);
    });
    clicar(tela->btnEncerrar);
    EXPECT_TRUE(esperaEnc->liberada());
    EXPECT_EQ(msg->perguntas(), (QStringList{"Deseja encerrar o chamado?", "Deseja encerrar o chamado?"}));
    c = chamado(n);
    EXPECT_EQ(c["status"].toString(), "FINALIZADO");
    EXPECT_EQ(c["numos"].toString(), "OS-77");
    EXPECT_EQ(c["dtatendimento"].toDate(), QDate(2026, 5, 3));
    EXPECT_EQ(c["hratendimento"].toTime(), QTime(14, 30));
    EXPECT_EQ(c["solucao"].toString(), "TROCADA A PLACA E TESTADA");
    EXPECT_EQ(c["DtEncerrado"].toDate(), QDate::currentDate());
    EXPECT_EQ(c["FuncEncerra"].toString(), "ANA");
    EXPECT_EQ(c["codFuncEncerra"].toInt(), 4);
    EXPECT_EQ(tela->lblStatus->text(), "FINALIZADO");

    // The call sheet: page model and PDF.
    clicar(tela->btnImprimir);
    ASSERT_EQ(tela->RDprint1.paginas().size(), 1);
    const PaginaRelatorio& p = tela->RDprint1.paginas()[0];
    EXPECT_TRUE(p.linhaTexto(4).startsWith("NUMERO..: 1 "));
    EXPECT_TRUE(p.linhaTexto(5).startsWith("STATUS..: FINALIZADO"));
    EXPECT_TRUE(p.linhaTexto(8).startsWith("TECNICO...: JOAO TECNICO"));
    EXPECT_TRUE(p.linhaTexto(12).startsWith("CLIENTE.: POSTO ESTRELA"));
    const QString pdf = pasta.filePath("chamado.pdf");
    ASSERT_TRUE(tela->RDprint1.exportarPdf(pdf));
    QProcess pt;
    pt.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pt.waitForFinished(30000));
    const QString texto = QString::fromUtf8(pt.readAllStandardOutput());
    for (const char* esperado : {"CHAMADO TECNICO", "BOMBA NAO LIGA DESDE ONTEM", "TROCADA A PLACA CPU", "PLACA CPU",
                                 "SN-CAO", "SELOS UTILIZADOS", "9001", "TROCADA A PLACA E TESTADA", "OS-77"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado;
}

TEST_F(TelaChamadoTest, NovoSemClienteECancelarApagaTudoDoNumero) {
    auto espera = quandoAbrir<TfrmProcCliente>([](TfrmProcCliente* p) {
        ASSERT_TRUE(frmProcCliente);
        EXPECT_EQ(frmProcCliente.data(), p);
        // Inactive customers are never offered.
        EXPECT_EQ(frmProcCliente->qryCliente->linhas(), 1);
        clicar(frmProcCliente->btnSair);
    });
    clicar(tela->btnNovo);
    EXPECT_TRUE(espera->liberada());
    const qint64 n = tela->codChamado();
    QVariantMap c = chamado(n);
    EXPECT_EQ(c["tipo"].toString(), "1");
    EXPECT_TRUE(c["codcli"].isNull());
    EXPECT_TRUE(tela->tblChamado.editando());

    // Rows under the number, then "Cancelar".
    const qint64 eq = ChamadoRepositorio::inserirEquipamento(n, equipamento, QDateTime::currentDateTime(), 4, "ANA", "");
    ChamadoRepositorio::inserirPeca(TipoPeca::Utilizada, n, eq, 55, 1, "", 4, "ANA");
    ASSERT_TRUE(SeloRepositorio::usar(selo, 7, n, 30, eq, QDate::currentDate()));
    escolherAba(tela->RzPageControl1, QString::fromUtf8("DETALHES / ANOTAÇÕES"));
    clicar(tela->btnNovoDet);
    digitarMemo(tela->edtDizeres, "NOTA");
    clicar(tela->btnSalvarDet);

    msg->respostas = {Resposta::Nao};
    clicar(tela->btnCancelar);
    EXPECT_EQ(msg->perguntas(), QStringList{"Esse chamado será excluído de nossos registros?"});
    EXPECT_TRUE(tela->tblChamado.editando());
    EXPECT_EQ(contar("cadchamado", "codchamado = ?", {n}), 1);

    msg->respostas = {Resposta::Sim};
    clicar(tela->btnCancelar);
    EXPECT_FALSE(tela->chamadoAberto());
    for (const char* t : {"cadchamado", "cadchamadoequipamento", "cadchamadoitens"})
        EXPECT_EQ(contar(t, "codchamado = ?", {n}), 0) << t;
    EXPECT_EQ(contar("ChamadosItens", "CodChamado = ?", {n}), 0);
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 0 AND status = 'DISPONIVEL'", {selo}), 1);
    EXPECT_TRUE(tela->btnNovo->isEnabled());
    EXPECT_FALSE(tela->btnAlterar->isEnabled());
}

TEST_F(TelaChamadoTest, ChamadoCarregadoDaListaSoMudaDepoisDeEditar) {
    const qint64 n = novoComCliente("ESTRELA");
    clicar(tela->btnSalvar);
    executarSql("UPDATE cadchamado SET dtprevisao = '2026-01-01', tipo = 'CONTRATO' WHERE codchamado = ?", {n});

    tela->carregarChamado(n);
    EXPECT_EQ(tela->chamadoConsulta(), ChamadoConsulta::SomenteLeitura);
    EXPECT_EQ(tela->modoChamado(), ModoChamado::ChamadoExistente);
    // Loading never sets the forecast or the contract kind.
    EXPECT_EQ(chamado(n)["dtprevisao"].toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(tela->lblTipo->text(), "CONTRATO");
    // An edit that slips in is dropped at once.
    tela->tblChamado.editar();
    EXPECT_FALSE(tela->tblChamado.editando());
    EXPECT_FALSE(tela->edtAssunto->isEnabled());

    struct Caso { const char* nome; QString sql; bool recusado; };
    const Caso casos[] = {
        {"com pedido", "UPDATE cadchamado SET numped = 12, TipoFechamento = NULL WHERE codchamado = ?", true},
        {"baixado sem pedido", "UPDATE cadchamado SET numped = 0, TipoFechamento = 'BAIXA' WHERE codchamado = ?", true},
        {"livre", "UPDATE cadchamado SET numped = 0, TipoFechamento = NULL WHERE codchamado = ?", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executarSql(c.sql, {n});
        tela->carregarChamado(n);
        msg->dialogos.clear();
        clicar(tela->btnAlterar);
        if (c.recusado) {
            EXPECT_EQ(msg->mensagens(), QStringList{"Chamado já cobrado não é possível editar"});
            EXPECT_FALSE(tela->tblChamado.editando());
        } else {
            EXPECT_TRUE(msg->mensagens().isEmpty());
            EXPECT_TRUE(tela->tblChamado.editando());
            EXPECT_EQ(tela->chamadoConsulta(), ChamadoConsulta::Editavel);
        }
    }
}

TEST_F(TelaChamadoTest, TecnicoNaoReabreChamadoFinalizadoEResponsavelSobreviveAoSalvar) {
    const qint64 n = novoComCliente("ESTRELA");
    struct Caso { QString statusAntes; QString tecnico; QString esperado; };
    const Caso casos[] = {
        {"PENDENTE", "JOAO TECNICO", "EM ATENDIMENTO"},
        {"EM ATENDIMENTO", " << NENHUM >> ", "PENDENTE"},
        {"FINALIZADO", " << NENHUM >> ", "FINALIZADO"},
        {"FINALIZADO", "JOAO TECNICO", "FINALIZADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.statusAntes + " " + c.tecnico).toStdString());
        tela->tblChamado.definir("status", c.statusAntes);
        escolher(tela->edtTecnico, c.tecnico);
        EXPECT_EQ(tela->tblChamado.texto("status"), c.esperado);
    }
    tela->tblChamado.definir("status", "PENDENTE");

    // No responsible user: "Salvar" opens the picker, which writes it.
    tela->tblChamado.definir("codresponsavel", 0);
    auto espera = quandoAbrir<TfrmResponsaveis>([](TfrmResponsaveis* r) {
        ASSERT_TRUE(frmResponsaveis);
        EXPECT_EQ(frmResponsaveis.data(), r);
        EXPECT_EQ(frmResponsaveis->qryUsuarios->linhas(), 3); // every user, active or not
        EXPECT_EQ(frmResponsaveis->qryUsuarios->valor(1, "login").toString(), "BETO");
        escolherLinha(frmResponsaveis->DBGrid1, 1);
    });
    clicar(tela->btnSalvar);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(chamado(n)["codresponsavel"].toInt(), 5);
    // A later edit and save keeps the pick.
    clicar(tela->btnAlterar);
    digitar(tela->edtSolicitante, "gerente");
    clicar(tela->btnSalvar);
    EXPECT_EQ(chamado(n)["codresponsavel"].toInt(), 5);
    EXPECT_EQ(chamado(n)["Solicitante"].toString(), "GERENTE");
}

TEST_F(TelaChamadoTest, EncerrarPedeObservacaoESolucaoEFuncionaParaChamadoDaLista) {
    const qint64 n = novoComCliente("ESTRELA");
    clicar(tela->btnSalvar);
    struct Caso { QString texto; bool abre; };
    const Caso casos[] = {{"123456789", false}, {"          ", false}, {"1234567890", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        executarSql("UPDATE cadchamado SET complemento = ? WHERE codchamado = ?", {c.texto, n});
        tela->carregarChamado(n); // view-only, as from the search
        msg->dialogos.clear();
        msg->respostas = {Resposta::Nao};
        clicar(tela->btnEncerrar);
        if (c.abre) {
            EXPECT_EQ(msg->perguntas(), QStringList{"Deseja encerrar o chamado?"});
        } else {
            EXPECT_EQ(msg->mensagens(), QStringList{"Não foi possível encerrar esse chamado, por falta da DESCRIÇÃO "
                                                    "DO DETALHAMENTO"});
            EXPECT_EQ(tela->RzPageControl1->currentIndex(), 0);
        }
    }
    // The solution: 10 blanks do not pass; then the view-only call closes.
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    auto espera = quandoAbrir<TfrmEncerramento>([this](TfrmEncerramento* e) {
        ASSERT_TRUE(frmEncerramento);
        EXPECT_EQ(frmEncerramento.data(), e);
        digitarMemo(e->edtSolucao, "          ");
        clicar(e->btnSalvar);
        EXPECT_EQ(msg->mensagens(),
                  QStringList{"Não foi possível encerrar esse chamado, por falta da DESCRIÇÃO DA SOLUÇÃO"});
        digitarMemo(e->edtSolucao, "AJUSTADO O BICO");
        clicar(e->btnSalvar);
    });
    clicar(tela->btnEncerrar);
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(chamado(n)["status"].toString(), "FINALIZADO");

    // Closed already: refused before the dialog opens, the first closing stays.
    sessao().UsuarioLogin = "BETO";
    msg->dialogos.clear();
    msg->respostas = {Resposta::Sim, Resposta::Sim};
    clicar(tela->btnEncerrar);
    EXPECT_FALSE(frmEncerramento);
    EXPECT_EQ(msg->mensagens(), QStringList{"Esse chamado já está FINALIZADO"});
    EXPECT_TRUE(msg->perguntas().isEmpty());
    EXPECT_EQ(chamado(n)["FuncEncerra"].toString(), "ANA");
}

TEST_F(TelaChamadoTest, ExtrasRecusamProdutoDesconhecidoERemoverEquipamentoLiberaSelos) {
    const qint64 n = novoComCliente("ESTRELA");
    escolherAba(tela->RzPageControl1, QString::fromUtf8("SERVIÇOS E PEÇAS EXTRAS"));
    digitar(tela->edtCodProd, "999");
    EXPECT_EQ(tela->lblDescricao->text(), "");
    clicar(tela->btnInserir);
    EXPECT_EQ(msg->mensagens(), QStringList{"Produto não cadastrado"});
    EXPECT_EQ(contar("cadchamadoitens", "1"), 0);
    digitar(tela->edtCodProd, "55");
    EXPECT_EQ(tela->lblDescricao->text(), "PLACA CPU");
    digitar(tela->edtQt, "2,5");
    clicar(tela->btnInserir);
    EXPECT_EQ(contar("cadchamadoitens", "codchamado = ? AND codID = 0 AND serial = '0000' AND qt = 2.5", {n}), 1);
    ASSERT_EQ(tela->qryExtras->linhas(), 1);
    escolherNoPopup(tela->grdExtras, "EXCLUIR ITEM EXTRA");
    EXPECT_EQ(tela->qryExtras->linhas(), 0);
    msg->dialogos.clear();
    escolherNoPopup(tela->grdExtras, "EXCLUIR ITEM EXTRA");
    EXPECT_EQ(msg->mensagens(), QStringList{"Não foi exite item para excluir"});

    // Equipment out of the call: its parts go and its seal is free again.
    const qint64 eq = ChamadoRepositorio::inserirEquipamento(n, equipamento, QDateTime::currentDateTime(), 4, "ANA", "");
    ChamadoRepositorio::inserirPeca(TipoPeca::Retirada, n, eq, 55, 1, "", 4, "ANA");
    ASSERT_TRUE(SeloRepositorio::usar(selo, 7, n, 30, eq, QDate::currentDate()));
    // The call read again from the list, then opened for editing.
    clicar(tela->btnSalvar);
    tela->carregarChamado(n);
    clicar(tela->btnAlterar);
    ASSERT_EQ(tela->qryEquipChamado->linhas(), 1);
    escolherAba(tela->RzPageControl1, "EQUIPAMENTOS");
    clicarLinha(tela->RzDBGrid2, 0);
    msg->respostas = {Resposta::Sim};
    escolherNoPopup(tela->RzDBGrid2, "EXCLUIR EQUIPAMENTO DO CHAMADO");
    EXPECT_EQ(tela->qryEquipChamado->linhas(), 0);
    EXPECT_EQ(contar("cadchamadoitenstroca", "codID = ?", {eq}), 0);
    EXPECT_EQ(contar("cadselo", "codselo = ? AND codid = 0 AND chamado = 0", {selo}), 1);
    EXPECT_EQ(tela->qrySelos->linhas(), 0);
}
