#include "tests/calls/DadosResultados.h"

#include "core/BancoDados.h"

namespace telvara::teste {

void inserirClienteResultado(int codcli, const QString& cliente, const QString& cidade, const QString& uf,
                             const QString& cnpj, const QString& fantasia) {
    executarSql(QStringLiteral("INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cidade, uf) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {codcli, cliente, fantasia.isEmpty() ? cliente + QStringLiteral(" LTDA") : fantasia,
                 cnpj.isEmpty() ? QStringLiteral("00.000.000/0001-%1").arg(codcli, 2, 10, QLatin1Char('0')) : cnpj,
                 cidade, uf});
}

void inserirChamadoResultado(const ChamadoTeste& c) {
    auto nulo = [](const QVariant& v, QMetaType t) { return v.isValid() ? v : QVariant(t); };
    executarSql(QStringLiteral(
                    "INSERT INTO cadchamado (codchamado, codcli, status, dtchamado, DtEncerrado, Histfechamento, "
                    "numped, TipoFechamento, categoria, codtecnico, CodContratante, dtprevisao, prioridade, "
                    "complemento, numos, dtatendimento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {c.codchamado, c.codcli, c.status, c.dtchamado, nulo(c.DtEncerrado, QMetaType::fromType<QDate>()),
                 nulo(c.Histfechamento, QMetaType::fromType<QString>()),
                 nulo(c.numped, QMetaType::fromType<qlonglong>()),
                 nulo(c.TipoFechamento, QMetaType::fromType<QString>()), c.categoria, c.codtecnico, c.CodContratante,
                 nulo(c.dtprevisao, QMetaType::fromType<QDate>()), c.prioridade, c.complemento, c.numos,
                 nulo(c.dtatendimento, QMetaType::fromType<QDate>())});
}

} // namespace telvara::teste
