#pragma once
// The frame of the service invoice's small searches (customers, services,
// saved invoices): the prompt, the field Edit1 that lists again at every
// change ("begins with", bound), Down from the field to the list, the list
// DBGrid1, and "Sair [ESC]". A double click or Enter on a row closes the
// search with the row's key (text: an invoice's key is its fourteen digits).
#include "screens/base/TfrmModelo.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
struct ColunaGrade;
}

namespace telvara::receber {

class TfrmBuscaNota : public TfrmModelo {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;
    ModeloGrade* qryLista = nullptr;
    Grade* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

    // The key of the row picked; empty while none is.
    const std::optional<QString>& escolha() const { return escolha_; }

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);

protected:
    // The statement for the text typed (its values appended).
    using Comando = std::function<QString(const QString& texto, QVariantList* valores)>;
    TfrmBuscaNota(QWidget* dono, const QString& nome, const QString& titulo, const QString& prompt,
                  const QList<ColunaGrade>& colunas, const QString& campoChave, Comando comando);

private:
    QString campoChave_;
    Comando comando_;
    std::optional<QString> escolha_;
};

// Opens a search modally and gives the key picked, or nothing when it was
// closed without a pick.
template <class T, class Criar>
std::optional<QString> escolherNaBusca(QPointer<T>& referencia, Criar criar);

} // namespace telvara::receber

#include "screens/base/AbrirTela.h"

template <class T, class Criar>
std::optional<QString> telvara::receber::escolherNaBusca(QPointer<T>& referencia, Criar criar) {
    std::optional<QString> escolha;
    abrirDialogo(referencia, [&criar, &escolha] {
        T* t = criar();
        QObject::connect(t, &QDialog::accepted, t, [t, &escolha] { escolha = t->escolha(); });
        return t;
    });
    return escolha;
}
