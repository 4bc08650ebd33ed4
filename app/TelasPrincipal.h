#pragma once
// The buttons of the main window's three tabs, one row each, in tab order:
// caption, action name, kind (dialog or non-modal), the right it needs and how
// its screen is opened. A row without an opener is a screen still to be
// written: its button is shown disabled. To enable a screen, give its row an
// opener in TelasPrincipal.cpp:
//     dialogo(frmCadCliente)              // TfrmCadCliente, modal
//     naoModal(frmAberturaChamado)        // TfrmAberturaChamado, in the work area
#include "screens/base/AbrirTela.h"

#include <QList>
#include <QMdiArea>
#include <QPointer>
#include <QString>
#include <functional>

namespace telvara {

class TfrmPrincipalChamados;

enum class Direito {
    Livre,
    Perfil,    // the user's profile equals PerfilAdministrador: "Usuário sem acesso à rotina"
    Checagem,  // the user code is in UsuariosChecagem: "Usuário sem acesso"
    Caixa,     // the user code is in UsuariosCaixa: "Usuário sem acesso"
};

// Opens the row's screen; the main window (owner) and its work area are given.
using AbrirTelaPrincipal = std::function<void(QWidget* dono, QMdiArea* area)>;

struct BotaoPrincipal {
    QString aba;             // "OPERAÇÃO", "FINANCEIRO", "UTILITÁRIOS"
    QString titulo;          // the button's caption
    QString acao;            // the action (or handler) it triggers; the QAction's objectName
    QString botao;           // the button's objectName
    bool naoModal = false;   // "N": lives in the work area
    Direito direito = Direito::Livre;
    bool pequeno = false;    // FINANCEIRO: small buttons, two to a column (top, then bottom)
    bool orcamento = false;  // clears VendaDeChamado while the screen is shown
    AbrirTelaPrincipal abrir; // empty: the screen is not written yet
};

// The rows, in tab order.
const QList<BotaoPrincipal>& botoesPrincipal();

// Openers for a row, from the screen's global reference.
template <class T>
AbrirTelaPrincipal dialogo(QPointer<T>& referencia) {
    return [&referencia](QWidget* dono, QMdiArea*) {
        abrirDialogo(referencia, [dono] { return new T(dono); });
    };
}

template <class T>
AbrirTelaPrincipal naoModal(QPointer<T>& referencia) {
    return [&referencia](QWidget* dono, QMdiArea* area) {
        abrirNaoModal(referencia, area, [dono] { return new T(dono); });
    };
}

// The refusal of a right, or an empty text when the session's user has it.
QString recusaDireito(Direito direito);

} // namespace telvara
