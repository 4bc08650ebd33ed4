/*
 * Drives the account holder screen as a user would, by keys, clicks and typing, and checks both
 * what the screen shows and what reaches the cadcorrentista table. The fixture fills the holders
 * and customers, opens the screen and gives helpers that type into a field by its column name and
 * leave it, which sets off the checks made on leaving. Dialogs are answered from msg: a test
 * queues the reply first, acts, then reads the questions and messages recorded, clearing them
 * between steps. The tests go through the list, new holders, duplicate and wrong documents,
 * editing, the import from customers and a missing table.
 */
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"
#include "tests/support/TabelasCadastro.h"
#include "treasury/TfrmCadCorrentista.h"
#include "treasury/TfrmPesqCliente.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace telvara;
using namespace telvara::tesouraria;
using namespace telvara::teste;

namespace {

class CadCorrentistaTelaTest : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // This user is expected later in the rows saved, as code 8 and login CAIXA.
        sessao().UsuarioCodigo = QStringLiteral("8");
        sessao().UsuarioLogin = QStringLiteral("CAIXA");
        // The documents are stored in mixed forms on purpose: CPFs with their mask, the CNPJ as
        // bare digits. A duplicate check that compared the raw text would miss some of the pairs
        // below. Codes 1 to 3 are taken, so the first holder saved gets 4.
        executarSql("INSERT INTO cadcorrentista (codcor, correntista, cpf, rg, cnpj) VALUES"
                    " (1, 'JOSE CARLOS', '529.982.247-25', '123', NULL),"
                    " (2, 'POSTO BOA VIAGEM', NULL, NULL, '11444777000161'),"
                    " (3, 'JOAQUIM SILVA', '111.444.777-35', NULL, NULL)");
        // Customers: one already a holder by its bare CNPJ, one by its CPF in
        // another mask, one free with a long address.
        executarSql("INSERT INTO cadcliente (codcli, cliente, cpf, cnpj, rg, endereco, numero, bairro, cidade, uf,"
                    " cep, tel1, tel2, tel3) VALUES"
                    " (10, 'Posto Boa Viagem Ltda', '', '11.444.777/0001-61', NULL, 'RUA A', '1', 'CENTRO',"
                    "  'RECIFE', 'PE', '50000-000', NULL, NULL, NULL),"
                    " (11, 'Jose Carlos Pereira', '52998224725', NULL, NULL, 'RUA B', '2', 'BOA VISTA', 'RECIFE',"
                    "  'PE', NULL, NULL, NULL, NULL),"
                    " (12, 'Posto São Jorge', '222.333.666-38', '', 'mg-12.345', 'Avenida Governador Agamenon"
                    " Magalhães Esquina com a Rua', '4500', 'Espinheiro', 'Recife', 'pe', '52020-000',"
                    "  '(81)3333-4444', '(81)99999-0000', NULL)");
        tela = std::make_unique<TfrmCadCorrentista>();
        tela->show();
        tela->activateWindow();
        // Focus checks and keys sent to the focused widget need an active window. A failure here
        // ends the set-up and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    void TearDown() override {
        // The screen goes first, while what the base class set up for it is still there.
        tela.reset();
        TesteComBanco::TearDown();
    }
    // The tests compare the first four characters and at times the last: 10001 on the list, 11001
    // with a holder shown, 00110 while editing. What lies between is left out of the comparison.
    QString estados() const { return estadosBotoes(tela.get()); }
    QLineEdit* campo(const char* c) const { return tela->campoDe(QString::fromLatin1(c)); }
    // Types into a field and leaves it with Tab.
    void preencher(const char* c, const QString& texto) {
        digitar(campo(c), texto);
        // Tab takes the focus away, and that is what starts the check of a document; setting the
        // text alone would not bring up its message.
        QTest::keyClick(campo(c), Qt::Key_Tab);
        QCoreApplication::processEvents(); // a focus sent back to the box arrives
    }
    // A function key pressed where the focus is, or in a given field.
    void tecla(Qt::Key k, QWidget* onde = nullptr) {
        // No widget may have the focus, for instance after a page change; the key then goes to the
        // screen itself.
        QWidget* foco = onde ? onde : QApplication::focusWidget();
        QTest::keyClick(foco ? foco : tela.get(), k);
    }
    bool salvarHabilitado() const { return botaoDe(tela.get(), "btnSalvar")->isEnabled(); }
    std::unique_ptr<TfrmCadCorrentista> tela;
};

} // namespace

