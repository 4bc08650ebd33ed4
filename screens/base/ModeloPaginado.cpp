/*
 * Holds the leading rows of one SQL statement and lengthens them page by page. consultar reads the
 * first page and the totals, lerMais and lerTudo append from the count of loaded rows on, and
 * ordenar starts again from the first page in another order. lerPagina and ordemSql build the
 * statement from consulta_ and the chosen column, so these are set before a read and put back if
 * it throws. completa_ ends the paging, and a page shorter than asked sets it.
 */
#include "screens/base/ModeloPaginado.h"

#include "core/BancoDados.h"
#include "core/Protegido.h"
#include "screens/base/LeituraParalela.h"

#include <limits>

namespace telvara {

namespace {

// Every row from an offset on: MariaDB takes an offset only with a limit.
constexpr qint64 kSemLimite = std::numeric_limits<qint64>::max();

} // namespace

// At least one row a page, because lerPagina takes 0 as "to the end".
ModeloPaginado::ModeloPaginado(QObject* pai, int pagina) : ModeloGrade(pai), pagina_(qMax(1, pagina)) {}

QString ModeloPaginado::ordemSql() const {
    QStringList partes;
    const QList<ColunaGrade>& cols = colunas();
    // An index beyond the present columns falls back to the statement's own order.
    if (colunaEscolhida_ >= 0 && colunaEscolhida_ < cols.size()) {
        const ColunaGrade& c = cols[colunaEscolhida_];
        // The column's own expression, else its field as the statement names it.
        const QString expressao = c.ordem.isEmpty() ? QLatin1Char('`') + c.campo + QLatin1Char('`') : c.ordem;
        // Choosing field "valor" descending with the tie-break "p.numped" gives " ORDER BY `valor`
        // DESC, p.numped".
        partes << expressao + (ordemEscolhida_ == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
    } else if (!consulta_.ordem.isEmpty()) {
        partes << consulta_.ordem;
    }
    if (!consulta_.desempate.isEmpty()) partes << consulta_.desempate;
    return partes.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

LinhasLidas ModeloPaginado::lerPagina(int deslocamento, int quantidade) {
    QString corte;
    QVariant valorCorte;
    // The cut follows the statement's own order, so it does not apply after a title click, nor to
    // a read without a limit.
    if (quantidade > 0 && colunaEscolhida_ < 0 && !consulta_.corte.isEmpty()) {
        Consulta c(consulta_.corte + QStringLiteral(" LIMIT 1 OFFSET ?"));
        for (const QVariant& v : consulta_.valoresCorte) c.bind(v);
        // Aims at the page's last row: offset 300 with 300 rows asks for row offset 599.
        c.bind(deslocamento + quantidade - 1).exigir();
        // No row there: the statement has fewer rows, all of them read now.
        if (c.proximo() && !c.valor(0).isNull()) {
            // Appended straight after the statement, which must therefore end inside its WHERE.
            // The condition must keep every earlier row and those equal to the cut value, or the
            // offset below would count from the wrong row.
            corte = QStringLiteral(" AND ") + consulta_.condicaoCorte;
            valorCorte = c.valor(0);
        }
    }
    Consulta q(consulta_.sql + corte + ordemSql() + QStringLiteral(" LIMIT ? OFFSET ?"));
    for (const QVariant& v : consulta_.valores) q.bind(v);
    // Bound after the statement's own values, since its placeholder comes after theirs in the
    // text.
    if (!corte.isEmpty()) q.bind(valorCorte);
    q.bind(quantidade > 0 ? QVariant(qint64(quantidade)) : QVariant(kSemLimite)).bind(deslocamento);
    q.exigir();
    return LinhasLidas::ler(q.q());
}

int ModeloPaginado::consultar(const ConsultaPaginada& consulta) {
    const ConsultaPaginada anterior = consulta_;
    // lerPagina reads consulta_, so the new statement must be in place before the first read.
    consulta_ = consulta;
    LinhasLidas primeira;
    LeituraParalela::Resultado totais;
    try {
        if (consulta.totais.isEmpty() || consulta.totaisEmSegundoPlano) {
            primeira = lerPagina(0, pagina_);
        } else {
            // The totals on a connection of their own while the page is read here.
            auto r = LeituraParalela::lerJuntas({{consulta.totais, {}, consulta.valoresTotais}},
                                                [&] { primeira = lerPagina(0, pagina_); });
            totais = std::move(r[0]);
            // Thrown inside the try, so that failed totals also bring the previous statement back,
            // even when the page was read.
            if (!totais.erro.isEmpty()) throw ErroBanco(totais.erro, totais.codigo);
        }
    } catch (...) {
        consulta_ = anterior;
        throw;
    }
    temConsulta_ = true;
    // A list of exactly 300 rows fills a page of 300 and is not yet complete; the next read finds
    // no rows and ends it.
    completa_ = primeira.linhas < pagina_;
    camposTotais_ = totais.linhas.campos;
    totais_.clear();
    // The values lie row after row, so the first camposTotais_.size() of them are the first row.
    if (totais.linhas.linhas > 0)
        for (int i = 0; i < camposTotais_.size(); ++i) totais_ << totais.linhas.dados[static_cast<size_t>(i)];
    const int n = adotar(std::move(primeira));
    marcarOrdem(colunaEscolhida_, ordemEscolhida_);
    // Drops a totals read of the previous statement that is still running, whose result would
    // otherwise land among this statement's totals.
    leituraTotais_.cancelar();
    if (consulta.totaisEmSegundoPlano && !consulta.totais.isEmpty() && !completa_)
        leituraTotais_.iniciar(consulta.totais, {}, consulta.valoresTotais, [this](LinhasLidas&& l, const QString& erro) {
            if (!erro.isEmpty()) {
                avisarErro(ErroBanco(erro, 0));
            } else {
                camposTotais_ = l.campos;
                if (l.linhas > 0)
                    for (int i = 0; i < camposTotais_.size(); ++i) totais_ << l.dados[static_cast<size_t>(i)];
            }
            // The read's state is cleared before this callback runs, so lendoTotais() is already
            // false in the connected slots.
            emit totaisLidos();
        });
    return n;
}

LinhasLidas ModeloPaginado::lerSeguintes(int quantidade) {
    try {
        // The count of loaded rows is the offset of the first one still to read.
        return lerPagina(linhasCarregadas(), quantidade);
    } catch (...) {
        // No more is asked of this statement (the view would ask again at
        // every scroll); a new search starts over.
        completa_ = true;
        throw;
    }
}

void ModeloPaginado::lerMais() {
    if (completa_ || !temConsulta_) return;
    LinhasLidas lidas = lerSeguintes(pagina_);
    completa_ = lidas.linhas < pagina_;
    acrescentar(std::move(lidas));
}

void ModeloPaginado::lerTudo() {
    if (completa_ || !temConsulta_) return;
    LinhasLidas lidas = lerSeguintes(0);
    completa_ = true;
    acrescentar(std::move(lidas));
}

void ModeloPaginado::esvaziar() {
    // Cancelled first, so that late totals do not arrive in an emptied model.
    leituraTotais_.cancelar();
    consulta_ = {};
    temConsulta_ = false;
    completa_ = true;
    camposTotais_.clear();
    totais_.clear();
    limpar();
}

QVariant ModeloPaginado::total(const QString& campo) const {
    // A totals statement that returned no row leaves field names without values, so both lengths
    // are checked.
    for (int i = 0; i < camposTotais_.size() && i < totais_.size(); ++i)
        if (camposTotais_[i].compare(campo, Qt::CaseInsensitive) == 0) return totais_[i];
    return {};
}

void ModeloPaginado::ordenar(int coluna, Qt::SortOrder ordem) {
    const int antes = colunaEscolhida_;
    const Qt::SortOrder ordemAntes = ordemEscolhida_;
    // Set before the read because ordemSql uses them. The rows on show are replaced only after the
    // read succeeds, so a failure leaves the old rows with the old order.
    colunaEscolhida_ = coluna;
    ordemEscolhida_ = ordem;
    // Without a statement the choice is only marked, and the next consultar uses it.
    if (!temConsulta_) {
        marcarOrdem(coluna, ordem);
        return;
    }
    // The first page in the new order; the totals are those of the same rows.
    try {
        LinhasLidas primeira = lerPagina(0, pagina_);
        completa_ = primeira.linhas < pagina_;
        // Pages loaded earlier are dropped, and the list is back to its first page.
        adotar(std::move(primeira));
        marcarOrdem(coluna, ordem);
    } catch (...) {
        colunaEscolhida_ = antes;
        ordemEscolhida_ = ordemAntes;
        throw;
    }
}

bool ModeloPaginado::canFetchMore(const QModelIndex& pai) const {
    // A valid parent would be a cell, and cells of this flat list have no rows beneath them.
    return !pai.isValid() && temConsulta_ && !completa_;
}

void ModeloPaginado::fetchMore(const QModelIndex& pai) {
    if (pai.isValid()) return;
    // Asked by the view while it scrolls: a failure is told here.
    executarProtegido([this] { lerMais(); });
}

} // namespace telvara
