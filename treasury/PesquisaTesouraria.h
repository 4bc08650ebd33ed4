#pragma once
// The pickers of the treasury screens: a prompt over a search box over a
// list read again at every change of the box (empty until something is
// typed), "Sair [ESC]" and Esc closing without a choice, a double click or
// Enter on a row picking it. Each picker gives its statement and its pick.
#include "core/BancoDados.h"
#include "screens/base/Grade.h"
#include "screens/base/TfrmModelo.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace telvara::tesouraria {

class PesquisaTesouraria : public TfrmModelo {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;
    Grade* DBGrid1 = nullptr;
    QPushButton* btnSair = nullptr;

    bool FormKeyDown(QKeyEvent* e) override;

public slots:
    void Edit1Change();
    void DBGrid1DblClick(int linha);
    void btnSairClick();

protected:
    PesquisaTesouraria(QWidget* dono, const QString& nome, const QString& titulo, const QString& prompt,
                       const QString& nomeModelo, const QList<ColunaGrade>& colunas);
    // The list for the typed text.
    virtual Consulta lista(const QString& texto) = 0;
    // A row picked (a valid row of the list).
    virtual void escolher(int linha) = 0;

    ModeloGrade* modelo_ = nullptr;
};

} // namespace telvara::tesouraria