TEST_F(CadCorrentistaTelaTest, AbreComListaVaziaESoNovoESair) {
    EXPECT_EQ(tela->windowTitle(), "Cadastro de Correntista");
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    // The details page cannot be reached from its tab until a holder is opened or a new one begun.
    EXPECT_FALSE(tela->PageControl1->isTabEnabled(1));
    EXPECT_EQ(tela->findChild<QLabel*>("lblBusca")->text(), "DIGITE DO NOME DO CORRENTISTA");
    EXPECT_EQ(tela->qryCorrentista->linhas(), 0);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
    QStringList titulos;
    for (int c = 0; c < tela->qryCorrentista->columnCount(); ++c)
        titulos << tela->qryCorrentista->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"CÓDIGO", "CORRENTISTA", "CPF", "RG", "CNPJ"}));
    // The list: by the beginning of the name, typed in upper case.
    struct Caso {
        QString texto;
        int linhas;
    };
    // "jo" finds JOSE CARLOS and JOAQUIM SILVA. "SILVA" finds none, because it is not how a name
    // begins. Emptying the box lists all three, unlike the opening state, where nothing has been
    // read yet.
    for (const Caso& c : {Caso{"jo", 2}, Caso{"SILVA", 0}, Caso{"", 3}}) {
        digitar(tela->edtBusca, c.texto);
        EXPECT_EQ(tela->qryCorrentista->linhas(), c.linhas) << c.texto.toStdString();
    }
}

TEST_F(CadCorrentistaTelaTest, NovoComCpfDuplicadoDesabilitaSalvarAteMudar) {
    tecla(Qt::Key_F1);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(estados().left(4) + estados().right(1), "00110");
    // Typed as bare digits, this still matches holder 1, whose CPF is stored as 529.982.247-25.
    preencher("cpf", "52998224725");
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CPF já está presente em um dos correntistas cadastrasdos."});
    EXPECT_EQ(msg->ultimo().titulo, "Atenção");
    EXPECT_FALSE(salvarHabilitado());
    // The shortcut must respect the disabled button: F5 saves nothing and the count stays at 3.
    tecla(Qt::Key_F5);
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
    // Earlier dialogs stay recorded until cleared, so without this the next check would see the
    // duplicate warning again.
    msg->dialogos.clear();
    preencher("cpf", "22233366638");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(salvarHabilitado());
    preencher("correntista", "ana paula");
    preencher("cidade", "campinas");
    preencher("tel1", "(19)3232-0000");
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    Consulta q(QStringLiteral("SELECT correntista, cpf, cidade, tel1, dtcadastro, codusuario, usuario FROM cadcorrentista "
                              "WHERE codcor = 4"));
    q.exigir();
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toString(), "ANA PAULA");
    // The CPF was typed without a mask and is stored with it; the names typed in lower case are
    // stored in upper case.
    EXPECT_EQ(q.valor(1).toString(), "222.333.666-38");
    EXPECT_EQ(q.valor(2).toString(), "CAMPINAS");
    EXPECT_EQ(q.valor(3).toString(), "(19)3232-0000");
    EXPECT_EQ(q.valor(4).toDate(), QDate::currentDate());
    EXPECT_EQ(q.valor(5).toInt(), 8);
    EXPECT_EQ(q.valor(6).toString(), "CAIXA");
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
    // Nothing was typed in the search box, so the reading after the save lists every holder: the
    // three of the fixture and the new one.
    EXPECT_EQ(tela->qryCorrentista->linhas(), 4) << "the list read again";
}

