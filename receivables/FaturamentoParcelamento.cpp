#include "receivables/FaturamentoParcelamento.h"

#include "core/Mensagens.h"
#include "core/Sessao.h"
#include "financeiro/ExecucaoSql.h"
#include "financeiro/FaturamentoPedidos.h"
#include "financeiro/ListaNumeros.h"
#include "receivables/TfrmParcelamento.h"
#include "receivables/TfrmRecebimentos.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace telvara::receber {

namespace {

constexpr int kLimiteChamado = 150; // contasreceber.CodChamado

// A refusal found inside the transaction: everything is rolled back.
struct Recusa {
    QString mensagem;
};

// One row of the plan as it is turned into a receivable.
struct LinhaPlano {
    qint64 numped = 0;
    QDate vencimento;
    Dinheiro valor;
    QVariant taxa;
    int codmoeda = 0;
    QVariant documento, autorizacao, numCheque, numBanco, nossoNumero;
    int codbanco = 0;
    int codcor = 0;
};

QString marcas(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QLatin1Char(','));
}

QVariantList numerosComoValores(const QList<qint64>& numeros) {
    QVariantList v;
    for (qint64 n : numeros) v << n;
    return v;
}

// The plan's rows, in the order the plan shows them, locked until the end.
std::vector<LinhaPlano> lerPlano(const QSqlDatabase& db, const PedidoParcelamento& p, const ListaNumeros& pedidos) {
    QString onde;
    QVariantList v;
    if (p.faturado) {
        onde = QStringLiteral("codrec = ?");
        v << p.codrec;
    } else {
        onde = pedidos.emRestricao(QStringLiteral("numped"));
        v = pedidos.valores();
    }
    QSqlQuery q = financeiro::executar(
        db,
        QStringLiteral("SELECT numped, dtvencimento, valor, txadministrativa, codmoeda, documento, autorizacao,"
                       " NumCheque, NumBanco, NossoNumero, codbanco, codcor FROM cadformapag WHERE ") +
            onde + QStringLiteral(" ORDER BY dtvencimento, parcela, codforma FOR UPDATE"),
        v);
    std::vector<LinhaPlano> r;
    while (q.next()) {
        LinhaPlano l;
        l.numped = q.value(0).toLongLong();
        l.vencimento = q.value(1).toDate();
        l.valor = Dinheiro::deBanco(q.value(2));
        l.taxa = q.value(3).isNull() ? QVariant(0) : q.value(3);
        l.codmoeda = q.value(4).toInt();
        l.documento = q.value(5);
        l.autorizacao = q.value(6);
        l.numCheque = q.value(7);
        l.numBanco = q.value(8);
        l.nossoNumero = q.value(9);
        l.codbanco = q.value(10).toInt();
        l.codcor = q.value(11).toInt();
        r.push_back(l);
    }
    return r;
}

// The refusals of the balance, in the order the user meets them.
QString recusaDoSaldo(const std::vector<LinhaPlano>& linhas, Dinheiro total, bool planejando, bool alterando) {
    if (linhas.empty()) return QStringLiteral("Por favor, lançe alguma parcela");
    Dinheiro soma;
    for (const LinhaPlano& l : linhas) soma += l.valor;
    const Dinheiro saldo = total - soma.arredondar2();
    if (alterando) return {};
    if (planejando && saldo < Dinheiro()) return QStringLiteral("O valor das parcelas superam o valor da venda");
    if (saldo != Dinheiro()) {
        if (!planejando && saldo < Dinheiro())
            return QStringLiteral("O valor das parcelas superam o valor dos lançamentos substituídos");
        return QStringLiteral("Ainda há saldo a parcelar");
    }
    return {};
}

Dinheiro somaDe(const QSqlDatabase& db, const QString& sql, const QVariantList& v) {
    QSqlQuery q = financeiro::executar(db, sql, v);
    return q.next() ? Dinheiro::deBanco(q.value(0)) : Dinheiro();
}

} // namespace

QuemFatura QuemFatura::daSessao() {
    const Sessao& s = sessao();
    return {s.codigoUsuario(), s.UsuarioLogin, s.UsuarioCaixa.toInt(), s.codigoEmpresa()};
}

