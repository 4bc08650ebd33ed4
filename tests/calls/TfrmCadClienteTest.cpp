#include "core/Sessao.h"
#include "cadastros/TfrmCadCliente.h"
#include "calls/TfrmCadEquipamentos.h"
#include "cadastros/TfrmProcMunicipios.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/support/TabelasCadastro.h"
#include "tests/support/BancoDeTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::chamados;
using namespace telvara::teste;

namespace {

class TfrmCadClienteTest : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = "JOANA";
        sessao().UsuarioCodigo = "7";
        sessao().EmpresaCodigo = "1";
        inserirMunicipios();
    }
    std::unique_ptr<TfrmCadCliente> abrir()
    {
        auto t = std::make_unique<TfrmCadCliente>();
        frmCadCliente = t.get();
        return t;
    }
    static void critica(const char* valor)
    {
        executarSql("DELETE FROM cadparametos");
        executarSql("INSERT INTO cadparametos (codfilial, CriticaCadCli) VALUES (1, ?)", {QString(valor)});
    }
    static QPushButton* botao(QWidget* t, const char* nome) { return botaoDe(t, nome); }
    static QString estados(QWidget* t) { return estadosBotoes(t); }
    static void digitar(TfrmCadCliente* t, const char* nome, const QString& texto)
    {
        QLineEdit* e = t->campo(QString::fromLatin1(nome));
        e->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
    }
    // A new customer that passes every check, not yet saved.
    static void preencherCompleto(TfrmCadCliente* t)
    {
        digitar(t, "edtCliente", "auto posto boa viagem ltda");
        digitar(t, "edtFantasia", "posto boa viagem");
        digitar(t, "edtEndereco", "rua das bombas");
        digitar(t, "edtNumero", "120");
        digitar(t, "edtBairro", "centro");
        digitar(t, "edtTel1", "(13)3222-1000");
        digitar(t, "edtCodMunicipio", "3548500");
        t->edtCodMunicipioExit();
    }
    static QList<QString> colunas(int codcli, const QStringList& nomes)
    {
        Consulta q(QStringLiteral("SELECT %1 FROM cadcliente WHERE codcli = ?").arg(nomes.join(',')));
        q.bind(codcli).exigir();
        QList<QString> r;
        if (q.proximo())
            for (int i = 0; i < nomes.size(); ++i)
                r << q.valor(i).toString();
        return r;
    }
};

} // namespace

TEST_F(TfrmCadClienteTest, AbreNaListagemComTodosOsClientes) {
    inserirClienteCadastro(1, "POSTO BETA", "11.222.333/0001-81", "C");
    inserirClienteCadastro(2, "POSTO ALFA", "", "P");
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), "CADASTRO DE CLIENTE");
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsListagem);
    QStringList abas;
    for (int i = 0; i < t->PageControl1->count(); ++i)
        abas << t->PageControl1->tabText(i);
    EXPECT_EQ(abas, (QStringList{"DETALHES", "EQUIPAMENTOS", "LISTAGEM"}));
    EXPECT_EQ(t->cbTipoContrato->currentText(), "TODOS");
    ASSERT_EQ(t->modeloClientes->linhas(), 2);
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "POSTO ALFA");
    EXPECT_EQ(estados(t.get()), "100001");
    EXPECT_EQ(botao(t.get(), "btnNovo")->text(), "Novo [F1]");
    EXPECT_EQ(botao(t.get(), "btnSalvar")->text(), "Salvar [F5]");
    EXPECT_FALSE(t->campo("edtCliente")->isEnabled());
    // the current row is loaded into the record
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO ALFA");
    // contract customers on yellow, unless selected
    EXPECT_EQ(t->DBGrid1->corDaLinha(1).fundo, QColor(Qt::yellow));
    EXPECT_FALSE(t->DBGrid1->corDaLinha(0).fundo.has_value());
    t->DBGrid1->selecionarLinha(1);
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO BETA");
    EXPECT_EQ(t->campo("edtCNPJ")->text(), "11.222.333/0001-81");
    EXPECT_FALSE(t->DBGrid1->corDaLinha(1).fundo.has_value());
}