TEST_F(CadCorrentistaTelaTest, CpfIncorretoPerguntaSimVoltaNaoLimpa) {
    tecla(Qt::Key_F1);
    // The reply has to be queued before the field is left, since the question comes up while the
    // key is being handled.
    msg->respostas.push_back(Resposta::Sim);
    // The check digits for 529982247 are 25, so 26 makes the number wrong rather than a duplicate.
    preencher("cpf", "529.982.247-26");
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    EXPECT_EQ(campo("cpf")->text(), "529.982.247-26");
    // Yes keeps the wrong text and brings the focus back for correction; No, below, empties the
    // box and lets the focus go on to the name.
    EXPECT_TRUE(campo("cpf")->hasFocus());
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Nao);
    // Only the key is sent here, because the text left by the first round is what must be judged
    // again.
    QTest::keyClick(campo("cpf"), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    EXPECT_EQ(campo("cpf")->text(), "");
    EXPECT_TRUE(campo("correntista")->hasFocus());
    // An empty box asks too; No goes on.
    msg->dialogos.clear();
    msg->respostas.push_back(Resposta::Nao);
    campo("cpf")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(campo("cpf"), Qt::Key_Tab);
    EXPECT_EQ(msg->perguntas(), QStringList{"Este CPF está incorreto deseja conserta-lo agora?"});
    // Saving without any document is refused.
    preencher("correntista", "SEM DOCUMENTO");
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    // One of the two documents is enough: the holder saved in the test before has a CPF and no
    // CNPJ.
    EXPECT_EQ(msg->mensagens(), QStringList{"Informe o CPF ou o CNPJ do correntista."});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
}

TEST_F(CadCorrentistaTelaTest, CpfDuplicadoNaoPassaPeloCnpjUnico) {
    tecla(Qt::Key_F1);
    preencher("cpf", "529.982.247-25");
    EXPECT_FALSE(salvarHabilitado());
    // A unique CNPJ gives "Salvar" back; the save still refuses the CPF.
    preencher("cnpj", "11.222.333/0001-81");
    // The button follows the last document checked, so its state does not prove that both are
    // unique. The save therefore has to check them again itself.
    EXPECT_TRUE(salvarHabilitado());
    preencher("correntista", "DUPLICADO");
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CPF já está presente em um dos correntistas cadastrasdos."});
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
    // The refused save neither writes the row nor leaves the editing state, so the user can
    // correct the CPF and try again.
    EXPECT_EQ(estados().left(4), "0011") << "stays in editing";
    // The CNPJ stored bare by another screen is found by its digits.
    msg->dialogos.clear();
    preencher("cnpj", "11.444.777/0001-61");
    EXPECT_EQ(msg->mensagens(), QStringList{"Este CNPJ já está presente em um dos correntistas cadastrasdos."});
    tecla(Qt::Key_F8); // F8 cancels
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
    EXPECT_EQ(estados().left(4) + estados().right(1), "10001");
}

TEST_F(CadCorrentistaTelaTest, EditarMantendoOProprioCpf) {
    digitar(tela->edtBusca, "JOSE");
    ASSERT_EQ(tela->qryCorrentista->linhas(), 1);
    duploCliqueLinha(tela->DBGrid1, 0);
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsDetalhes);
    EXPECT_EQ(campo("correntista")->text(), "JOSE CARLOS");
    EXPECT_EQ(estados().left(4) + estados().right(1), "11001");
    tecla(Qt::Key_F2);
    EXPECT_EQ(estados().left(4) + estados().right(1), "00110");
    // The CPF is already in the table, but in the row being edited. The duplicate check must leave
    // that row out, or no holder could be saved again with an unchanged CPF.
    preencher("cpf", "529.982.247-25");
    EXPECT_TRUE(msg->dialogos.isEmpty());
    EXPECT_TRUE(salvarHabilitado());
    preencher("bairro", "centro");
    tecla(Qt::Key_F5);
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    EXPECT_EQ(valorUnico("SELECT bairro FROM cadcorrentista WHERE codcor = 1").toString(), "CENTRO");
}

