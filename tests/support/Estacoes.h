#pragma once
// Further workstations on the test database: connections of their own,
// beside the program's, each closed and removed with the object.
#include "core/BancoDados.h"

#include <QSqlDatabase>
#include <QString>

namespace telvara::teste {

class Estacao {
public:
    Estacao(const DadosConexao& d, const QString& nome);
    ~Estacao();
    Estacao(const Estacao&) = delete;
    Estacao& operator=(const Estacao&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(nome_, false); }

private:
    QString nome_;
};

} // namespace telvara::teste
