#pragma once
// A launcher that records what the program asked to start and starts nothing.
#include "screens/base/Lancador.h"

#include <QFile>
#include <QList>
#include <QPair>

namespace telvara::teste {

class LancadorTeste : public Lancador {
public:
    LancadorTeste() : anterior_(definirLancador(this)) {}
    ~LancadorTeste() override { definirLancador(anterior_); }

    bool iniciar(const QString& programa, const QStringList& argumentos) override {
        QFile f(programa);
        conteudos.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        iniciados.append({programa, argumentos});
        return resultado;
    }

    bool resultado = true;
    QList<QPair<QString, QStringList>> iniciados;
    // The bytes of each started file as they were at the start.
    QList<QByteArray> conteudos;

private:
    Lancador* anterior_;
};

} // namespace telvara::teste
