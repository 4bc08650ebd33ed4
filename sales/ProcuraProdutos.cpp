/*
 * Builds and runs the product search: an optional lookup narrows the candidate codes, the LIKE on
 * the description then decides, and buscar binds whatever values montarBusca collected.
 */
#include "sales/ProcuraProdutos.h"

namespace telvara::vendas {

ConsultaProdutos::Busca ProcuraProdutos::montarBusca(const QString& texto) {
    const QString t = texto.trimmed();
    ConsultaProdutos::Busca b;
    QString origem = QStringLiteral("cadprod p");
    if (!t.isEmpty()) {
        b = ConsultaProdutos::codigosPorDescricao(t);
        // Without a lookup statement the origin stays cadprod and the LIKE alone filters it.
        if (!b.sql.isEmpty())
            origem = QStringLiteral("(") + b.sql + QStringLiteral(") ids JOIN cadprod p ON p.codprod = ids.codprod");
        // Inserted after the lookup's result is assigned to b, which would otherwise overwrite it;
        // the lookup's own values stay beside it.
        b.valores.insert(QStringLiteral(":texto"), QStringLiteral("%") + escaparLike(t) + QStringLiteral("%"));
    }
    b.sql = QStringLiteral("SELECT p.codprod, p.descricao, p.qtestoque AS QTESTOQUE, m.marca, p.punit FROM ") + origem +
            QStringLiteral(" LEFT JOIN cadmarcas m ON m.codmarca = p.CodMarca");
    if (!t.isEmpty()) b.sql += QStringLiteral(" WHERE p.descricao LIKE :texto");
    b.sql += QStringLiteral(" ORDER BY p.descricao, p.codprod");
    return b;
}

void ProcuraProdutos::buscar(Consulta& q, const QString& texto) {
    const ConsultaProdutos::Busca b = montarBusca(texto);
    q.definirSql(b.sql);
    for (auto it = b.valores.cbegin(); it != b.valores.cend(); ++it) q.bind(it.key(), it.value());
    q.exigir();
}

} // namespace telvara::vendas