TEST_F(TfrmCadClienteTest, PesquisaATodaTeclaEPorTipoDeContrato) {
    inserirClienteCadastro(1, "POSTO BETA", "", "C", "SANTOS");
    inserirClienteCadastro(2, "POSTO ALFA", "", "P", "CAMPINAS");
    inserirClienteCadastro(3, "REDE GAMA", "", "C", "CAMPINAS");
    auto t = abrir();
    QTest::keyClicks(t->edtPesquisa, "campi");
    EXPECT_EQ(t->edtPesquisa->text(), "CAMPI");
    EXPECT_EQ(t->modeloClientes->linhas(), 2);
    t->cbTipoContrato->setCurrentText("CONTRATO");
    ASSERT_EQ(t->modeloClientes->linhas(), 1);
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "REDE GAMA");
    t->cbTipoContrato->setCurrentText("PARTICULAR");
    ASSERT_EQ(t->modeloClientes->linhas(), 1);
    EXPECT_EQ(t->modeloClientes->valor(0, "cliente").toString(), "POSTO ALFA");
}

TEST_F(TfrmCadClienteTest, EscolhaNaListaMostraDetalhesELiberaEditar) {
    inserirClienteCadastro(1, "POSTO A");
    executarSql("INSERT INTO cadequipamentos (codcli, numserie, tipo) VALUES (1, 'S1', 'BOMBA'), (1, 'S2', 'TANQUE')");
    auto t = abrir();
    EXPECT_EQ(t->modeloEquipamentos->linhas(), 2);
    emit t->DBGrid1->escolhido(0);
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
    EXPECT_EQ(estados(t.get()), "110001");
    botao(t.get(), "btnAlterar")->click();
    EXPECT_EQ(estados(t.get()), "001100");
    EXPECT_TRUE(t->campo("edtCliente")->isEnabled());
    EXPECT_FALSE(t->campo("edtCidade")->isEnabled());
    EXPECT_FALSE(t->DBGrid1->isEnabled());
    EXPECT_FALSE(t->edtPesquisa->isEnabled());
    digitar(t.get(), "edtContato", "maria");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(colunas(1, {"contato", "usualteracao", "importado"}), (QList<QString>{"MARIA", "JOANA", "N"}));
    EXPECT_EQ(estados(t.get()), "100001");
}

TEST_F(TfrmCadClienteTest, NovoComPadroesENumeracaoAbaixoDoReservado) {
    for (int c = 1; c <= 57; ++c)
        executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (?, 'X')", {c});
    executarSql("INSERT INTO cadcliente (codcli, cliente) VALUES (111111111, 'RESERVADO')");
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsDetalhes);
    EXPECT_EQ(estados(t.get()), "001100");
    EXPECT_EQ(t->campo("edtPais")->text(), "BRASIL");
    EXPECT_EQ(t->campo("edtCodPais")->text(), "1058");
    EXPECT_EQ(t->campo("edtPeriodicidade")->text(), "30");
    EXPECT_FALSE(t->chkContratante->isChecked());
    EXPECT_EQ(t->cbTipoCliente->currentText(), "PARTICULAR");
    EXPECT_TRUE(t->campo("edtCNPJ")->isEnabled());
    preencherCompleto(t.get());
    botao(t.get(), "btnSalvar")->click();
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(colunas(58, {"cliente", "ie", "cidade", "uf", "cep", "pais", "codpais", "periodicidade", "Contratante",
                           "tipovenda", "dtcadastro", "usuario", "codusuario", "dtultalteracao", "usualteracao",
                           "codfilial", "importado", "tel1"}),
              (QList<QString>{"AUTO POSTO BOA VIAGEM LTDA", "ISENTO", "SANTOS", "SP", "11010000", "BRASIL", "1058",
                              "30", "N", "V", hoje, "JOANA", "7", hoje, "JOANA", "1", "N", "(13)3222-1000"}));
    EXPECT_EQ(estados(t.get()), "100001");
    EXPECT_EQ(t->codigoClienteAtual(), 58);
    EXPECT_EQ(t->campo("edtCodCli")->text(), "58");
    EXPECT_FALSE(t->campo("edtCliente")->isEnabled());
}

