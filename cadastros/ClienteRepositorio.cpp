#include "cadastros/ClienteRepositorio.h"

#include "core/Auxiliares.h"

#include <algorithm>

namespace telvara {

QString textoTipoContrato(TipoContratoFiltro tipo)
{
    switch (tipo) {
    case TipoContratoFiltro::Contrato: return QStringLiteral("CONTRATO");
    case TipoContratoFiltro::Particular: return QStringLiteral("PARTICULAR");
    case TipoContratoFiltro::Todos: break;
    }
    return QStringLiteral("TODOS");
}

TipoContratoFiltro tipoContratoDoTexto(const QString& texto)
{
    if (texto == QLatin1String("CONTRATO"))
        return TipoContratoFiltro::Contrato;
    if (texto == QLatin1String("PARTICULAR"))
        return TipoContratoFiltro::Particular;
    return TipoContratoFiltro::Todos;
}

Consulta ClienteRepositorio::consultaClientes(const QString& texto, TipoContratoFiltro tipo)
{
    QString sql = QStringLiteral("SELECT * FROM cadcliente WHERE 1 = 1");
    const QString busca = texto.trimmed();
    if (!busca.isEmpty())
        sql += QStringLiteral(
            " AND (cnpj LIKE ? OR cliente LIKE ? OR cidade LIKE ? OR tel1 LIKE ? OR tel2 LIKE ?"
            " OR tel3 LIKE ? OR fantasia LIKE ? OR bairro LIKE ?)");
    if (tipo != TipoContratoFiltro::Todos)
        sql += QStringLiteral(" AND tipocontrado = ?");
    sql += QStringLiteral(" ORDER BY cliente, codcli");

    Consulta q(sql);
    if (!busca.isEmpty()) {
        const QString padrao = QLatin1Char('%') + escaparLike(busca) + QLatin1Char('%');
        for (int i = 0; i < 8; ++i)
            q.bind(padrao);
    }
    if (tipo != TipoContratoFiltro::Todos)
        q.bind(tipo == TipoContratoFiltro::Contrato ? QStringLiteral("C") : QStringLiteral("P"));
    q.exigir();
    return q;
}

Consulta ClienteRepositorio::consultaCliente(int codcli)
{
    Consulta q(QStringLiteral("SELECT * FROM cadcliente WHERE codcli = ?"));
    q.bind(codcli).exigir();
    return q;
}

std::optional<Municipio> ClienteRepositorio::municipioPorCodigo(const QString& codigo)
{
    bool ok = false;
    const qint64 id = codigo.trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    Consulta q(QStringLiteral(
        "SELECT id, iduf, nome, codpais, uf, pais, cepmu FROM u_nfe_municipios WHERE id = ?"));
    q.bind(id).exigir();
    if (!q.proximo())
        return std::nullopt;
    Municipio m;
    m.id = q.valor(QStringLiteral("id")).toInt();
    m.iduf = q.valor(QStringLiteral("iduf")).toInt();
    m.nome = q.valor(QStringLiteral("nome")).toString();
    m.codpais = q.valor(QStringLiteral("codpais")).toString();
    m.uf = q.valor(QStringLiteral("uf")).toString();
    m.pais = q.valor(QStringLiteral("pais")).toString();
    m.cepmu = q.valor(QStringLiteral("cepmu")).toString();
    return m;
}

Consulta ClienteRepositorio::procurarMunicipios(const QString& texto)
{
    const QString busca = texto.trimmed();
    Consulta q(QStringLiteral(
        "SELECT id, iduf, nome, uf, codpais, pais, cepmu FROM u_nfe_municipios"
        " WHERE nome LIKE ? ORDER BY nome, id"));
    // Nothing typed: an empty list.
    q.bind(busca.isEmpty() ? QVariant() : QVariant(QLatin1Char('%') + escaparLike(busca) + QLatin1Char('%')));
    q.exigir();
    return q;
}

QString ClienteRepositorio::cidadeDoMunicipio(const QString& nome)
{
    return RemoverAcentos(nome.trimmed()).toUpper();
}

bool ClienteRepositorio::cnpjDuplicado(const QString& cnpj, std::optional<int> codigoProprio)
{
    const QString texto = cnpj.trimmed();
    if (!std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM cadcliente WHERE cnpj = ?");
    QVariantList valores{texto};
    if (codigoProprio) {
        sql += QStringLiteral(" AND codcli <> ?");
        valores << *codigoProprio;
    }
    return valorUnico(sql, valores).toInt() > 0;
}

int ClienteRepositorio::proximoCodigo()
{
    return valorUnico(QStringLiteral("SELECT COALESCE(MAX(codcli), 0) + 1 FROM cadcliente WHERE codcli < ?"),
                      {kCodigoReservado})
        .toInt();
}

int ClienteRepositorio::inserirComNumeracao(const std::function<void(int codigo)>& inserir)
{
    constexpr int kTentativas = 100;
    int codigo = proximoCodigo();
    for (int tentativa = 0;; ++tentativa) {
        try {
            inserir(codigo);
            return codigo;
        } catch (const ErroBanco& e) {
            if (!e.chaveDuplicada() || tentativa + 1 >= kTentativas)
                throw;
            // Taken meanwhile, or a reserved code: the next one up, or the
            // new highest when another workstation went further.
            codigo = std::max(codigo + 1, proximoCodigo());
        }
    }
}

} // namespace telvara
