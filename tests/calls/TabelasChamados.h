#pragma once
// Rows for the tests of the call screens (the test database holds the
// shared tables and the upgrade).
#include <QString>

namespace telvara::teste {

// Small helpers that write rows of the wider system for a test.
void inserirCliente(int codcli, const QString& cliente, const QString& tipocontrado = QStringLiteral("C"),
                    const QString& ativo = QStringLiteral("S"));
void inserirFuncionario(int codfunc, const QString& nome);
void inserirProduto(qint64 codprod, const QString& descricao);
int inserirEquipamentoCliente(int codcli, const QString& numserie, int numequipamento = 1);
qint64 inserirSelo(const QString& tipo, qint64 numero, int codfunc);

} // namespace telvara::teste
