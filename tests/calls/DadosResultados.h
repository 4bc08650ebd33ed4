#pragma once
// Rows for the dashboard tests: customers with city and state, employees and
// calls in any state of their life.
#include <QDate>
#include <QString>
#include <QVariant>

namespace telvara::teste {

void inserirClienteResultado(int codcli, const QString& cliente, const QString& cidade = QStringLiteral("SANTOS"),
                             const QString& uf = QStringLiteral("SP"), const QString& cnpj = {},
                             const QString& fantasia = {});

struct ChamadoTeste {
    qint64 codchamado = 0;
    int codcli = 1;
    QString status = QStringLiteral("PENDENTE");
    QDate dtchamado = QDate(2026, 3, 10);
    QVariant DtEncerrado;                 // null: open
    QVariant Histfechamento;              // null, "" or a text
    QVariant numped = 0;                  // 0, null or an order
    QVariant TipoFechamento;
    QString categoria = QStringLiteral("CHAMADO TÉCNICO");
    int codtecnico = 0;
    int CodContratante = 0;
    QVariant dtprevisao;
    int prioridade = 2;
    QString complemento;
    QString numos;
    QVariant dtatendimento;
};
void inserirChamadoResultado(const ChamadoTeste& c);

} // namespace telvara::teste
