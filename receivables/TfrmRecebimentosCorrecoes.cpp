// The desk's corrections and reversals: "ESTORNAR FATURAMENTO", "DELETAR" and
// "ALTERAR NUMERO DO PEDIDO" on the invoiced list, "EXCLUIR LAÇAMENTO" and
// "ESTORNAR LANÇAMENTO" on the cash list. The rules and the writes are in
// CorrecoesBalcao; the handlers ask, show the outcome and read the lists again.
#include "receivables/TfrmRecebimentos.h"

#include "core/Mensagens.h"
#include "core/Protegido.h"
#include "core/Sessao.h"
#include "financeiro/NormalizacaoListas.h"
#include "financeiro/Operador.h"
#include "receivables/CorrecoesBalcao.h"
#include "receivables/TfrmConsertaPedido.h"
#include "screens/base/Grade.h"

#include <QDateTime>

namespace telvara::receber {

namespace {

// Shows why a correction did not go through; the result itself says whether that is plain
// information or a warning, and this only picks the icon.
void mostrarRecusa(const ResultadoCorrecao& r) {
    mensagens().atencao(r.mensagem, r.informacao ? Icone::Informacao : Icone::Aviso);
}

} // namespace

// Gives the codrec of the selected row, or 0 when no row is selected. A value that is no number
// also turns into 0, so callers treat anything up to 0 as nothing to do.
qint64 TfrmRecebimentos::codrecAtual(Grade* g, ModeloGrade* m) const {
    const int linha = g->linhaAtual();
    return linha < 0 ? 0 : m->valor(linha, QStringLiteral("codrec")).toLongLong();
}

// Reverses an invoicing. Rights are checked before the row is looked up, and with no row selected
// it ends without a message.
void TfrmRecebimentos::ESTORNARLANAMENTO3Click() {
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    const qint64 codrec = codrecAtual(RzDBGrid2, qryFaturados);
    if (codrec <= 0) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja ESTORNAR este faturamento?"))) return;
    const ResultadoCorrecao r =
        CorrecoesBalcao().estornarFaturamento(codrec, Operador::daSessao(), QDateTime::currentDateTime());
    if (r.ok) {
        mensagens().atencao(r.mensagem, Icone::Informacao);
    } else {
        mostrarRecusa(r);
    }
    // Runs after a refusal too, and reads the marks of both the invoiced and the pending list.
    tentarEAvisar([this] {
        AtualizaGrades();
        CarregaFaturadosMarcados();
        CarregaPedidosMarcados();
    });
}

// Deletes an invoiced receivable after finding it again in a fresh list. Rights, the refusal rules
// and the question come only after that, and each of them can stop it.
void TfrmRecebimentos::DELETAR1Click() {
    // The list is read again and the selection found again, so the row
    // deleted is the one the user sees chosen.
    const qint64 codrec = codrecAtual(RzDBGrid2, qryFaturados);
    edtFatPendenteChange();
    if (codrec > 0) reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), codrec);
    // If the row is gone or no longer passes the filter, the selection ends up elsewhere: with 500
    // chosen and 501 current after the reload, nothing is deleted and no message appears.
    if (codrec <= 0 || codrecAtual(RzDBGrid2, qryFaturados) != codrec) return;
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso a excluir"));
        return;
    }
    // An empty text means no objection. Asking before the confirmation spares the user a question
    // about a deletion that would be refused.
    if (const QString recusa = CorrecoesBalcao().recusaExclusaoFaturado(codrec); !recusa.isEmpty()) {
        mensagens().atencao(recusa);
        return;
    }
    if (!mensagens().confirmar(QStringLiteral("Excluir lançamento"))) return;
    const ResultadoCorrecao r = CorrecoesBalcao().excluirFaturado(codrec, Operador::daSessao());
    // Only a refusal gets a message; a successful deletion shows in the list read again below.
    if (!r.ok) mostrarRecusa(r);
    tentarEAvisar([this] {
        edtFatPendenteChange();
        CarregaFaturadosMarcados();
    });
}

// Corrects the order number of the selected receivable through a separate window, which hands back
// the codrec to select afterwards.
void TfrmRecebimentos::ROCADENUMERRIO1Click() {
    const qint64 codrec = codrecAtual(RzDBGrid2, qryFaturados);
    if (codrec <= 0) return;
    // The receivable's order lists are put right first.
    NormalizacaoListas().normalizarPedidos(codrec);
    // Either right is enough here, while the other actions in these corrections ask for
    // `privilegiado` alone.
    if (!direitos_.privilegiado && !direitos_.usuarioAdministrador) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    // Empty when the receivable no longer exists; the list is then read again so that the stale
    // row goes away.
    const std::optional<ReceberConserto> dados = CorrecoesBalcao().paraConserto(codrec);
    if (!dados) {
        mensagens().atencao(QStringLiteral("Este lançamento não existe mais (foi excluído em outra estação)."));
        tentarEAvisar([this] { edtFatPendenteChange(); });
        return;
    }
    // The callback selects by the codrec it is given, not by the one captured above, and only
    // after the reload, since reading the list again can change the row numbers.
    consertarPedido(this, *dados, [this](qint64 corrigido) {
        edtFatPendenteChange();
        reposicionar(RzDBGrid2, qryFaturados, QStringLiteral("codrec"), corrigido);
    });
}

// Deletes an entry of the cash list. It works on RzDBGrid3 and its own model, so the invoiced
// list's selection plays no part.
void TfrmRecebimentos::EXCLUIRLAAMENTO1Click() {
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    const qint64 codrec = codrecAtual(RzDBGrid3, qryValoresAnaliticos);
    if (codrec <= 0) return;
    if (!mensagens().confirmar(QStringLiteral("Deseja excluir lançamento"))) return;
    const ResultadoCorrecao r = CorrecoesBalcao().excluirLancamento(codrec, Operador::daSessao());
    if (!r.ok) mostrarRecusa(r);
    // Edit1Change reads the cash list again with its present filter, after a refusal as well.
    tentarEAvisar([this] { Edit1Change(); });
}

// Reverses an entry of the cash list, with the same checks as the deletion above.
void TfrmRecebimentos::ESTORNARLANAMENTO2Click() {
    if (!direitos_.privilegiado) {
        mensagens().atencao(QStringLiteral("Usuário sem acesso"));
        return;
    }
    const qint64 codrec = codrecAtual(RzDBGrid3, qryValoresAnaliticos);
    if (codrec <= 0) return;
    if (!mensagens().confirmar(QStringLiteral("Estornar esse lançamento?"))) return;
    const ResultadoCorrecao r = CorrecoesBalcao().estornarLancamento(codrec, Operador::daSessao());
    if (!r.ok) mostrarRecusa(r);
    // Unlike after the deletion, the invoiced list and its marks are read again along with the
    // cash list.
    tentarEAvisar([this] {
        Edit1Change();
        edtFatPendenteChange();
        CarregaFaturadosMarcados();
    });
}

} // namespace telvara::receber
