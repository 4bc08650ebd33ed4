#include "treasury/ControleChequesRepositorio.h"

#include "financeiro/ExecucaoSql.h"
#include "financeiro/Historicos.h"

#include <QStringList>
#include <QVariantList>

namespace telvara::tesouraria {

namespace {

// The column the search compares, per field.
QString colunaBusca(CampoBuscaCheque c) {
    switch (c) {
    case CampoBuscaCheque::Correntista: return QStringLiteral("cr.correntista");
    case CampoBuscaCheque::Cliente: return QStringLiteral("c.cliente");
    case CampoBuscaCheque::Cpf: return QStringLiteral("c.cpf");
    case CampoBuscaCheque::Cnpj: return QStringLiteral("c.cnpj");
    case CampoBuscaCheque::NumCheque: return QStringLiteral("r.NumCheque");
    case CampoBuscaCheque::Pedido: return QStringLiteral("r.numped");
    case CampoBuscaCheque::Historico: return QStringLiteral("r.historico");
    }
    return QStringLiteral("c.cliente");
}

QString colunaData(DataCheque d) {
    switch (d) {
    case DataCheque::Faturamento: return QStringLiteral("r.dtfaturamento");
    case DataCheque::Vencimento: return QStringLiteral("r.dtvencimento");
    case DataCheque::Quitacao: return QStringLiteral("r.dtquitacao");
    case DataCheque::Todas: break;
    }
    return {};
}

} // namespace

QString ControleChequesRepositorio::rotuloBusca(CampoBuscaCheque campo) {
    switch (campo) {
    case CampoBuscaCheque::Correntista: return QStringLiteral("Digite o nome do Correntista");
    case CampoBuscaCheque::Cliente: return QStringLiteral("Digite o nome do Cliente:");
    case CampoBuscaCheque::Cpf: return QStringLiteral("Digite o CPF do Cliente:");
    case CampoBuscaCheque::Cnpj: return QStringLiteral("Digite o CNPJ do Cliente:");
    case CampoBuscaCheque::NumCheque: return QStringLiteral("Digite o número do Cheque:");
    case CampoBuscaCheque::Pedido: return QStringLiteral("Digite o número do Pedido:");
    case CampoBuscaCheque::Historico: return QStringLiteral("Digite o Histórico:");
    }
    return {};
}

Consulta ControleChequesRepositorio::lista(const FiltroCheques& f) {
    QVariantList v;
    // The state's label, from the same table the rest of the program uses.
    // Written into the statement: they are this program's own constants, and
    // a result column made of bound texts comes back from the prepared
    // statement too narrow for its longest label.
    auto literal = [](const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    QString rotulo = QStringLiteral("CASE UPPER(TRIM(r.StatusCH))");
    for (EstadoCheque e : estadosCheque::todos())
        rotulo += QStringLiteral(" WHEN ") + literal(estadosCheque::codigo(e)) + QStringLiteral(" THEN ") +
                  literal(estadosCheque::rotulo(e));
    rotulo += QStringLiteral(" ELSE ") + literal(estadosCheque::rotulo(EstadoCheque::Nenhum)) + QStringLiteral(" END");

    QString sql = QStringLiteral(
                      "SELECT r.codrec, r.PedidosCR AS pedidosCR, r.CodChamado, r.dtvencimento, r.QtDevolucao,"
                      " r.dtRecebimento, r.numped, r.parcela, r.vlliq, r.NumCheque AS numcheque,"
                      " r.NumBanco AS numbanco, r.dtfaturamento, r.dtquitacao, r.historico, r.CodDeposito,"
                      " r.CodCustodia, r.StatusCH, r.codcor, ") +
                  rotulo +
                  QStringLiteral(" AS situacao, c.cliente, c.codcli, c.cpf, c.cnpj"
                                 " FROM contasreceber r JOIN cadcliente c ON c.codcli = r.codcli");
    QStringList onde;
    onde << QStringLiteral("r.moedaorig IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH')");
    // Searching by holder leaves out the cheques without one.
    if (f.campo == CampoBuscaCheque::Correntista)
        sql += QStringLiteral(" JOIN cadcorrentista cr ON cr.codcor = r.codcor");
    onde << colunaBusca(f.campo) + QStringLiteral(" LIKE ?");
    v << QStringLiteral("%") + escaparLike(f.texto) + QStringLiteral("%");
    if (f.situacao) {
        onde << QStringLiteral("r.StatusCH = ?");
        v << estadosCheque::codigo(*f.situacao);
    }
    const QString data = colunaData(f.data);
    if (!data.isEmpty()) {
        onde << data + QStringLiteral(" BETWEEN ? AND ?");
        v << f.de << f.ate;
    }
    if (f.quitacao == QuitacaoCheque::Quitados) onde << QStringLiteral("r.dtquitacao IS NOT NULL");
    if (f.quitacao == QuitacaoCheque::NaoQuitados) onde << QStringLiteral("r.dtquitacao IS NULL");
    const bool situacaoDevolvida =
        f.situacao && (*f.situacao == EstadoCheque::CD1 || *f.situacao == EstadoCheque::CD2);
    // Leaving out the returned cheques keeps those without a state.
    if (f.semDevolvidos && !situacaoDevolvida)
        onde << QStringLiteral("(r.StatusCH IS NULL OR r.StatusCH NOT IN ('CD1', 'CD2'))");
    sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY r.dtvencimento, c.cliente, r.codrec");
    Consulta q(sql);
    for (const QVariant& x : v) q.bind(x);
    return q;
}

Consulta ControleChequesRepositorio::historico(qint64 codrec) {
    Consulta q(QStringLiteral("SELECT codextr, historico, data, hora, valor, codusuario, usuario FROM extratocheque"
                              " WHERE codrec = ? ORDER BY codextr"));
    q.bind(codrec);
    return q;
}

std::optional<QString> ControleChequesRepositorio::nomeCorrentista(int codcor) {
    if (codcor <= 0) return std::nullopt;
    const QVariant v = valorUnico(QStringLiteral("SELECT correntista FROM cadcorrentista WHERE codcor = ?"), {codcor});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

ResultadoNumero ControleChequesRepositorio::alterarNumero(qint64 codrec, const QString& numero, const Operador& op) {
    if (numero.size() < 3) return {false, QStringLiteral("NÚMERO INCORRETO")};
    QSqlDatabase db = BancoDados::conexao();
    return financeiro::emTransacao(db, [&]() -> ResultadoNumero {
        QSqlQuery q = financeiro::executar(
            db,
            QStringLiteral("SELECT vlliq FROM contasreceber WHERE codrec = ? AND"
                           " moedaorig IN (SELECT codmoeda FROM cadmoeda WHERE tipo = 'CH') FOR UPDATE"),
            {codrec});
        if (!q.next()) return {false, QStringLiteral("Lançamento não encontrado ou não é um cheque.")};
        const Dinheiro valor = Dinheiro::deBanco(q.value(0));
        financeiro::executar(db, QStringLiteral("UPDATE contasreceber SET NumCheque = ? WHERE codrec = ?"),
                             {numero, codrec});
        Historicos(db).extratoCheque(codrec, valor, textosCheque::numeroAlterado(), op);
        return {true, {}};
    });
}

} // namespace telvara::tesouraria
