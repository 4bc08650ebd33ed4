#pragma once
// The shape the searches of the payable entry share: a text box over a list,
// Down from the text to the list, a double click or Enter picks the current
// row's code and closes, "Sair [ESC]" closes without a pick. A search builds
// its own controls between the text box and the list and reads its list in
// pesquisar().
#include "screens/base/TfrmModelo.h"

#include <QList>
#include <QVariant>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace telvara {
class Grade;
class ModeloGrade;
struct ColunaGrade;
} // namespace telvara

namespace telvara::pagar {

class TelaPesquisa : public TfrmModelo {
    Q_OBJECT
public:
    // The code picked (0: none).
    int escolhido() const { return escolhido_; }
    // Another field of the row picked (invalid when none was picked).
    QVariant valorEscolhido(const QString& campo) const;
    virtual void pesquisar() = 0;
    void escolher(int linha);

    QLineEdit* edtPesquisa = nullptr;
    Grade* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    // `campoCodigo`: the field of the list a pick hands back.
    TelaPesquisa(QWidget* dono, const QString& campoCodigo);
    // Builds the text box (with its caption) and the layout the search fills.
    QVBoxLayout* montar(const QString& titulo, const QString& rotuloTexto, QLayout* aoLado = nullptr);
    // Adds the list (model named `nomeModelo`) and "Sair [ESC]", and wires them.
    ModeloGrade* montarLista(QVBoxLayout* v, const QString& nomeModelo, const QList<ColunaGrade>& colunas);
    // Loads an executed statement into the list and stands on its first row.
    void carregar(Consulta& q);
    bool FormKeyDown(QKeyEvent* e) override;

private:
    QString campoCodigo_;
    ModeloGrade* modelo_ = nullptr;
    int escolhido_ = 0;
    int linhaEscolhida_ = -1;
};

} // namespace telvara::pagar
