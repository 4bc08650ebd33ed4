#include "calls/EquipamentoRepositorio.h"

#include "cadastros/ClienteRepositorio.h"

namespace telvara::chamados {

const QStringList& tiposEquipamento()
{
    static const QStringList t = {QStringLiteral("BOMBA"), QStringLiteral("TANQUE"), QStringLiteral("FILTRO")};
    return t;
}

const QStringList& combustiveis()
{
    static const QStringList c = {
        QStringLiteral("ARLA 32"),          QStringLiteral("DIESEL"),
        QStringLiteral("DIESEL ADITIVADO"), QStringLiteral("DIESEL PREMIUM"),
        QStringLiteral("DIESEL S-10"),      QStringLiteral("ETANOL"),
        QStringLiteral("ETANOL ADITIVADO"), QStringLiteral("GASOLINA ADITIVADA"),
        QStringLiteral("GASOLINA COMUM"),   QStringLiteral("GASOLINA FORMULADA"),
        QStringLiteral("GASOLINA PREMIUM"), QStringLiteral("GNV"),
        QStringLiteral("<<NENHUM>>"),
    };
    return c;
}

Consulta EquipamentoRepositorio::consultaClientes(const QString& texto)
{
    return ClienteRepositorio::consultaClientes(texto, TipoContratoFiltro::Todos);
}

Consulta EquipamentoRepositorio::consultaEquipamentos(int codcli)
{
    Consulta q(QStringLiteral(
        "SELECT * FROM cadequipamentos WHERE codcli = ? ORDER BY numequipamento, tipo, codequipamento"));
    q.bind(codcli).exigir();
    return q;
}

std::optional<ClienteResumo> EquipamentoRepositorio::clienteResumo(int codcli)
{
    Consulta q(QStringLiteral("SELECT codcli, cliente, fantasia, cidade FROM cadcliente WHERE codcli = ?"));
    q.bind(codcli).exigir();
    if (!q.proximo())
        return std::nullopt;
    return ClienteResumo{q.valor(QStringLiteral("codcli")).toInt(), q.valor(QStringLiteral("cliente")).toString(),
                         q.valor(QStringLiteral("fantasia")).toString(), q.valor(QStringLiteral("cidade")).toString()};
}

namespace {
QStringList nomes(const QString& sql, const QVariantList& valores)
{
    Consulta q(sql);
    for (const QVariant& v : valores)
        q.bind(v);
    q.exigir();
    QStringList r;
    while (q.proximo())
        r << q.valor(0).toString();
    return r;
}
} // namespace

QStringList EquipamentoRepositorio::fabricantesDoTipo(const QString& tipo)
{
    return nomes(QStringLiteral("SELECT fabricante FROM cadfabricante WHERE tipo = ? ORDER BY fabricante"), {tipo});
}

QStringList EquipamentoRepositorio::modelosDoTipo(const QString& tipo)
{
    if (tipo.isEmpty())
        return nomes(QStringLiteral("SELECT modelo FROM cadmodelo ORDER BY modelo"), {});
    return nomes(QStringLiteral("SELECT modelo FROM cadmodelo WHERE tipo = ? ORDER BY modelo"), {tipo});
}

const FabricanteModeloRepositorio::Tabela& FabricanteModeloRepositorio::fabricantes()
{
    static const Tabela t{QStringLiteral("cadfabricante"), QStringLiteral("CodFabricante"),
                          QStringLiteral("fabricante")};
    return t;
}

const FabricanteModeloRepositorio::Tabela& FabricanteModeloRepositorio::modelos()
{
    static const Tabela t{QStringLiteral("cadmodelo"), QStringLiteral("CodModelo"), QStringLiteral("modelo")};
    return t;
}

Consulta FabricanteModeloRepositorio::consultaTodos(const Tabela& t)
{
    // Table and column names come from the two fixed descriptions above.
    Consulta q(QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3").arg(t.tabela, t.nome, t.chave));
    q.exigir();
    return q;
}

} // namespace telvara::chamados
