#include "calls/ResultadosRepositorio.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/PesquisaChamados.h"

#include <QHash>
#include <QSqlRecord>


namespace telvara::chamados {

namespace {

// The columns every pane and the list read (LinhaChamado by name); a pane
// that needs no technician or no contractor reads NULL there
// and spares the join.
const QString COLUNAS = QStringLiteral(
    "SELECT ch.codchamado, ch.codcli, ch.dtchamado, ch.dtprevisao, ch.DtEncerrado, ch.dtatendimento, "
    "ch.status, ch.categoria, ch.prioridade, COALESCE(ch.codtecnico, 0) AS codtecnico, "
    "COALESCE(ch.CodContratante, 0) AS CodContratante, COALESCE(ch.numped, 0) AS numped, "
    "ch.TipoFechamento, ch.Histfechamento, ch.numos, cli.cliente, cli.fantasia, cli.cnpj, cli.cidade, cli.uf");
const QString COM_TECNICO = QStringLiteral(", f.nome, NULL AS contratante");
const QString COM_CONTRATANTE = QStringLiteral(", NULL AS nome, con.cliente AS contratante");
const QString ORIGEM = QStringLiteral(" FROM cadchamado ch JOIN cadcliente cli ON cli.codcli = ch.codcli");
const QString JUNTA_TECNICO = QStringLiteral(" LEFT JOIN cadfunc f ON f.codfunc = ch.codtecnico");
const QString JUNTA_CONTRATANTE = QStringLiteral(" LEFT JOIN cadcliente con ON con.codcli = ch.CodContratante");

// Text matches of the panes and of the list (the typed text anywhere in the column).
const QString TEXTO_PENDENTES = QStringLiteral(
    " AND (CAST(cli.codcli AS CHAR) LIKE :f OR cli.cliente LIKE :f OR cli.fantasia LIKE :f"
    " OR cli.cnpj LIKE :f OR CAST(ch.codchamado AS CHAR) LIKE :f OR con.cliente LIKE :f)");
const QString TEXTO_TECNICO = QStringLiteral(
    " AND (CAST(cli.codcli AS CHAR) LIKE :f OR cli.cliente LIKE :f OR cli.fantasia LIKE :f"
    " OR cli.cnpj LIKE :f OR CAST(ch.codchamado AS CHAR) LIKE :f OR f.nome LIKE :f)");
const QString TEXTO_LISTA = QStringLiteral(
    " AND (CAST(cli.codcli AS CHAR) LIKE :f OR cli.cliente LIKE :f OR cli.fantasia LIKE :f"
    " OR cli.cnpj LIKE :f OR CAST(ch.codchamado AS CHAR) LIKE :f)");

// Pane membership (a missing order number counts as 0; an empty history is none).
const QString SO_PENDENTES = QStringLiteral(" WHERE ch.DtEncerrado IS NULL AND ch.status = 'PENDENTE'");
const QString SO_ATENDIMENTO = QStringLiteral(" WHERE ch.DtEncerrado IS NULL AND ch.status = 'EM ATENDIMENTO'");
const QString SO_COBRANCA = QStringLiteral(
    " WHERE ch.status = 'FINALIZADO' AND (ch.numped = 0 OR ch.numped IS NULL) AND ch.DtEncerrado IS NOT NULL"
    " AND (ch.Histfechamento IS NULL OR ch.Histfechamento = '')");

QString padraoLike(const QString& digitado) {
    return QStringLiteral("%") + escaparLike(digitado.toUpper()) + QStringLiteral("%");
}

// The key two city spellings are compared by: accents off by the non-modal
// screens' table (which also blanks '#', the apostrophe and '|'), blanks at
// the end off, case ignored.
QString chaveCidade(const QString& cidade) {
    QString r = RemoverAcentosReduzido(cidade);
    while (!r.isEmpty() && r.back().isSpace()) r.chop(1);
    return r.toUpper();
}

QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

} // namespace

QStringList escolhasCategoriaPendentes() {
    return {TODAS,
            QStringLiteral("AGEND. DE VISITA/ORÇAMENTO"),
            QStringLiteral("MANUTENÇÃO CORRETIVA"),
            QStringLiteral("CONSULTORIA"),
            QStringLiteral("ENSAIO DE ESTANQUEIDADE"),
            QStringLiteral("MANUTENÇÃO PREVENTIVA"),
            QStringLiteral("OBRA/SERVIÇO"),
            QStringLiteral("SOLICITAÇÃO DE MATERIAL")};
}

std::optional<QString> categoriaDaEscolha(const QString& escolha) {
    if (escolha.isEmpty() || escolha == TODAS) return std::nullopt;
    if (escolha == QStringLiteral("MANUTENÇÃO CORRETIVA")) return QStringLiteral("CHAMADO TÉCNICO");
    return escolha;
}

QStringList escolhasFiltro01() { return {ABERTO, FECHADO, TODOS}; }
QStringList escolhasFiltro02() { return {EM_ATENDIMENTO, PENDENTE, FINALIZADO, TODOS}; }
QStringList escolhasFiltro03() { return {TODOS, COBRADO, NAO_COBRADO}; }

QStringList escolhasCategoriaLista() {
    QStringList r{TODAS};
    r += categorias();
    return r;
}

void executarInstrucao(Consulta& c, const Instrucao& i) {
    c.definirSql(i.sql);
    for (auto it = i.valores.cbegin(); it != i.valores.cend(); ++it) c.bind(it.key(), it.value());
    c.exigir();
}

QStringList camposFiltroPendentes() {
    return {QStringLiteral("codcli"), QStringLiteral("cliente"), QStringLiteral("fantasia"), QStringLiteral("cnpj"),
            QStringLiteral("codchamado"), QStringLiteral("contratante")};
}

QStringList camposFiltroComTecnico() {
    return {QStringLiteral("codcli"), QStringLiteral("cliente"), QStringLiteral("fantasia"), QStringLiteral("cnpj"),
            QStringLiteral("codchamado"), QStringLiteral("nome")};
}

QString contagem(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString rotuloFiltro(qint64 n) { return QStringLiteral("DIGITE PARA FILTRAR: ") + contagem(n); }

FiltrosLista FiltrosLista::iniciais(const QDate& hoje) {
    FiltrosLista f;
    f.dt1 = hoje.addDays(-90);
    f.dt2 = hoje;
    return f;
}

Painel painelDoChamado(const QString& status, const QDate& DtEncerrado, const QString& Histfechamento,
                       qint64 numped) {
    const bool encerrado = DtEncerrado.isValid();
    if (!encerrado && status == PENDENTE) return Painel::Pendentes;
    if (!encerrado && status == EM_ATENDIMENTO) return Painel::Atendimento;
    if (encerrado && status == FINALIZADO && numped == 0 && Histfechamento.isEmpty()) return Painel::Cobranca;
    return Painel::Nenhum;
}

Instrucao ResultadosRepositorio::instrucaoPendentes(const QString& escolha, const QString& filtro,
                                                   bool comComplemento) {
    Instrucao r;
    const auto categoria = categoriaDaEscolha(escolha);
    QString sql = COLUNAS + COM_CONTRATANTE + (comComplemento ? QStringLiteral(", ch.complemento") : QString()) +
                  ORIGEM + JUNTA_CONTRATANTE + SO_PENDENTES;
    if (categoria) sql += QStringLiteral(" AND ch.categoria = :categoria");
    if (!filtro.isEmpty()) sql += TEXTO_PENDENTES;
    r.sql = sql + QStringLiteral(" ORDER BY ch.codchamado DESC");
    if (categoria) r.valores.insert(QStringLiteral(":categoria"), *categoria);
    if (!filtro.isEmpty()) r.valores.insert(QStringLiteral(":f"), padraoLike(filtro));
    return r;
}

void ResultadosRepositorio::consultaPendentes(Consulta& c, const QString& escolha, const QString& filtro,
                                              bool comComplemento) {
    executarInstrucao(c, instrucaoPendentes(escolha, filtro, comComplemento));
}

Instrucao ResultadosRepositorio::instrucaoAtendimento(const QString& filtro) {
    Instrucao r;
    r.sql = COLUNAS + COM_TECNICO + ORIGEM + JUNTA_TECNICO + SO_ATENDIMENTO;
    if (!filtro.isEmpty()) r.sql += TEXTO_TECNICO;
    r.sql += QStringLiteral(" ORDER BY ch.dtchamado, ch.codchamado");
    if (!filtro.isEmpty()) r.valores.insert(QStringLiteral(":f"), padraoLike(filtro));
    return r;
}

void ResultadosRepositorio::consultaAtendimento(Consulta& c, const QString& filtro) {
    executarInstrucao(c, instrucaoAtendimento(filtro));
}

Instrucao ResultadosRepositorio::instrucaoCobranca(const QString& filtro) {
    Instrucao r;
    r.sql = COLUNAS + COM_TECNICO + ORIGEM + JUNTA_TECNICO + SO_COBRANCA;
    if (!filtro.isEmpty()) r.sql += TEXTO_TECNICO;
    r.sql += QStringLiteral(" ORDER BY ch.codchamado DESC");
    if (!filtro.isEmpty()) r.valores.insert(QStringLiteral(":f"), padraoLike(filtro));
    return r;
}

void ResultadosRepositorio::consultaCobranca(Consulta& c, const QString& filtro) {
    executarInstrucao(c, instrucaoCobranca(filtro));
}

Instrucao ResultadosRepositorio::instrucaoLista(const FiltrosLista& f) {
    QString sql = COLUNAS + COM_TECNICO + ORIGEM + JUNTA_TECNICO + QStringLiteral(" WHERE 1 = 1");
    QVariantMap valores;
    if (!f.texto.isEmpty()) {
        sql += TEXTO_LISTA;
        valores.insert(QStringLiteral(":f"), padraoLike(f.texto));
    }
    if (f.filtro01 == ABERTO)
        sql += QStringLiteral(" AND ch.DtEncerrado IS NULL");
    else if (f.filtro01 == FECHADO)
        sql += QStringLiteral(" AND ch.DtEncerrado IS NOT NULL");
    if (f.porPeriodo) {
        sql += QStringLiteral(" AND ch.dtchamado BETWEEN :dt1 AND :dt2");
        valores.insert(QStringLiteral(":dt1"), f.dt1);
        valores.insert(QStringLiteral(":dt2"), f.dt2);
    }
    if (!f.uf.isEmpty() && f.uf != UF_TODOS) {
        sql += QStringLiteral(" AND cli.uf = :uf");
        valores.insert(QStringLiteral(":uf"), f.uf);
    }
    if (f.filtro02 == EM_ATENDIMENTO || f.filtro02 == PENDENTE || f.filtro02 == FINALIZADO) {
        sql += QStringLiteral(" AND ch.status = :status");
        valores.insert(QStringLiteral(":status"), f.filtro02);
    }
    if (f.filtro03 == NAO_COBRADO)
        sql += QStringLiteral(" AND (ch.numped = 0 OR ch.numped IS NULL)"
                              " AND (ch.TipoFechamento IS NULL OR ch.TipoFechamento = '')");
    else if (f.filtro03 == COBRADO)
        sql += QStringLiteral(" AND (ch.numped > 0 OR (ch.TipoFechamento IS NOT NULL AND ch.TipoFechamento <> ''))");
    if (!f.categoria.isEmpty() && f.categoria != TODAS) {
        sql += QStringLiteral(" AND ch.categoria = :categoria");
        valores.insert(QStringLiteral(":categoria"), f.categoria);
    }
    if (!f.cidade.isEmpty() && f.cidade != TODAS) {
        // Every stored spelling of the city: accents and case aside they are the picked one.
        QStringList grafias = grafiasDaCidade(f.cidade);
        if (grafias.isEmpty()) grafias << f.cidade;
        QStringList marcas;
        for (int i = 0; i < grafias.size(); ++i) {
            const QString nome = QStringLiteral(":cid%1").arg(i);
            marcas << nome;
            valores.insert(nome, grafias.at(i));
        }
        sql += QStringLiteral(" AND cli.cidade IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (f.codtecnico != 0) {
        sql += QStringLiteral(" AND ch.codtecnico = :tecnico");
        valores.insert(QStringLiteral(":tecnico"), f.codtecnico);
    }
    sql += QStringLiteral(" ORDER BY ch.codchamado DESC");
    return {sql, valores};
}

void ResultadosRepositorio::consultaLista(Consulta& c, const FiltrosLista& f) { executarInstrucao(c, instrucaoLista(f)); }

LinhaChamado ResultadosRepositorio::linhaDosCampos(const std::function<QVariant(const QString&)>& campo) {
    auto texto = [&](const char* nome) { return campo(QString::fromLatin1(nome)).toString(); };
    auto dia = [&](const char* nome) { return data(campo(QString::fromLatin1(nome))); };
    LinhaChamado l;
    l.codchamado = campo(QStringLiteral("codchamado")).toLongLong();
    l.codcli = campo(QStringLiteral("codcli")).toInt();
    l.dtchamado = dia("dtchamado");
    l.dtprevisao = dia("dtprevisao");
    l.DtEncerrado = dia("DtEncerrado");
    l.dtatendimento = dia("dtatendimento");
    l.status = texto("status");
    l.categoria = texto("categoria");
    l.prioridade = campo(QStringLiteral("prioridade")).toInt();
    l.codtecnico = campo(QStringLiteral("codtecnico")).toInt();
    l.CodContratante = campo(QStringLiteral("CodContratante")).toInt();
    l.numped = campo(QStringLiteral("numped")).toLongLong();
    l.TipoFechamento = texto("TipoFechamento");
    l.Histfechamento = texto("Histfechamento");
    l.numos = texto("numos");
    l.cliente = texto("cliente");
    l.fantasia = texto("fantasia");
    l.cnpj = texto("cnpj");
    l.cidade = texto("cidade");
    l.uf = texto("uf");
    l.nome = texto("nome");
    l.contratante = texto("contratante");
    l.complemento = texto("complemento");
    return l;
}

std::vector<LinhaChamado> ResultadosRepositorio::lerLinhas(Consulta& c) {
    std::vector<LinhaChamado> r;
    if (c.tamanho() > 0) r.reserve(static_cast<size_t>(c.tamanho()));
    // The column positions looked up once, not at every row.
    const QSqlRecord colunas = c.registro();
    QHash<QString, int> posicao;
    const auto campo = [&](const QString& nome) {
        auto it = posicao.constFind(nome);
        if (it == posicao.cend()) it = posicao.insert(nome, colunas.indexOf(nome));
        return *it >= 0 ? c.valor(*it) : QVariant();
    };
    while (c.proximo()) r.push_back(linhaDosCampos(campo));
    return r;
}

std::vector<LinhaChamado> ResultadosRepositorio::pendentes(const QString& escolha, const QString& filtro,
                                                          bool comComplemento) {
    Consulta c;
    consultaPendentes(c, escolha, filtro, comComplemento);
    return lerLinhas(c);
}

std::vector<LinhaChamado> ResultadosRepositorio::atendimento(const QString& filtro) {
    Consulta c;
    consultaAtendimento(c, filtro);
    return lerLinhas(c);
}

std::vector<LinhaChamado> ResultadosRepositorio::cobranca(const QString& filtro) {
    Consulta c;
    consultaCobranca(c, filtro);
    return lerLinhas(c);
}

std::vector<LinhaChamado> ResultadosRepositorio::lista(const FiltrosLista& filtros) {
    Consulta c;
    consultaLista(c, filtros);
    return lerLinhas(c);
}

QStringList ResultadosRepositorio::cidades() {
    Consulta c(QStringLiteral("SELECT DISTINCT cidade FROM cadcliente WHERE cidade IS NOT NULL ORDER BY cidade"));
    c.exigir();
    QStringList r;
    bool todas = false;
    while (c.proximo()) {
        const QString cidade = c.valor(0).toString();
        // "<< TODAS >>" takes the place it sorts in among the cities.
        if (!todas && QString::compare(TODAS, cidade, Qt::CaseInsensitive) < 0) {
            r << TODAS;
            todas = true;
        }
        r << cidade;
    }
    if (!todas) r << TODAS;
    return r;
}

QStringList ResultadosRepositorio::estados() {
    Consulta c(QStringLiteral(
        "SELECT DISTINCT uf FROM cadcliente WHERE uf IS NOT NULL AND TRIM(uf) <> '' ORDER BY uf"));
    c.exigir();
    QStringList r{UF_TODOS};
    while (c.proximo()) r << c.valor(0).toString();
    return r;
}

std::vector<ItemEscolha> ResultadosRepositorio::tecnicos() {
    Consulta c(QStringLiteral(
        "SELECT codfunc, nome FROM cadfunc WHERE nome IS NOT NULL AND TRIM(nome) <> '' ORDER BY nome"));
    c.exigir();
    std::vector<ItemEscolha> r{{0, TECNICO_TODOS}};
    while (c.proximo())
        r.push_back({c.valor(QStringLiteral("codfunc")).toInt(), c.valor(QStringLiteral("nome")).toString()});
    return r;
}

QStringList ResultadosRepositorio::grafiasDaCidade(const QString& cidade) {
    const QString chave = chaveCidade(cidade);
    Consulta c(QStringLiteral("SELECT DISTINCT cidade FROM cadcliente WHERE cidade IS NOT NULL"));
    c.exigir();
    QStringList r;
    while (c.proximo()) {
        const QString v = c.valor(0).toString();
        if (chaveCidade(v) == chave) r << v;
    }
    return r;
}

std::optional<qint64> ResultadosRepositorio::numeroPedido(qint64 codchamado) {
    Consulta c(QStringLiteral("SELECT COALESCE(numped, 0) FROM cadchamado WHERE codchamado = ?"));
    c.bind(codchamado).exigir();
    if (!c.proximo()) return std::nullopt;
    return c.valor(0).toLongLong();
}

} // namespace telvara::chamados
