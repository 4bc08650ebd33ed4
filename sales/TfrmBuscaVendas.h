#pragma once
// The common frame of the searches of the sales screen (customers, products,
// orders): the search field Edit1 that lists again at every change, the list
// RzDBGrid1 over qryLista, "Sair [ESC]", Down from the field to the list, and
// the pick (a double click or Enter on a row) handed back to the caller as the
// row's key, never written into another screen.
#include "screens/base/AbrirTela.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::vendas {

class TfrmBuscaVendas : public TfrmModelo {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;
    Grade* RzDBGrid1 = nullptr;
    ModeloGrade* qryLista = nullptr;
    QPushButton* btnSair = nullptr;

    // The key of the row picked; empty while none is.
    std::optional<qint64> escolha() const { return escolha_; }
    // Called with the key picked, once the screen has closed.
    std::function<void(qint64 chave)> aoEscolher;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    // Lists again for the filters as they stand.
    virtual void Edit1Change() = 0;
    void RzDBGrid1DblClick(int linha);
    void btnSairClick();

protected:
    // `campoChave`: the list's field handed back by a pick.
    TfrmBuscaVendas(QWidget* dono, const QString& campoChave);
    // The plain layout: the prompt, Edit1, the list over qryLista (made
    // before) and "Sair [ESC]", one under the other.
    void montarBuscaSimples(const QString& prompt);
    // Ties the field, the list and "Sair [ESC]" to the handlers and lists
    // once; called at the end of the descendant's constructor.
    void ligarBusca();
    // The column that takes the list's spare width (the names).
    void esticarColuna(int coluna);
    // After a listing: the cursor on the first row.
    void irParaPrimeiraLinha();
    // Whether the row with this key may be picked; a refusal tells the user itself.
    virtual bool podeEscolher(qint64 chave);

private:
    QString campoChave_;
    std::optional<qint64> escolha_;
};

// Opens a search modally through its reference and returns the key picked,
// or nothing when it was closed without a pick.
template <class T, class Criar>
std::optional<qint64> abrirBusca(QPointer<T>& referencia, Criar criar) {
    std::optional<qint64> escolha;
    abrirDialogo(referencia, [&criar, &escolha] {
        T* t = criar();
        // Read as it closes: a caller's own aoEscolher stays free.
        QObject::connect(t, &QDialog::accepted, t, [t, &escolha] { escolha = t->escolha(); });
        return t;
    });
    return escolha;
}

} // namespace telvara::vendas