std::vector<Dinheiro> FaturamentoParcelamento::ratear(Dinheiro total, const std::vector<Dinheiro>& valores) {
    std::vector<Dinheiro> r(valores.size());
    if (valores.empty()) return r;
    __int128 soma = 0;
    for (const Dinheiro& v : valores) soma += v.unidades();
    if (soma == 0) return r;
    constexpr qint64 kCentavo = Dinheiro::Escala / 100;
    Dinheiro distribuido;
    for (size_t i = 0; i + 1 < valores.size(); ++i) {
        // total * valor / soma, in cents, half away from zero.
        const __int128 num = static_cast<__int128>(total.unidades()) * valores[i].unidades();
        const __int128 den = soma * kCentavo;
        __int128 c = num / den;
        const __int128 resto = num % den;
        if ((resto < 0 ? -resto : resto) * 2 >= (den < 0 ? -den : den)) c += ((num < 0) != (den < 0)) ? -1 : 1;
        r[i] = Dinheiro::deUnidades(static_cast<qint64>(c) * kCentavo);
        distribuido += r[i];
    }
    r.back() = total - distribuido;
    return r;
}

ResultadoProcessamento FaturamentoParcelamento::processar(const PedidoParcelamento& p, const QuemFatura& quem) {
    if (p.alterandoParcelamento)
        return {false, QStringLiteral("A alteração das parcelas de um pedido faturado ainda não está disponível."), {}};
    const ListaNumeros pedidos =
        p.pedidos.isEmpty() ? ListaNumeros::de(p.pedido) : ListaNumeros::ler([&] {
            QStringList l;
            for (qint64 n : p.pedidos) l << QString::number(n);
            return l.join(QLatin1Char(','));
        }());
    if (pedidos.vazia()) return {false, QStringLiteral("Nenhum pedido para faturar."), {}};
    const ListaNumeros chamados = ListaNumeros::ler(p.chamado);
    const QString codChamado = chamados.vazia() ? QStringLiteral("0") : chamados.texto();
    if (codChamado.size() > kLimiteChamado)
        return {false, QStringLiteral("A lista de chamados é longa demais para o lançamento."), {}};
    const QDate faturamento = p.faturamento.isValid() ? p.faturamento : QDate::currentDate();

    ResultadoProcessamento r;
    // The receivables' writes, inside the caller's transaction.
    auto gravar = [&](const std::vector<LinhaPlano>& linhas, Dinheiro comissao, const QString& pedidosCR,
                      const QVariant& recibo, const QString& acertado) {
        std::vector<Dinheiro> valores;
        for (const LinhaPlano& l : linhas) valores.push_back(l.valor);
        const std::vector<Dinheiro> comissoes = ratear(comissao, valores);
        const int n = static_cast<int>(linhas.size());
        for (int i = 0; i < n; ++i) {
            if (antesDeGravar) antesDeGravar(i);
            const LinhaPlano& l = linhas[static_cast<size_t>(i)];
            QSqlQuery q = financeiro::executar(
                db_,
                QStringLiteral(
                    "INSERT INTO contasreceber (PedidosCR, Pedidos, numped, NumPedOrig, codcli, parcela, vlliq,"
                    " dtfaturamento, acertado, dtvencimento, txadministrativa, moeda, moedaorig, lote, codusur,"
                    " nomeusur, numerodocumento, autorizacao, NumCheque, NumBanco, vlcomissao, perccomiss,"
                    " CodVendedor, codbanco, codcaixa, NossoNumero, tipo, codfilial, CodChamado, codcor, Recibo)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 'F',"
                    " ?, ?, ?, ?)"),
                {pedidosCR, pedidos.texto(), p.pedido, l.numped, p.codigoCliente,
                 QStringLiteral("%1/%2").arg(i + 1).arg(n), l.valor.paraBanco(), faturamento, acertado,
                 l.vencimento, l.taxa, l.codmoeda, l.codmoeda, quem.usuario, quem.login, l.documento,
                 l.autorizacao, l.numCheque, l.numBanco, comissoes[static_cast<size_t>(i)].paraBanco(), l.codbanco,
                 quem.caixa, l.nossoNumero, quem.filial, codChamado, l.codcor, recibo});
            r.codigos << q.lastInsertId().toLongLong();
        }
    };

    try {
        if (!p.faturado) {
            FaturamentoPedidos fp(db_);
            const ResultadoFaturamento f = fp.faturar(pedidos, faturamento, p.tipoOperacao, [&] {
                const std::vector<LinhaPlano> linhas = lerPlano(db_, p, pedidos);
                const QString recusa = recusaDoSaldo(linhas, p.valor, true, false);
                if (!recusa.isEmpty()) throw Recusa{recusa};
                const Dinheiro comissao =
                    somaDe(db_,
                           QStringLiteral("SELECT COALESCE(SUM(vlcomissao), 0) FROM pedido WHERE ") +
                               pedidos.emRestricao(QStringLiteral("numped")),
                           pedidos.valores());
                gravar(linhas, comissao, pedidos.texto(), QVariant(QMetaType::fromType<QString>()),
                       QStringLiteral("Z"));
                financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE numped = ? AND tipo = 1"),
                                     {p.pedido});
            });
            if (!f.ok) return {false, f.mensagem, {}};
            r.ok = true;
            return r;
        }

        // Re-plan: the receivables replaced, locked while they are replaced.
        QList<qint64> substituidos;
        for (qint64 c : p.codigosReceber)
            if (c > 0 && !substituidos.contains(c)) substituidos << c;
        if (substituidos.isEmpty()) return {false, QStringLiteral("Nenhum lançamento para substituir."), {}};
        QStringList recibos;
        for (qint64 n : p.recibos)
            if (n > 0) recibos << QString::number(n);
        financeiro::emTransacao(db_, [&] {
            const QVariantList chaves = numerosComoValores(substituidos);
            QSqlQuery q = financeiro::executar(
                db_,
                QStringLiteral("SELECT COALESCE(SUM(vlliq), 0), COALESCE(SUM(vlcomissao), 0), COUNT(*)"
                               " FROM contasreceber WHERE codrec IN (") +
                    marcas(substituidos.size()) + QStringLiteral(") FOR UPDATE"),
                chaves);
            q.next();
            const Dinheiro total = Dinheiro::deBanco(q.value(0));
            const Dinheiro comissao = Dinheiro::deBanco(q.value(1));
            if (q.value(2).toInt() != substituidos.size())
                throw Recusa{QStringLiteral("Um dos lançamentos substituídos não existe mais. Nada foi gravado.")};
            const std::vector<LinhaPlano> linhas = lerPlano(db_, p, pedidos);
            const QString recusa = recusaDoSaldo(linhas, total, false, false);
            if (!recusa.isEmpty()) throw Recusa{recusa};
            gravar(linhas, comissao, p.pedidosCR, recibos.join(QLatin1Char(',')),
                   p.acertado.isEmpty() ? QStringLiteral("Z") : p.acertado);
            // Only what is still invoiced, reserved by this user and without a boleto is replaced.
            for (qint64 c : substituidos) {
                const QSqlQuery d = financeiro::executar(
                    db_,
                    QStringLiteral("DELETE FROM contasreceber WHERE codrec = ? AND acertado = 'Z'"
                                   " AND CodMarcacao = ? AND dtprocessamento IS NULL"
                                   " AND COALESCE(NossoNumero, '') IN ('', '0')"),
                    {c, quem.usuario});
                if (d.numRowsAffected() != 1)
                    throw Recusa{QStringLiteral("O lançamento %1 não pode ser substituído: foi recebido, tem boleto"
                                                " ou não está marcado por você. Nada foi gravado.")
                                     .arg(c)};
            }
            financeiro::executar(db_, QStringLiteral("DELETE FROM cadformapag WHERE codrec = ?"), {p.codrec});
            QVariantList v = {faturamento, p.tipoOperacao.isNull() ? QStringLiteral("") : p.tipoOperacao};
            v << pedidos.valores();
            financeiro::executar(db_,
                                 QStringLiteral("UPDATE pedido SET dtfatura = ?, numchassi = ? WHERE ") +
                                     pedidos.emRestricao(QStringLiteral("numped")),
                                 v);
        });
        r.ok = true;
        return r;
    } catch (const Recusa& recusa) {
        return {false, recusa.mensagem, {}};
    }
}

void ligarFaturamentoParcelamento() {
    TfrmParcelamento::processarFaturamento = [](TfrmParcelamento& tela) {
        const ResultadoProcessamento r = FaturamentoParcelamento().processar(tela.pedido());
        if (!r.ok) {
            mensagens().atencao(r.mensagem);
            return;
        }
        atualizarRecebimentosAberto();
        tela.close();
    };
}

} // namespace telvara::receber
