#pragma once
// The municipality search ("PROCURA MUNICÍPIOS") of the customer register:
// the municipalities whose name holds the typed text; a double click or Enter
// picks one and closes the search.
#include "cadastros/ClienteRepositorio.h"
#include "screens/base/TfrmModelo.h"

#include <QPointer>
#include <optional>

class QLineEdit;
class QPushButton;

namespace telvara {

class Grade;
class ModeloGrade;

class TfrmProcMunicipios : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcMunicipios(QWidget* dono = nullptr);

    void pesquisar();
    void escolher(int linha);

    // The municipality picked, when one was.
    const std::optional<Municipio>& municipioEscolhido() const { return escolhido_; }

    QLineEdit* edtMunicipio = nullptr;
    Grade* DBGrid1 = nullptr;
    ModeloGrade* modelo = nullptr;
    QPushButton* btnSair = nullptr;

private:
    std::optional<Municipio> escolhido_;
};

extern QPointer<TfrmProcMunicipios> frmProcMunicipios;

} // namespace telvara