TEST_F(TfrmCadClienteTest, PrimeiroClienteRecebeCodigoUm) {
    auto t = abrir();
    EXPECT_EQ(t->modeloClientes->linhas(), 0);
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCliente", "PRIMEIRO");
    digitar(t.get(), "edtCodMunicipio", "3550308");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(valorUnico("SELECT codcli FROM cadcliente").toInt(), 1);
    EXPECT_EQ(t->modeloClientes->linhas(), 1);
}

TEST_F(TfrmCadClienteTest, InscricaoVaziaOuZeradaViraIsento) {
    for (const char* ie : {"", "000", "ISENTO"}) {
        executarSql("DELETE FROM cadcliente");
        auto t = abrir();
        botao(t.get(), "btnNovo")->click();
        digitar(t.get(), "edtCliente", "POSTO");
        digitar(t.get(), "edtIE", ie);
        digitar(t.get(), "edtCodMunicipio", "3550308");
        botao(t.get(), "btnSalvar")->click();
        EXPECT_EQ(valorUnico("SELECT ie FROM cadcliente").toString(), "ISENTO") << ie;
    }
}

TEST_F(TfrmCadClienteTest, SemCriticaBastamNomeEMunicipio) {
    critica("N");
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCliente", "SO O NOME");
    digitar(t.get(), "edtCodMunicipio", "3550308");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente WHERE cliente = 'SO O NOME'").toInt(), 1);
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(TfrmCadClienteTest, MunicipioDeQuatroDigitosParaOSalvar) {
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCliente", "POSTO");
    digitar(t.get(), "edtCodMunicipio", "3550");
    msg->respostas = {Resposta::Nao};
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(msg->perguntas(), QStringList{"Não foi encontrado esse município. Deseja procura-lo agora?"});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 0);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    EXPECT_TRUE(t->campo("edtCliente")->isEnabled());
}

TEST_F(TfrmCadClienteTest, CriticaRecusaEPoeOCursorNoCampo) {
    critica("S");
    auto t = abrir();
    t->show();
    botao(t.get(), "btnNovo")->click();
    preencherCompleto(t.get());
    digitar(t.get(), "edtNumero", "");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(msg->mensagens(), QStringList{"Campo de Número não está preenchido"});
    EXPECT_EQ(t->focusWidget(), t->campo("edtNumero"));
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 0);
    // corrected, it is saved
    digitar(t.get(), "edtNumero", "12");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcliente").toInt(), 1);
}

TEST_F(TfrmCadClienteTest, CriticaTrocaCepDeOutraRegiaoEMantemSemMunicipio) {
    critica("S");
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    preencherCompleto(t.get());
    digitar(t.get(), "edtCEP", "01310100");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(valorUnico("SELECT cep FROM cadcliente").toString(), "11010000");
}

TEST_F(TfrmCadClienteTest, MunicipioPeloCodigoTiraAcentosEPreencheCep) {
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCodMunicipio", "3550308");
    t->edtCodMunicipioExit();
    EXPECT_EQ(t->campo("edtCidade")->text(), "SAO PAULO");
    EXPECT_EQ(t->campo("edtUF")->text(), "SP");
    EXPECT_EQ(t->campo("edtPais")->text(), "BRASIL");
    EXPECT_EQ(t->campo("edtCodPais")->text(), "1058");
    EXPECT_EQ(t->campo("edtCEP")->text(), "01.001-000");
    EXPECT_TRUE(msg->dialogos.isEmpty());
}

