// The desk's money actions on the user's marked rows: receiving the marked
// invoiced receivables (TfrmBaixaTitulo), the cash report and the cash
// closing. The rules and statements are in BaixaRecebimentos,
// FechamentoCaixa and RelatorioCaixa.
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "financeiro/NormalizacaoListas.h"
#include "printing/TextReport.h"
#include "receivables/ContaBancariaRepositorio.h"
#include "receivables/FechamentoCaixa.h"
#include "receivables/RelatorioCaixa.h"
#include "receivables/TfrmBaixaTitulo.h"
#include "receivables/TfrmRecebimentos.h"
#include "screens/base/AbrirTela.h"
#include "screens/base/Grade.h"

#include <QLineEdit>

namespace telvara::receber {

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so it never dangles between two
// openings.
QPointer<TfrmBaixaTitulo> frmBaixaTitulo;

// The cash list shown whole: its filter text cleared and the list read again.
void limparFiltroCaixa(TfrmRecebimentos* t) {
    // Clearing an empty QLineEdit emits no textChanged, so in that case the list has to be read by
    // a direct call; with text in the field, the clearing itself sets off the read.
    if (t->Edit1->text().isEmpty())
        t->Edit1Change();
    else
        t->Edit1->clear();
}

// The cash report of the user's cash; false (and the warning) when there is
// nothing to print.
bool imprimirCaixa(TfrmRecebimentos* t) {
    const int usuario = sessao().codigoUsuario();
    // The entries are fetched by user and company, not taken from the grid, so the report does not
    // depend on the rows shown.
    const QList<EntradaCaixa> entradas = FechamentoCaixa().entradas(usuario, sessao().codigoEmpresa());
    if (entradas.isEmpty()) {
        // On this path the grids are already refreshed; after a true return that is left to the
        // caller.
        t->AtualizaGrades();
        mensagens().atencao(QStringLiteral("Não há itens confrmados"));
        return false;
    }
    TextReport r;
    imprimirRelatorioCaixa(r, entradas, resumirCaixa(entradas),
                           {ContaBancariaRepositorio::razaoSocialEmpresa(), sessao().UsuarioLogin,
                            TfrmRecebimentos::Agora()});
    return true;
}

} // namespace

// Settles the marked receivables in full. The current row is only used to put its order lists
// right first; what goes to the dialog comes from the user's marks.
void TfrmRecebimentos::QUITARTOTAL1Click() {
    const int linha = RzDBGrid2->linhaAtual();
    if (linha >= 0)
        NormalizacaoListas().normalizarPedidos(qryFaturados->valor(linha, QStringLiteral("codrec")).toLongLong());
    // Read after the normalising and just before the check: both the desk's own marks and the
    // codes from BaixaRecebimentos must be non-empty.
    CarregaFaturadosMarcados();
    const EntregaBaixa entrega = BaixaRecebimentos().marcados(sessao().codigoUsuario());
    if (faturadosMarcados_.isEmpty() || entrega.codigos.isEmpty()) {
        mensagens().atencao(QStringLiteral("Não há resgistros selecionados"));
        return;
    }
    // Deductions are given by the privileged users only.
    abrirDialogo(frmBaixaTitulo, [this, &entrega] {
        // `entrega` is captured by reference, so this factory has to run before the method
        // returns.
        return new TfrmBaixaTitulo(entrega, QStringLiteral("TOTAL"), privilegiado(), this);
    });
    CarregaFaturadosMarcados();
    tentarEAvisar([this] { AtualizaGrades(); });
}

void TfrmRecebimentos::btnImprimirClick() {
    limparFiltroCaixa(this);
    if (imprimirCaixa(this)) AtualizaGrades();
}

// Closes the user's cash: finds the employee, prints the report, asks, then closes. The report
// comes before the question, so answering no leaves it printed and the cash open.
void TfrmRecebimentos::btnEncerrarClick() {
    limparFiltroCaixa(this);
    const Sessao& s = sessao();
    // Settled before anything is printed; the value is dereferenced later for the Operador of the
    // closing, which therefore needs this check.
    const std::optional<int> funcionario = FechamentoCaixa::funcionarioDoFechamento(
        s.codigoUsuario(), s.UsuarioFuncionario, Configuracao::inteiro(QStringLiteral("UsuarioAdministrador")));
    if (!funcionario) {
        mensagens().atencao(QStringLiteral("Usuário cadastrado de forma incorreta. Não tem o código de funcionário. "
                                           "Vá até a rotina de Cadastro de Usuário e preencha os campos vazios "
                                           "(FUNCIONÁRIO)."));
        return;
    }
    if (!imprimirCaixa(this)) return;
    QList<qint64> codigos;
    // The codes are collected once, and this same list serves the receipts, the order lists and
    // the closing.
    for (const EntradaCaixa& e : FechamentoCaixa().entradas(s.codigoUsuario(), s.codigoEmpresa())) codigos << e.codrec;
    NormalizacaoListas listas;
    listas.normalizarRecibos(codigos);
    if (!mensagens().confirmar(QStringLiteral("Tem certeza de que quer fechar o caixa?"))) {
        AtualizaGrades();
        return;
    }
    // The order lists are put right only once the user has agreed, unlike the receipts above.
    for (qint64 c : codigos) listas.normalizarPedidos(c);
    const ResultadoFechamento r =
        FechamentoCaixa().fechar(codigos, s.codigoEmpresa(), Operador{s.codigoUsuario(), s.UsuarioLogin, *funcionario},
                                 Agora());
    // Done for success and refusal alike, and before the message, so the desk behind it already
    // shows the present state.
    tentarEAvisar([this] {
        AtualizaGrades();
        CarregaFaturadosMarcados();
    });
    if (!r.ok) {
        mensagens().atencao(r.mensagem);
        return;
    }
    mensagens().mostrar(QStringLiteral("Informação"), r.mensagem, Icone::Informacao);
}

} // namespace telvara::receber