// "Importar do Cadastro de Clientes" on "Detalhes" of a new holder: the
// customer picker lists by any part of the name, refuses customers already
// registered (by CPF, by CNPJ, whatever their masks) and stays open; the
// customer picked fills the new holder, which "Salvar" writes.
TEST_F(CadCorrentistaTelaTest, ImportarDoCadastroDeClientes) {
    tecla(Qt::Key_F1);
    // Customer 12 has no third phone. Typing one first shows that the import replaces the field
    // with a blank instead of leaving the old text.
    preencher("tel3", "(81)1111-2222");
    QStringList titulosLista;
    // Starts at -1 so that a picker that was never opened is not mistaken for one that opened with
    // an empty list.
    int linhasAntes = -1;
    // The steps must be in place before the menu item opens the picker. They run later, and the
    // values they gather are compared once it has closed.
    auto espera = quandoAbrir<TfrmPesqCliente>([&](TfrmPesqCliente* p) {
        EXPECT_EQ(p->windowTitle(), "Pesquisa de Clientes");
        EXPECT_EQ(p->findChild<QLabel*>("lblPrompt")->text(), "DIGITE O CLIENTE");
        linhasAntes = p->qryCliente->linhas();
        for (int c = 0; c < p->qryCliente->columnCount(); ++c)
            titulosLista << p->qryCliente->headerData(c, Qt::Horizontal).toString();
        digitar(p->Edit1, "posto");
        ASSERT_EQ(p->qryCliente->linhas(), 2);
        EXPECT_EQ(p->qryCliente->valor(0, "codcli").toInt(), 10);
        // Customer 10 has the CNPJ with its mask and holder 2 has the same digits bare, so the two
        // must be compared without the mask.
        duploCliqueLinha(p->DBGrid1, 0);
        EXPECT_EQ(msg->mensagens(), QStringList{"Este cliente já está cadastrado com este CNPJ como correntista."});
        EXPECT_EQ(msg->ultimo().titulo, "Atenção");
        EXPECT_TRUE(p->isVisible());
        msg->dialogos.clear();
        // "carlos" stands in the middle of the name, which the holder list, searching by the
        // beginning, would not find. This customer's bare CPF is the masked one of holder 1.
        digitar(p->Edit1, "carlos");
        ASSERT_EQ(p->qryCliente->linhas(), 1);
        p->DBGrid1->setFocus();
        QTest::keyClick(p->DBGrid1, Qt::Key_Return); // Enter picks as the double click does
        EXPECT_EQ(msg->mensagens(), QStringList{"Este cliente já está cadastrado com este CPF como correntista."});
        EXPECT_TRUE(p->isVisible());
        msg->dialogos.clear();
        digitar(p->Edit1, "jorge");
        ASSERT_EQ(p->qryCliente->linhas(), 1);
        // Customer 12 has a new CPF and an empty CNPJ; the empty one must not count as a match
        // with holders that have none.
        duploCliqueLinha(p->DBGrid1, 0);
        EXPECT_TRUE(msg->dialogos.isEmpty());
    });
    escolherNoMenuDeContexto(tela->tsDetalhes, "Importar do Cadastro de Clientes");
    EXPECT_TRUE(espera->liberada());
    EXPECT_EQ(linhasAntes, 0) << "empty until something is typed";
    EXPECT_EQ(titulosLista, QStringList({"CÓDIGO", "CLIENTE", "CPF", "CNPJ"}));
    struct Caso {
        const char* coluna;
        QString valor;
    };
    // The same table serves the fields after the import and the row after the save. Text is
    // expected in upper case, accented letters included. The address stops after COM, at 49
    // characters; the next one would be the space before the "a".
    const Caso casos[] = {
        {"correntista", "POSTO SÃO JORGE"},
        {"cpf", "222.333.666-38"},
        {"cnpj", ""},
        {"rg", "MG-12.345"},
        {"endereco", "AVENIDA GOVERNADOR AGAMENON MAGALHÃES ESQUINA COM"}, // cut to the column
        {"bairro", "ESPINHEIRO"},
        {"cidade", "RECIFE"},
        {"uf", "PE"},
        {"cep", "52020-000"},
        {"tel1", "(81)3333-4444"},
        {"tel2", "(81)99999-0000"},
        {"tel3", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(campo(c.coluna)->text(), c.valor) << c.coluna;
    EXPECT_EQ(estados().left(4), "0011") << "still a new holder, not saved";
    EXPECT_EQ(valorUnico("SELECT COUNT(*) FROM cadcorrentista").toInt(), 3);
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    for (const Caso& c : casos) {
        // The column name is part of the statement, as SQL cannot take it as a parameter. COALESCE
        // makes a blank stored as NULL compare equal to an empty field.
        const QString guardado = valorUnico(QStringLiteral("SELECT COALESCE(%1, '') FROM cadcorrentista WHERE codcor = 4")
                                                .arg(QLatin1String(c.coluna)))
                                     .toString();
        EXPECT_EQ(guardado, c.valor) << c.coluna;
    }
    EXPECT_EQ(valorUnico("SELECT usuario FROM cadcorrentista WHERE codcor = 4").toString(), "CAIXA");
}

// "Sair [ESC]" and Esc close the customer picker without a choice: the new
// holder keeps what was typed. Editing a registered holder offers no import.
TEST_F(CadCorrentistaTelaTest, ImportarSemEscolherEEmEdicao) {
    tecla(Qt::Key_F1);
    preencher("correntista", "digitado");
    // The picker is left once by its button and once by Esc, on the same new holder, so the second
    // round also shows that the first changed nothing.
    for (const bool comTecla : {false, true}) {
        auto espera = quandoAbrir<TfrmPesqCliente>([comTecla](TfrmPesqCliente* p) {
            // Rows are listed before leaving, so closing the picker must not take the current one.
            // Customer 10 would have brought a CNPJ, which is why that field is checked for a
            // blank.
            digitar(p->Edit1, "posto");
            if (comTecla)
                QTest::keyClick(p->Edit1, Qt::Key_Escape);
            else
                clicar(p->btnSair);
        });
        escolherNoMenuDeContexto(tela->tsDetalhes, "Importar do Cadastro de Clientes");
        EXPECT_TRUE(espera->liberada());
        EXPECT_EQ(campo("correntista")->text(), "DIGITADO");
        EXPECT_EQ(campo("cnpj")->text(), "");
    }
    EXPECT_TRUE(msg->dialogos.isEmpty());
    tecla(Qt::Key_F6);
    digitar(tela->edtBusca, "JOSE");
    duploCliqueLinha(tela->DBGrid1, 0);
    tecla(Qt::Key_F2);
    // The page is enabled, so the import item is disabled in its own right and not just because
    // its page is.
    EXPECT_TRUE(tela->tsDetalhes->isEnabled());
    EXPECT_FALSE(tela->ImportardoCadastrodeClientes1->isEnabled());
}

// The holder table gone under the open screen: leaving the CPF box and a
// click on "Salvar" each tell it once in Portuguese; the screen stays in
// editing with what was typed and saves once the table is back.
TEST_F(CadCorrentistaTelaTest, SemATabelaAvisaEFicaEmEdicao) {
    tecla(Qt::Key_F1);
    preencher("correntista", "ana paula");
    {
        // The table is away until the closing brace, so the last save has to stay outside this
        // block.
        TabelaRetirada fora("cadcorrentista");
        preencher("cpf", "222.333.666-38");
        esperarUmaMensagemDeTabelaAusente(*msg, "cadcorrentista");
        // Cleared so that the save is seen to give one message of its own, apart from the one for
        // leaving the CPF.
        msg->dialogos.clear();
        // The failed check on leaving the CPF must not have disabled the button, or this click
        // would bring no message.
        clicar(botaoDe(tela.get(), "btnSalvar"));
        esperarUmaMensagemDeTabelaAusente(*msg, "cadcorrentista");
        EXPECT_TRUE(tela->registro.editando());
        EXPECT_EQ(campo("correntista")->text(), "ANA PAULA");
        EXPECT_EQ(campo("cpf")->text(), "222.333.666-38");
    }
    msg->dialogos.clear();
    clicar(botaoDe(tela.get(), "btnSalvar"));
    EXPECT_TRUE(msg->mensagens().isEmpty()) << msg->mensagens().join('|').toStdString();
    // Both failed steps left the typed values intact, so the same click now writes them with
    // nothing typed again.
    EXPECT_EQ(valorUnico("SELECT correntista FROM cadcorrentista WHERE cpf = '222.333.666-38'").toString(), "ANA PAULA");
    EXPECT_EQ(tela->PageControl1->currentWidget(), tela->tsListagem);
}