TEST_F(TfrmCadClienteTest, MunicipioDesconhecidoAbreAProcuraQueNaoMexeNoCep) {
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCEP", "24020123");
    digitar(t.get(), "edtCodMunicipio", "99");
    msg->respostas = {Resposta::Sim};
    bool vista = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmProcMunicipios*>(w); p && p->isVisible()) {
                vista = true;
                EXPECT_EQ(p->windowTitle(), "PROCURA MUNICÍPIOS");
                EXPECT_EQ(p->modelo->linhas(), 0) << "empty until something is typed";
                QTest::keyClicks(p->edtMunicipio, "niter");
                EXPECT_EQ(p->edtMunicipio->text(), "NITER");
                ASSERT_EQ(p->modelo->linhas(), 1);
                p->DBGrid1->setFocus();
                QTest::keyClick(p->DBGrid1, Qt::Key_Return);
                return;
            }
    });
    t->edtCodMunicipioExit();
    EXPECT_TRUE(vista);
    EXPECT_EQ(msg->perguntas(), QStringList{"Não foi encontrado esse município. Deseja procura-lo agora?"});
    // the same rule as the look-up by code: upper case without accents
    EXPECT_EQ(t->campo("edtCidade")->text(), "NITEROI");
    EXPECT_EQ(t->campo("edtUF")->text(), "RJ");
    EXPECT_EQ(t->campo("edtCodMunicipio")->text(), "3303302");
    EXPECT_EQ(t->campo("edtCEP")->text(), "24.020-123");
    EXPECT_FALSE(frmProcMunicipios);
}

TEST_F(TfrmCadClienteTest, CnpjIncorretoPergunta) {
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCNPJ", "11222333000182");
    msg->respostas = {Resposta::Sim};
    t->edtCNPJExit();
    EXPECT_EQ(msg->perguntas(), QStringList{"O CNPJ informado está incorreto. Deseja corrigi-lo agora?"});
    EXPECT_EQ(t->campo("edtCNPJ")->text(), "11.222.333/0001-82");
    msg->respostas = {Resposta::Nao};
    t->edtCNPJExit();
    EXPECT_TRUE(t->registro.valor("cnpj").isNull());
    // a valid one and an empty one ask nothing
    msg->dialogos.clear();
    digitar(t.get(), "edtCNPJ", "11222333000181");
    t->edtCNPJExit();
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_EQ(t->registro.texto("cnpj"), "11.222.333/0001-81");
}

TEST_F(TfrmCadClienteTest, CnpjDuplicadoBloqueiaSalvar) {
    inserirClienteCadastro(1, "POSTO A", "11.222.333/0001-81");
    inserirClienteCadastro(2, "POSTO B", "");
    auto t = abrir();
    // another customer's CNPJ on a new customer
    botao(t.get(), "btnNovo")->click();
    digitar(t.get(), "edtCNPJ", "11222333000181");
    t->edtCNPJExit();
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    EXPECT_FALSE(botao(t.get(), "btnSalvar")->isEnabled());
    // changed and left again: Salvar comes back
    digitar(t.get(), "edtCNPJ", "19314170000179");
    t->edtCNPJExit();
    EXPECT_TRUE(botao(t.get(), "btnSalvar")->isEnabled());
    // an empty CNPJ is not a duplicate of another empty one
    msg->dialogos.clear();
    digitar(t.get(), "edtCNPJ", "");
    t->edtCNPJExit();
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(botao(t.get(), "btnSalvar")->isEnabled());
}

TEST_F(TfrmCadClienteTest, CnpjProprioNaEdicaoEAceitoEDuplicadoEVerificadoAoSalvar) {
    inserirClienteCadastro(1, "POSTO A", "11.222.333/0001-81");
    inserirClienteCadastro(2, "POSTO B", "19.314.170/0001-79");
    auto t = abrir();
    emit t->DBGrid1->escolhido(0);
    botao(t.get(), "btnAlterar")->click();
    t->edtCNPJExit();
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(botao(t.get(), "btnSalvar")->isEnabled());
    // the CNPJ of customer 2 put in without leaving the field: refused on Salvar
    t->registro.definir("cnpj", "19.314.170/0001-79");
    botao(t.get(), "btnSalvar")->click();
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    EXPECT_EQ(valorUnico("SELECT cnpj FROM cadcliente WHERE codcli = 1").toString(), "11.222.333/0001-81");
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Editando);
}

