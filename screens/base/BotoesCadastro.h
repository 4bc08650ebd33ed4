#pragma once
// The row of buttons of the record screens: Novo, Editar, Salvar, Cancelar,
// Excluir and Sair [ESC], with or without their function keys in the captions.
#include <QString>

class QBoxLayout;
class QKeyEvent;
class QPushButton;
class QTabWidget;
class QWidget;

namespace telvara {

struct BotoesCadastro {
    QPushButton* btnNovo = nullptr;
    QPushButton* btnAlterar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

    // Enables each button as given.
    void habilitar(bool novo, bool editar, bool salvar, bool cancelar, bool excluir, bool sair) const;
    // Browsing: Novo and Sair (Editar as given), the others disabled.
    void navegando(bool editar = false) const;
    // Inserting: Salvar and Cancelar only.
    void inserindo() const;
    // Editing: Salvar, Cancelar and (when offered) Excluir.
    void editando(bool excluir) const;

    // F1, F2, F5, F6 and F8 click their buttons while enabled; true when handled.
    bool teclaDeFuncao(QKeyEvent* e) const;
};

// Creates the buttons on `pai`, added to `layout`, objectNames btnNovo,
// btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnSair. `comTeclas` adds
// "[F1]", "[F2]", "[F5]", "[F6]" and "[F8]" to the captions.
BotoesCadastro criarBotoesCadastro(QWidget* pai, QBoxLayout* layout, bool comTeclas);

// The frame of a record screen: the buttons in a row over the tabs
// (PageControl1, which takes the rest of `painel`).
struct MolduraCadastro {
    BotoesCadastro botoes;
    QTabWidget* abas = nullptr;
};
MolduraCadastro criarMolduraCadastro(QWidget* painel, bool comTeclas);

} // namespace telvara
