#include "calls/SeloRepositorio.h"

#include "core/BancoDados.h"

namespace telvara::chamados {

namespace {

QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// Offsets 0..99999: five digits crossed. The statement is the same whatever
// the range; the range only bounds it through parameters.
const char* const kNumeros =
    "(SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d AS v FROM "
    "(SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
    "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a "
    "CROSS JOIN (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
    "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b "
    "CROSS JOIN (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
    "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c "
    "CROSS JOIN (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
    "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) e "
    "CROSS JOIN (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
    "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) f) n";


ResultadoFaixa erro(const Consulta& c) {
    ResultadoFaixa r;
    r.situacao = ResultadoFaixa::Erro;
    r.erro = c.erro();
    return r;
}

ResultadoFaixa contagem(qint64 linhas) {
    ResultadoFaixa r;
    r.linhas = linhas;
    r.situacao = linhas > 0 ? ResultadoFaixa::Feito : ResultadoFaixa::NadaAlterado;
    return r;
}

} // namespace

std::optional<qint64> lerNumeroSelo(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < 0) return std::nullopt;
    return v;
}

std::optional<FaixaSelos> lerFaixa(const QString& inicial, const QString& final_) {
    const auto i = lerNumeroSelo(inicial);
    const auto f = lerNumeroSelo(final_);
    if (!i || !f || *f < *i) return std::nullopt;
    return FaixaSelos{*i, *f};
}

QString textoQuantidadeFaixa(const QString& inicial, const QString& final_) {
    const QString rotulo = QStringLiteral("QUANTIDADE: ");
    const auto i = lerNumeroSelo(inicial);
    const auto f = lerNumeroSelo(final_);
    if (!i || !f) return rotulo;
    const qint64 q = *f - *i + 1;
    if (q < 0) return rotulo + QString::number(q);
    return rotulo + QStringLiteral("%1").arg(q, 2, 10, QLatin1Char('0'));
}

QString mensagemFaixa(AcaoFaixa acao, const ResultadoFaixa& r) {
    switch (r.situacao) {
    case ResultadoFaixa::SequenciaInvalida:
        return QStringLiteral("Sequência inválida");
    case ResultadoFaixa::Sobreposta:
        return QStringLiteral("Já existem lançamentos com essa sequência");
    case ResultadoFaixa::FaixaGrande:
        return QStringLiteral("A faixa pode ter no máximo %1 números").arg(QStringLiteral("100.000"));
    case ResultadoFaixa::Erro:
        return r.erro;
    case ResultadoFaixa::NadaAlterado:
        switch (acao) {
        case AcaoFaixa::Receber: return QStringLiteral("Nenhum registro foi criado");
        case AcaoFaixa::Distribuir: return QStringLiteral("Nenhum registro foi transferido");
        case AcaoFaixa::Excluir: return QStringLiteral("Nenhum registro foi excluído");
        }
        break;
    case ResultadoFaixa::Feito:
        switch (acao) {
        case AcaoFaixa::Receber:
            return QStringLiteral("Criação feita com sucesso: %1 registro(s) criado(s)").arg(r.linhas);
        case AcaoFaixa::Distribuir:
            return QStringLiteral("Transferência feita com sucesso: %1 registro(s) transferido(s)").arg(r.linhas);
        case AcaoFaixa::Excluir:
            return QStringLiteral("Faixa excluída com sucesso: %1 registro(s) excluído(s)").arg(r.linhas);
        }
        break;
    }
    return {};
}

ResultadoFaixa SeloRepositorio::receber(const QString& tipo, const FaixaSelos& faixa, const QDate& recebimento,
                                        int codfunc, const QDate& entrega) {
    ResultadoFaixa r;
    if (faixa.final_ < faixa.inicial || faixa.inicial < 0) {
        r.situacao = ResultadoFaixa::SequenciaInvalida;
        return r;
    }
    if (faixa.quantidade() > LIMITE_FAIXA_SELOS) {
        r.situacao = ResultadoFaixa::FaixaGrande;
        return r;
    }
    Consulta c(sqlReceber());
    for (const QVariant& v : parametrosReceber(tipo, faixa, recebimento, codfunc, entrega)) c.bind(v);
    if (!c.executar()) {
        if (const ErroBanco e = c.falha(); e.chaveDuplicada() || e.bloqueio()) {
            r.situacao = ResultadoFaixa::Sobreposta;
            return r;
        }
        return erro(c);
    }
    if (c.linhasAfetadas() <= 0) {
        r.situacao = ResultadoFaixa::Sobreposta;
        return r;
    }
    return contagem(c.linhasAfetadas());
}

QString SeloRepositorio::sqlReceber() {
    // One statement: it inserts the whole range only when no number of it
    // exists for the type. The unique key on (tipo, descricao) stops a
    // second user who passes the same check at the same moment.
    return QStringLiteral("INSERT INTO cadselo (tipo, descricao, dtrecebimento, codfunc, dtentrega, status, "
                          "chamado, codcli, codid) "
                          "SELECT ?, ? + n.v, ?, ?, ?, 'DISPONIVEL', 0, 0, 0 FROM ") +
           QLatin1String(kNumeros) +
           QStringLiteral(" WHERE n.v < ? AND NOT EXISTS (SELECT 1 FROM cadselo s "
                          "WHERE s.tipo = ? AND s.descricao BETWEEN ? AND ?) ORDER BY n.v");
}

QVariantList SeloRepositorio::parametrosReceber(const QString& tipo, const FaixaSelos& faixa,
                                                const QDate& recebimento, int codfunc, const QDate& entrega) {
    return {tipo, faixa.inicial, dataOuNulo(recebimento), codfunc,
            codfunc != 0 ? dataOuNulo(entrega) : dataOuNulo(QDate()), faixa.quantidade(), tipo, faixa.inicial,
            faixa.final_};
}