TEST_F(TfrmCadClienteTest, CancelarDescarta) {
    inserirClienteCadastro(1, "POSTO A");
    auto t = abrir();
    emit t->DBGrid1->escolhido(0);
    botao(t.get(), "btnAlterar")->click();
    digitar(t.get(), "edtCliente", "OUTRO NOME");
    botao(t.get(), "btnCancelar")->click();
    EXPECT_EQ(t->campo("edtCliente")->text(), "POSTO A");
    EXPECT_EQ(valorUnico("SELECT cliente FROM cadcliente").toString(), "POSTO A");
    EXPECT_EQ(estados(t.get()), "100001");
}

TEST_F(TfrmCadClienteTest, TeclasDeFuncaoSoComOBotaoHabilitado) {
    inserirClienteCadastro(1, "POSTO A");
    auto t = abrir();
    t->show();
    QTest::keyClick(t->DBGrid1, Qt::Key_F2);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Navegando) << "Editar is still disabled";
    QTest::keyClick(t->DBGrid1, Qt::Key_F1);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Inserindo);
    QTest::keyClick(t->campo("edtCNPJ"), Qt::Key_F6);
    EXPECT_EQ(t->registro.estado(), Registro::Estado::Navegando);
}

TEST_F(TfrmCadClienteTest, EquipamentosDeClienteEmInsercaoRecusado) {
    auto t = abrir();
    botao(t.get(), "btnNovo")->click();
    t->btnEquipamentos->click();
    EXPECT_EQ(msg->mensagens(), QStringList{"Cliente em inserção de cadastro. Salve o primeiro"});
    EXPECT_EQ(msg->dialogos.value(0).icone, Icone::Aviso);
    EXPECT_FALSE(frmCadEquipamentos);
}

TEST_F(TfrmCadClienteTest, RelacaoDeClientesDaListaFiltrada) {
    inserirClienteCadastro(1, "POSTO BETA", "11.222.333/0001-81", "C");
    inserirClienteCadastro(2, "POSTO ALFA", "", "P");
    inserirClienteCadastro(3, "REDE GAMA", "", "C");
    QList<PaginaRelatorio> paginas;
    TextReport::definirDestino([&](TextReport& r) { paginas = r.paginas(); });
    auto t = abrir();
    t->cbTipoContrato->setCurrentText("CONTRATO");
    t->DBGrid1->selecionarLinha(1);
    t->btnRelacaoClientes->click();
    TextReport::definirDestino({});
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0].textosDaLinha(1).value(0).texto, "RELACAO DE CLIENTES - CONTRATO");
    EXPECT_EQ(paginas[0].textosDaLinha(3).value(0).texto, "Impresso por: JOANA");
    EXPECT_EQ(paginas[0].textosDaLinha(6).value(0).texto, "RAZAO SOCIAL..: POSTO BETA - 0001");
    EXPECT_EQ(paginas[0].textosDaLinha(8).value(0).texto, "CPF/CNPJ......: 11.222.333/0001-81");
    EXPECT_EQ(paginas[0].textosDaLinha(13).value(0).texto, "RAZAO SOCIAL..: REDE GAMA - 0003");
    EXPECT_TRUE(paginas[0].textosDaLinha(20).isEmpty());
    EXPECT_FALSE(t->ProgressBar1->isVisible());
    EXPECT_EQ(t->DBGrid1->linhaAtual(), 0) << "the list returns to its first row";
}

TEST_F(TfrmCadClienteTest, SairDoCampoRodaAsVerificacoes) {
    inserirClienteCadastro(1, "POSTO A", "11.222.333/0001-81");
    auto t = abrir();
    t->show();
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t.get()));
    botao(t.get(), "btnNovo")->click();
    QLineEdit* cnpj = t->campo("edtCNPJ");
    cnpj->setFocus(Qt::OtherFocusReason);
    cnpj->setCursorPosition(0);
    QTest::keyClicks(cnpj, "11222333000181");
    t->campo("edtIE")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(msg->mensagens(),
              QStringList{"Este CNPJ já está cadastrado em outro cliente, não posso permitir a gravação."});
    EXPECT_FALSE(botao(t.get(), "btnSalvar")->isEnabled());

    QLineEdit* municipio = t->campo("edtCodMunicipio");
    municipio->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(municipio, "3303302");
    t->campo("edtCEP")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(t->campo("edtCidade")->text(), "NITEROI");
}
