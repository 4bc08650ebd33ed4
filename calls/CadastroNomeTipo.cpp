/*
 * Runs a register screen that switches between browsing a list and editing one record. While
 * browsing, a move in the list reaches linhaAtualMudou, which opens that row in registro; during
 * an insertion or edit the fields are enabled, the list is disabled and linhaAtualMudou does
 * nothing. Saving, cancelling and deleting return through voltarANavegar. Table, key and captions
 * come from def_, so the same code serves more than one register.
 */
#include "calls/CadastroNomeTipo.h"

#include "core/Protegido.h"

#include "core/Mensagens.h"
#include "screens/base/Grade.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace telvara::chamados {

CadastroNomeTipo::CadastroNomeTipo(const Definicao& definicao, QWidget* dono)
    : TfrmModelo(dono), def_(definicao)
{
    setWindowTitle(def_.titulo);
    resize(560, 420);

    auto* raiz = new QVBoxLayout(Panel2);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    botoes = criarBotoesCadastro(Panel2, barra, false);

    auto* campos = new QFormLayout;
    edtDescricao = new QLineEdit(Panel2);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(kTamanhoNomeFabricanteModelo);
    cbTipo = new QComboBox(Panel2);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    campos->addRow(QStringLiteral("DESCRIÇÃO"), edtDescricao);
    campos->addRow(QStringLiteral("TIPO"), cbTipo);
    raiz->addLayout(campos);

    lblTituloLista = new QLabel(def_.tituloLista, Panel2);
    lblTituloLista->setObjectName(QStringLiteral("lblTituloLista"));
    raiz->addWidget(lblTituloLista);
    modelo = new ModeloGrade(this);
    modelo->definirColunas({{def_.tabela.chave, QStringLiteral("CÓDIGO")},
                            {def_.tabela.nome, def_.tituloNome, larguraColuna(QStringLiteral("BICO AUTOMÁTICO 3/4 ELAFLEX"))},
                            {QStringLiteral("tipo"), QStringLiteral("TIPO")}});
    DBGrid1 = new Grade(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modelo);
    raiz->addWidget(DBGrid1, 1);

    registro.definirTabela(def_.tabela.tabela, def_.tabela.chave);
    registro.ligar(edtDescricao, def_.tabela.nome, Registro::Caixa::Maiusculas);
    registro.ligar(cbTipo, QStringLiteral("tipo"), tiposEquipamento(), tiposEquipamento());

    connect(botoes.btnNovo, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnNovoClick));
    connect(botoes.btnAlterar, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnAlterarClick));
    connect(botoes.btnSalvar, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnSalvarClick));
    connect(botoes.btnCancelar, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnCancelarClick));
    connect(botoes.btnExcluir, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnExcluirClick));
    connect(botoes.btnSair, &QPushButton::clicked, this, protegido(this, &CadastroNomeTipo::btnSairClick));
    // A double click (and, where offered, Enter) on the list offers "Editar" for its row.
    // The record shows the list's current row.
    connect(DBGrid1, &Grade::linhaAtualMudou, this, protegido(this, &CadastroNomeTipo::linhaAtualMudou));
    // This only enables the edit button; the edit itself starts with its click. Nothing happens
    // while an edit is running or when no record is open.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, protegido([this] {
        if (!registro.editando() && !registro.vazio())
            botoes.btnAlterar->setEnabled(true);
    }));
    connect(DBGrid1, &Grade::escolhido, this, protegido([this] {
        if (def_.enterEscolhe && !registro.editando() && !registro.vazio())
            botoes.btnAlterar->setEnabled(true);
    }));

    // The first load comes after the fields are bound and the signals connected, because selecting
    // a row is what opens its record.
    lerLista();
    voltarANavegar();
}

// Reloads the list and selects the row whose key is posicionarEm. With keys 4, 9 and 12, a 9
// selects row 1; no key, or one that is not in the list, selects row 0.
void CadastroNomeTipo::lerLista(const QVariant& posicionarEm)
{
    Consulta q = FabricanteModeloRepositorio::consultaTodos(def_.tabela);
    modelo->carregar(q);
    int linha = 0;
    if (posicionarEm.isValid())
        for (int i = 0; i < modelo->linhas(); ++i)
            if (modelo->valor(i, def_.tabela.chave) == posicionarEm) {
                linha = i;
                break;
            }
    if (modelo->linhas() > 0)
        DBGrid1->selecionarLinha(linha); // the record follows
    else
        linhaAtualMudou();
}

// Returns early during an edit, since opening another row would replace the record being typed.
void CadastroNomeTipo::linhaAtualMudou()
{
    if (registro.editando())
        return;
    const int linha = DBGrid1->linhaAtual();
    if (linha < 0) {
        registro.fechar();
        return;
    }
    registro.abrirPorChave(modelo->valor(linha, def_.tabela.chave));
}

// The list is enabled exactly when the fields are not, so the current row cannot be moved by hand
// away from the record in edit.
void CadastroNomeTipo::liberarCampos(bool liberar)
{
    edtDescricao->setEnabled(liberar);
    cbTipo->setEnabled(liberar);
    DBGrid1->setEnabled(!liberar);
}

void CadastroNomeTipo::voltarANavegar()
{
    liberarCampos(false);
    botoes.navegando(false);
}

void CadastroNomeTipo::btnNovoClick()
{
    registro.inserir({{QStringLiteral("tipo"), QStringLiteral("BOMBA")}});
    liberarCampos(true);
    botoes.inserindo();
    edtDescricao->setFocus();
}

void CadastroNomeTipo::btnAlterarClick()
{
    // When the record cannot enter edit, fields and buttons stay as they were.
    if (!registro.editar())
        return;
    liberarCampos(true);
    botoes.editando(true);
    edtDescricao->setFocus();
}

void CadastroNomeTipo::btnSalvarClick()
{
    if (!registro.salvar()) {
        avisarFalha(registro);
        return; // the row stays in edit
    }
    // The list is read again because a new or renamed row may belong elsewhere in it; the saved
    // key finds the row wherever it landed. The edit has to be over by now, or linhaAtualMudou
    // would ignore the selection.
    lerLista(registro.valor(def_.tabela.chave));
    voltarANavegar();
}

void CadastroNomeTipo::btnCancelarClick()
{
    // The edit is dropped first, as linhaAtualMudou does nothing while one runs. Opening the
    // current row again also replaces the blank record of a cancelled insertion.
    registro.cancelar();
    linhaAtualMudou();
    voltarANavegar();
}

void CadastroNomeTipo::btnExcluirClick()
{
    // A row can be deleted only while it is being edited, not while browsing or inserting.
    if (registro.estado() != Registro::Estado::Editando)
        return;
    const QVariant chave = registro.valorOriginal(def_.tabela.chave);
    // Table and column names cannot be bound as parameters, so they are put into the text from
    // def_; the key value is bound.
    Consulta q(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(def_.tabela.tabela, def_.tabela.chave));
    q.bind(chave);
    if (!q.executar()) {
        avisarErro(q);
        return;
    }
    // The edit is given up only after the deletion went through; on a failure above it stays open.
    // It must end before lerLista, so that the record can follow the new selection.
    registro.cancelar();
    lerLista();
    voltarANavegar();
}

void CadastroNomeTipo::btnSairClick() { close(); }

} // namespace telvara::chamados