ResultadoFaixa SeloRepositorio::distribuir(const QString& tipo, const FaixaSelos& faixa, int codfunc,
                                           const QDate& entrega) {
    if (faixa.final_ < faixa.inicial) return ResultadoFaixa{ResultadoFaixa::SequenciaInvalida};
    Consulta c(QStringLiteral(
        "UPDATE cadselo SET codfunc = ?, dtentrega = ? "
        "WHERE tipo = ? AND descricao BETWEEN ? AND ? AND status = 'DISPONIVEL'"));
    c.bind(codfunc).bind(dataOuNulo(entrega)).bind(tipo).bind(faixa.inicial).bind(faixa.final_);
    if (!c.executar()) return erro(c);
    return contagem(c.linhasAfetadas());
}

ResultadoFaixa SeloRepositorio::excluirFaixa(const QString& tipo, const FaixaSelos& faixa) {
    if (faixa.final_ < faixa.inicial) return ResultadoFaixa{ResultadoFaixa::SequenciaInvalida};
    Consulta c(QStringLiteral(
        "DELETE FROM cadselo WHERE tipo = ? AND descricao BETWEEN ? AND ? AND status = 'DISPONIVEL' "
        "AND COALESCE(chamado, 0) = 0 AND COALESCE(codid, 0) = 0"));
    c.bind(tipo).bind(faixa.inicial).bind(faixa.final_);
    if (!c.executar()) return erro(c);
    return contagem(c.linhasAfetadas());
}

bool SeloRepositorio::excluir(qint64 codselo) {
    Consulta c(QStringLiteral(
        "DELETE FROM cadselo WHERE codselo = ? AND COALESCE(chamado, 0) < 1 AND COALESCE(codid, 0) = 0"));
    c.bind(codselo).exigir();
    return c.linhasAfetadas() == 1;
}

bool SeloRepositorio::liberar(qint64 codselo) {
    Consulta c(QStringLiteral(
        "UPDATE cadselo SET datauso = NULL, chamado = NULL, status = 'DISPONIVEL', codcli = 0, codid = 0 "
        "WHERE codselo = ?"));
    c.bind(codselo).exigir();
    return c.linhasAfetadas() == 1;
}

QString SeloRepositorio::sqlDisponiveis() {
    return QStringLiteral(
        "SELECT codselo, descricao, tipo FROM cadselo "
        "WHERE COALESCE(codfunc, 0) = ? AND COALESCE(codid, 0) = 0 "
        "AND CAST(descricao AS CHAR) LIKE ? ORDER BY tipo, descricao");
}

QVariantList SeloRepositorio::parametrosDisponiveis(int codTecnico, const QString& filtro) {
    return {codTecnico, QStringLiteral("%") + escaparLike(filtro.trimmed()) + QStringLiteral("%")};
}

QString SeloRepositorio::sqlUtilizados() {
    return QStringLiteral(
        "SELECT codselo, descricao, tipo, datauso FROM cadselo WHERE codid = ? ORDER BY tipo, descricao");
}

bool SeloRepositorio::usar(qint64 codselo, int codTecnico, qint64 chamado, int codcli, qint64 codID,
                           const QDate& datauso) {
    Consulta c(QStringLiteral(
        "UPDATE cadselo SET chamado = ?, datauso = ?, codcli = ?, status = 'UTILIZADO', codid = ? "
        "WHERE codselo = ? AND COALESCE(codid, 0) = 0 AND COALESCE(codfunc, 0) = ?"));
    c.bind(chamado).bind(dataOuNulo(datauso)).bind(codcli).bind(codID).bind(codselo).bind(codTecnico);
    c.exigir();
    return c.linhasAfetadas() == 1;
}

bool SeloRepositorio::devolver(qint64 codselo, qint64 codID) {
    Consulta c(QStringLiteral(
        "UPDATE cadselo SET chamado = 0, datauso = NULL, codcli = 0, status = 'DISPONIVEL', codid = 0 "
        "WHERE codselo = ? AND codid = ?"));
    c.bind(codselo).bind(codID).exigir();
    return c.linhasAfetadas() == 1;
}

QString SeloRepositorio::sqlLista(const FiltroSelos&) {
    return QStringLiteral(
        "SELECT s.codselo, s.descricao, s.dtrecebimento, s.dtentrega, s.status, s.chamado, s.tipo, "
        "s.datauso, f.nome, s.codfunc, s.codid "
        "FROM cadselo s LEFT JOIN cadfunc f ON f.codfunc = s.codfunc "
        "WHERE (CAST(s.descricao AS CHAR) LIKE ? OR f.nome LIKE ?) "
        "AND (? = 0 OR s.codfunc = ?) AND (? = '' OR s.status = ?) AND (? = '' OR s.tipo = ?) "
        "ORDER BY s.descricao");
}

QVariantList SeloRepositorio::parametrosLista(const FiltroSelos& f) {
    const QString padrao = QStringLiteral("%") + escaparLike(f.texto.trimmed()) + QStringLiteral("%");
    const QString status = f.status.isNull() ? QStringLiteral("") : f.status;
    const QString tipo = f.tipo.isNull() ? QStringLiteral("") : f.tipo;
    return {padrao, padrao, f.codfunc, f.codfunc, status, status, tipo, tipo};
}

QStringList SeloRepositorio::status() {
    QStringList r{QStringLiteral("<< TODOS >>")};
    Consulta c(QStringLiteral(
        "SELECT DISTINCT status FROM cadselo WHERE status IS NOT NULL AND status <> '' ORDER BY status"));
    c.exigir();
    while (c.proximo()) r << c.valor(0).toString();
    return r;
}

} // namespace telvara::chamados
