#include "tests/support/Estacoes.h"

#include <QSqlError>
#include <stdexcept>

namespace telvara::teste {

Estacao::Estacao(const DadosConexao& d, const QString& nome) : nome_(nome) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome_);
    db.setHostName(d.servidor);
    db.setPort(d.porta);
    db.setUserName(d.usuario);
    db.setPassword(d.senha);
    db.setDatabaseName(d.banco);
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
}

Estacao::~Estacao() {
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

} // namespace telvara::teste
