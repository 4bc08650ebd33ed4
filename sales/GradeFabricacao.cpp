/*
 * Completes, reads and prints the size and colour grid of an order. completar takes a per-order
 * lock, collects the values in use and inserts the missing cells in one transaction. itens gathers
 * the order's lines with their filled cells, and imprimirGrade prints that result without touching
 * the database. Cells added by completar have quantity 0, so they stay out of itens and of the
 * printout until a quantity is entered.
 */
#include "sales/GradeFabricacao.h"

#include "core/Auxiliares.h"
#include "financeiro/ExecucaoSql.h"
#include "printing/TextReport.h"
#include "sales/RelatoriosPedidos.h"

#include <QHash>
#include <QSet>

namespace telvara::vendas {

namespace {

using financeiro::executar;

// A text as the grid compares it: without accents, capitals, no end blanks.
QString chave(const QString& texto) { return SemAcentos(texto).trimmed().toUpper(); }

QString celula(qint64 coditem, const QString& tamanho, const QString& cor) {
    return QString::number(coditem) + u'\x1f' + chave(tamanho) + u'\x1f' + chave(cor);
}

// The per-order lock of the completion, let go however the work ends.
class TravaGrade {
public:
    TravaGrade(const QSqlDatabase& db, qint64 numped)
        : db_(db), nome_(QStringLiteral("telvara_grade_%1").arg(numped)) {
        // GET_LOCK waits up to 30 seconds and then gives 0; an error gives NULL, which toInt reads
        // as 0. Both throw, and as the constructor has not finished, the destructor does not run
        // to release a lock that was never taken.
        QSqlQuery q = executar(db_, QStringLiteral("SELECT GET_LOCK(?, 30)"), {nome_});
        if (!q.next() || q.value(0).toInt() != 1)
            throw ErroBanco::doPrograma(
                QStringLiteral("A grade deste pedido está sendo completada em outra estação. Tente novamente."));
    }
    ~TravaGrade() {
        // The destructor may run while another exception is unwinding, so nothing may escape from
        // it.
        try {
            executar(db_, QStringLiteral("SELECT RELEASE_LOCK(?)"), {nome_});
        } catch (...) {
            // The server lets the lock go with the session anyway.
        }
    }
    // A copy would release the same lock a second time.
    TravaGrade(const TravaGrade&) = delete;
    TravaGrade& operator=(const TravaGrade&) = delete;

private:
    // The lock belongs to the database session, so it must be released through the connection that
    // took it. Copies of a QSqlDatabase share one connection.
    QSqlDatabase db_;
    QString nome_;
};

// The distinct values of a column among the grid rows of the order's lines, in the database's order.
QVector<QVariant> distintos(const QSqlDatabase& db, const char* coluna, qint64 numped) {
    QVector<QVariant> r;
    // A column name cannot be a bound parameter, so it is put into the text; pass literals only.
    // Rows are picked through the coditem of the order's lines, not through their own numped.
    QSqlQuery q = executar(db,
                           QStringLiteral("SELECT DISTINCT f.%1 FROM itensfabricacao f"
                                          " WHERE f.coditem IN (SELECT i.coditem FROM pedidoitens i WHERE i.numped = ?)")
                               .arg(QLatin1String(coluna)),
                           {numped});
    while (q.next()) r << q.value(0);
    return r;
}

} // namespace

GradeFabricacao::GradeFabricacao(QSqlDatabase db) : db_(std::move(db)) {}

bool GradeFabricacao::temGrade(qint64 numped) const {
    QSqlQuery q = executar(db_, QStringLiteral("SELECT 1 FROM itensfabricacao WHERE numped = ? LIMIT 1"), {numped});
    return q.next();
}

int GradeFabricacao::completar(qint64 numped, const QString& usuario, int codusuario) {
    // The lock comes before the first read, so a station that had to wait reads the grid after the
    // other has finished. Declared first, trava is also destroyed last, once the transaction has
    // ended.
    TravaGrade trava(db_, numped);
    const QVector<QVariant> tamanhos = distintos(db_, "tamanho", numped);
    // No size means no grid row to take values from. Past this point cores and serigrafias have at
    // least one value too, possibly NULL.
    if (tamanhos.isEmpty()) return 0;
    const QVector<QVariant> cores = distintos(db_, "cor", numped);
    const QVector<QVariant> serigrafias = distintos(db_, "serigrafia", numped);

    struct Linha {
        qint64 coditem, codprod, numped;
    };
    QVector<Linha> linhas;
    QSqlQuery l = executar(db_, QStringLiteral("SELECT coditem, codprod, numped FROM pedidoitens WHERE numped = ?"
                                               " ORDER BY coditem"),
                           {numped});
    while (l.next()) linhas << Linha{l.value(0).toLongLong(), l.value(1).toLongLong(), l.value(2).toLongLong()};

    QSet<QString> presentes;
    QSqlQuery p = executar(db_, QStringLiteral("SELECT f.coditem, f.tamanho, f.cor FROM itensfabricacao f"
                                               " WHERE f.coditem IN (SELECT i.coditem FROM pedidoitens i WHERE i.numped = ?)"),
                           {numped});
    while (p.next()) presentes.insert(celula(p.value(0).toLongLong(), p.value(1).toString(), p.value(2).toString()));

    // A NULL stays NULL instead of being stored as an empty text.
    auto semAcento = [](const QVariant& v) { return v.isNull() ? v : QVariant(RemoverAcentos(v.toString())); };
    int novos = 0;
    financeiro::emTransacao(db_, [&] {
        for (const QVariant& tamanho : tamanhos)
            for (const Linha& linha : linhas)
                for (const QVariant& serigrafia : serigrafias)
                    for (const QVariant& cor : cores) {
                        const QString k = celula(linha.coditem, tamanho.toString(), cor.toString());
                        // The screen-print is not part of the key, so the first one to reach a
                        // free cell fills it and the next finds it taken. Two lines, two sizes,
                        // one colour and two screen-prints make 8 passes but at most 4 rows.
                        if (presentes.contains(k)) continue;
                        executar(db_,
                                 QStringLiteral("INSERT INTO itensfabricacao (coditem, codprod, numped, qtde, cor, tamanho,"
                                                " serigrafia, data, hora, usuario, codusuario)"
                                                " VALUES (?, ?, ?, 0, ?, ?, ?, CURDATE(), CURTIME(), ?, ?)"),
                                 {linha.coditem, linha.codprod, linha.numped, semAcento(cor), semAcento(tamanho),
                                  semAcento(serigrafia), usuario, codusuario});
                        // Marked at once, so that a later value differing only in accents, case or
                        // end blanks does not add the same cell again.
                        presentes.insert(k);
                        ++novos;
                    }
    });
    return novos;
}

QVector<ItemGrade> GradeFabricacao::itens(qint64 numped) const {
    QVector<ItemGrade> r;
    // Maps coditem to an index in r, not to a pointer, because r may move its elements as it
    // grows.
    QHash<qint64, int> posicao;
    QSqlQuery i = executar(db_, QStringLiteral("SELECT i.coditem, i.codprod, pr.descricao, i.xUND, i.qt FROM pedidoitens i"
                                               " JOIN cadprod pr ON pr.codprod = i.codprod WHERE i.numped = ?"
                                               " ORDER BY pr.descricao, i.coditem"),
                           {numped});
    while (i.next()) {
        ItemGrade it;
        it.coditem = i.value(0).toLongLong();
        it.codprod = i.value(1).toLongLong();
        it.descricao = i.value(2).toString();
        it.und = i.value(3).toString();
        it.qt = Dinheiro::deBanco(i.value(4));
        posicao.insert(it.coditem, r.size());
        r << it;
    }
    QSqlQuery c = executar(db_, QStringLiteral("SELECT f.coditem, f.codprod, f.tamanho, f.cor, f.qtde FROM itensfabricacao f"
                                               " WHERE f.numped = ? AND COALESCE(f.qtde, 0) > 0"
                                               " ORDER BY f.tamanho, f.iditem"),
                           {numped});
    while (c.next()) {
        const auto onde = posicao.constFind(c.value(0).toLongLong());
        // A grid row is left out when its line is not among those read above, or when its codprod
        // differs from the line's.
        if (onde == posicao.constEnd() || r[*onde].codprod != c.value(1).toLongLong()) continue;
        r[*onde].celulas << CelulaGrade{c.value(2).toString(), c.value(3).toString(), Dinheiro::deBanco(c.value(4))};
    }
    return r;
}

void imprimirGrade(TextReport& r, qint64 numped, const QString& cliente, const QVector<ItemGrade>& itens,
                   const QString& usuario, const QDateTime& agora) {
    configurarRelatorio(r, QStringLiteral("Fabricação por Grade"), 66, LinhasPorPolegada::Seis, TamanhoFonte::S12cpp,
                        TipoAcentuacao::SemAcento);
    const Fonte f12(TamanhoFonte::S12cpp), n12(TamanhoFonte::S12cpp, Negrito), f20(TamanhoFonte::S20cpp);
    const QString quando = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The header is set before EscopoRelatorio opens the report. It copies the texts but refers to
    // r, which must outlive it. The number is padded to four digits: 57 prints as 0057, while
    // 12345 prints in full.
    r.OnNewPage = [&r, numped, cliente, usuario, quando, f12, n12, f20](int pagina) {
        r.imprimirCentro(2, 48, QStringLiteral("Relação da Grade Pedido: ") + QStringLiteral("%1").arg(numped, 4, 10, QChar(u'0')),
                         n12);
        r.imprimirFim(2, 96, QStringLiteral("Página %1 de &page&").arg(pagina), f20);
        r.imprimir(3, 1, QStringLiteral("Cliente: ") + cliente, f12);
        r.imprimirFim(3, 96, QStringLiteral("Impresso em: ") + quando, f20);
        r.imprimirFim(4, 96, QStringLiteral("Impresso por: ") + usuario, f20);
        r.imprimir(5, 1, QStringLiteral("Código"), f12);
        r.imprimir(5, 10, QStringLiteral("Descrição"), f12);
        r.imprimir(5, 70, QStringLiteral("UND"), f12);
        r.imprimirFim(5, 80, QStringLiteral("Qtde"), f12);
        r.linhaHorizontal(6, 1, 96);
    };
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    // The page holds lines 7 to 63: a line about to be printed on 64 or
    // further starts the next page.
    int linha = 7;
    auto aqui = [&r, &linha]() {
        if (linha >= 64) {
            r.novaPagina();
            linha = 7;
        }
        return linha;
    };
    const QString mascaraQt = QStringLiteral("#,##0.##");
    for (const ItemGrade& it : itens) {
        // One row number serves all four fields, so they cannot be split by a page break. An item
        // with two cells that starts on 7 prints them on 9 and 10, draws its rule on 12 and leaves
        // 13 for the next item.
        const int l = aqui();
        r.imprimir(l, 1, QString::number(it.codprod), n12);
        r.imprimirAte(l, 10, 69, it.descricao, n12);
        r.imprimir(l, 70, it.und, n12);
        r.imprimirFim(l, 80, it.qt.formatar(mascaraQt), n12);
        linha += 2;
        for (const CelulaGrade& c : it.celulas) {
            r.imprimirFim(aqui(), 20,
                          QStringLiteral("Tamanho: ") + c.tamanho + QStringLiteral("  COR: ") + c.cor +
                              QStringLiteral("  Qtde: ") + c.qtde.formatar(mascaraQt),
                          n12);
            ++linha;
        }
        ++linha;
        r.linhaHorizontal(aqui(), 1, 96);
        ++linha;
    }
    r.fechar();
}

} // namespace telvara::vendas
