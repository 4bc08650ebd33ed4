/*
 * Reads an order from the database and lays it out as printable sheets. The folha functions fill a
 * FolhaPedido with named parameters and, where the sheet has them, column titles, widths and item
 * rows; montar turns these into a page header, a parameter block and an item table, then
 * paginates. The drawing functions hold a pointer to the FolhaPedido, so fill it first, call
 * montar on the object where it will stay, and neither copy nor move it while the report is in
 * use.
 */
#include "sales/FolhasPedido.h"

#include "cadastros/ValidarCadastro.h"
#include "core/BancoDados.h"
#include "core/Dinheiro.h"

namespace telvara::vendas {

namespace {

constexpr double kLinha = 5;

QString data(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

struct ClienteFolha {
    QString cliente, fantasia, endereco, bairro, cpf, cnpj, tel1, cidade;
};

// The order's customer; nullopt when there is no such order.
std::optional<ClienteFolha> clienteDoPedido(qint64 numped) {
    // An order without a customer row still gives a ClienteFolha, with empty texts, so the sheet
    // can be printed.
    Consulta q(QStringLiteral("SELECT c.cliente, c.fantasia, c.endereco, c.bairro, c.cpf, c.cnpj, c.tel1, c.cidade"
                              " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli WHERE p.numped = ?"));
    q.bind(numped).exigir();
    if (!q.proximo()) return std::nullopt;
    auto t = [&](int i) { return q.valor(i).toString().trimmed(); };
    return ClienteFolha{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7)};
}

// The order's items: code, description, reference, unit, quantity, brand.
QVector<QStringList> itensDoPedido(qint64 numped, bool porCodigo) {
    // The inner join drops an item whose product row is missing, while an item without a brand
    // stays, with an empty brand. porCodigo sorts by coditem, not by codprod.
    Consulta q(QStringLiteral("SELECT i.codprod, p.descricao, p.referencia, p.und, i.qt, m.marca FROM pedidoitens i"
                              " JOIN cadprod p ON p.codprod = i.codprod LEFT JOIN cadmarcas m ON m.codmarca = p.CodMarca"
                              " WHERE i.numped = ?") +
               (porCodigo ? QStringLiteral(" ORDER BY i.coditem") : QString()));
    q.bind(numped).exigir();
    QVector<QStringList> r;
    // The sheets pick these values by position, 0 to 5, so a change of order here must be carried
    // into them. The quantity leaves as formatted text, not as a number.
    while (q.proximo())
        r << QStringList{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString(),
                         Dinheiro::deBanco(q.valor(4)).formatar(QStringLiteral("#,##0.00")), q.valor(5).toString()};
    return r;
}

} // namespace

FolhaPedido::FolhaPedido(QString t) : titulo(std::move(t)) {
    // The title is copied from the member because t has already been moved from.
    relatorio.titulo = titulo;
}

std::optional<QString> FolhaPedido::parametro(const QString& nome) const {
    // parametros is searched before textosLongos and the first match wins, so a name repeated
    // further on is not reached. Asking for "cpfcli" finds CPFCLI.
    for (const auto* lista : {&parametros, &textosLongos})
        for (const ParametroFolha& p : *lista)
            if (p.nome.compare(nome, Qt::CaseInsensitive) == 0) return p.valor;
    return std::nullopt;
}

RelatorioBandas& FolhaPedido::montar() {
    RelatorioBandas& r = relatorio;
    const double L = r.larguraUtilMm();
    r.cabecalhoPagina.linhas = 1;
    r.cabecalhoPagina.desenhar = [this, L](DesenhoBanda& d, int) {
        d.texto({0, 0, L, 7}, titulo, {14, true}, AlinhamentoBanda::Centro, QStringLiteral("titulo"));
        d.texto({L - 50, 0, 50, kLinha}, QStringLiteral("Página {pagina} de {paginas}"), {8}, AlinhamentoBanda::Direita,
                QStringLiteral("pagina"));
        d.linha({0, 8}, {L, 8}, 0.3);
    };
    Banda bloco;
    bloco.alturaMm = 2;
    bloco.desenhar = [this, L](DesenhoBanda& d, int) {
        int i = 0;
        for (const ParametroFolha& p : parametros) {
            // An entry without a caption is skipped before i counts it, so it leaves no gap in the
            // block.
            if (p.rotulo.isEmpty()) continue;
            // Entries run left to right in two columns, and i / 2 is a whole-number row: for i =
            // 3, x is L / 2 and y is 1 + 1 * 5 = 6. The value starts 28 mm in and stops 2 mm short
            // of the next column.
            const double x = (i % 2) * L / 2, y = 1 + (i / 2) * kLinha;
            d.texto({x, y, 28, kLinha}, p.rotulo, {9, true});
            d.texto({x + 28, y, L / 2 - 30, kLinha}, p.valor, {9}, AlinhamentoBanda::Esquerda, p.nome);
            ++i;
        }
        // The division rounds up to count a half-filled last row: 7 captions take 4 rows, so fim
        // is 2 + 4 * 5 = 22.
        double fim = 2 + ((i + 1) / 2) * kLinha;
        for (const ParametroFolha& p : textosLongos) {
            d.texto({0, fim + 1, L, kLinha}, p.rotulo, {9, true});
            // The result of memo is added as the height of the text, so a long text pushes down
            // the next one and the closing line. From fim = 22 the caption sits at 23 and the text
            // at 28; a result of 10 moves fim to 38.
            fim += 1 + kLinha + d.memo({0, fim + 1 + kLinha, L, kLinha}, p.valor, {10}, AlinhamentoBanda::Esquerda, p.nome);
        }
        d.linha({0, fim}, {L, fim}, 0.3);
    };
    r.adicionar(bloco);
    // Gives the left edge and width of each column; a width that is 0 or missing takes what the
    // fixed columns leave. With widths 20, 0, 35, 12, 22, 18 and L = 190, the fixed ones sum to
    // 107, the second column gets 83 and the third starts at 103. Leave at most one column open:
    // two would each get the whole remainder and run past the edge.
    auto posicoes = [this, L] {
        QVector<std::pair<double, double>> p;
        double fixas = 0;
        for (double w : largurasMm) fixas += w;
        double x = 0;
        for (int i = 0; i < colunas.size(); ++i) {
            const double w = largurasMm.value(i) > 0 ? largurasMm.value(i) : L - fixas;
            p.push_back({x, w});
            x += w;
        }
        return p;
    };
    Banda linhas;
    // The row count is fixed here, so items appended after montar do not reach the table.
    linhas.linhas = itens.size();
    linhas.alturaMm = kLinha;
    linhas.alturaCabecalhoMm = kLinha + 1;
    linhas.cabecalho = [this, posicoes](DesenhoBanda& d) {
        const auto p = posicoes();
        for (int i = 0; i < colunas.size(); ++i)
            d.texto({p[i].first + 0.8, 0.5, p[i].second - 1.6, kLinha}, colunas[i], {9, true}, AlinhamentoBanda::Esquerda,
                    QStringLiteral("coluna%1").arg(i));
        d.caixa({0, 0, d.largura(), kLinha + 1});
    };
    linhas.desenhar = [this, posicoes](DesenhoBanda& d, int linha) {
        const auto p = posicoes();
        const QStringList& v = itens.at(linha);
        // value(i) gives an empty text when a row has fewer values than there are columns, and
        // values beyond the last column are not drawn.
        for (int i = 0; i < colunas.size(); ++i)
            d.texto({p[i].first + 0.8, 0.3, p[i].second - 1.6, kLinha}, v.value(i), {9}, AlinhamentoBanda::Esquerda,
                    QStringLiteral("item%1").arg(i));
        d.linha({0, kLinha}, {d.largura(), kLinha}, 0.1, true);
    };
    r.adicionar(linhas);
    r.paginar();
    return r;
}

std::optional<FolhaPedido> folhaControle(qint64 numped) {
    const auto c = clienteDoPedido(numped);
    if (!c) return std::nullopt;
    FolhaPedido f(QStringLiteral("IMPRESSÃO DE CONTROLE - PEDIDO %1").arg(numped));
    f.parametros = {{QStringLiteral("cliente"), QStringLiteral("Cliente:"), c->cliente},
                    {QStringLiteral("cpf"), QStringLiteral("CPF/CNPJ:"), c->cpf.isEmpty() ? c->cnpj : c->cpf},
                    {QStringLiteral("endereco"), QStringLiteral("Endereço:"), c->endereco},
                    {QStringLiteral("bairro"), QStringLiteral("Bairro:"), c->bairro},
                    {QStringLiteral("cidade2"), QStringLiteral("Cidade:"), c->cidade},
                    {QStringLiteral("tel1"), QStringLiteral("Telefone:"), c->tel1}};
    f.colunas = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Referência"), QStringLiteral("UND"),
                 QStringLiteral("Qtde."), QStringLiteral("Feito")};
    f.largurasMm = {20, 0, 35, 12, 22, 18};
    // i is a copy, because slot 5, which holds the brand as read, is overwritten with the box to
    // tick.
    for (QStringList i : itensDoPedido(numped, false)) {
        i[5] = QStringLiteral("[   ]");
        f.itens << i;
    }
    return f;
}

std::optional<FolhaPedido> folhaConferencia(qint64 numped) {
    const auto c = clienteDoPedido(numped);
    if (!c) return std::nullopt;
    FolhaPedido f(QStringLiteral("CONFERÊNCIA DE MATERIAL - PEDIDO %1").arg(numped));
    // The CPF, or the CNPJ when the CPF has no digit above zero.
    const bool semCpf = !digitosAcimaDeZero(c->cpf);
    f.parametros = {{QStringLiteral("cliente"), QStringLiteral("Cliente:"), c->cliente},
                    {QStringLiteral("CPFCLI"), QStringLiteral("CPF/CNPJ:"), semCpf ? c->cnpj : c->cpf},
                    {QStringLiteral("endereco"), QStringLiteral("Endereço:"), c->endereco},
                    {QStringLiteral("bairro"), QStringLiteral("Bairro:"), c->bairro},
                    {QStringLiteral("cidade2"), QStringLiteral("Cidade:"), c->cidade},
                    {QStringLiteral("telcli"), QStringLiteral("Telefone:"), c->tel1}};
    f.colunas = {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Marca"), QStringLiteral("UND"),
                 QStringLiteral("Qtde."), QStringLiteral("Conferido")};
    f.largurasMm = {20, 0, 30, 12, 22, 22};
    for (QStringList i : itensDoPedido(numped, true)) {
        // The brand has to move to slot 2 before slot 5 becomes the box; the other way round, the
        // row would show two boxes and no brand.
        i[2] = i[5];
        i[5] = QStringLiteral("[   ]");
        f.itens << i;
    }
    return f;
}

std::optional<FolhaPedido> folhaLumbrel(qint64 numped, const QString& usuario) {
    // The seller is the employee linked to the order's user: apelido unless it is blank, otherwise
    // nome. The LEFT JOINs keep the order when the customer, user or employee is missing.
    Consulta q(QStringLiteral(
        "SELECT c.fantasia, COALESCE(NULLIF(TRIM(f.apelido), ''), f.nome), p.dtpedido, p.dtprevisao"
        " FROM pedido p LEFT JOIN cadcliente c ON c.codcli = p.codcli LEFT JOIN cadusuario u ON u.codusur = p.codusur"
        " LEFT JOIN cadfunc f ON f.codfunc = u.codfunc WHERE p.numped = ?"));
    q.bind(numped).exigir();
    if (!q.proximo()) return std::nullopt;
    FolhaPedido f(QStringLiteral("PEDIDO LUMBREL"));
    f.parametros = {{QStringLiteral("cliente"), QStringLiteral("Cliente:"), q.valor(0).toString().trimmed()},
                    {QStringLiteral("vendedor"), QStringLiteral("Vendedor:"), q.valor(1).toString()},
                    {QStringLiteral("numped"), QStringLiteral("Pedido:"), QString::number(numped)},
                    {QStringLiteral("dtpedido"), QStringLiteral("Data:"), data(q.valor(2))},
                    {QStringLiteral("dtentrega"), QStringLiteral("Entrega:"), data(q.valor(3))},
                    {QStringLiteral("usuario"), QStringLiteral("Usuário:"), usuario}};
    f.colunas = {QStringLiteral("Item"), QStringLiteral("Referência"), QStringLiteral("Qtde."), QStringLiteral("Descrição")};
    f.largurasMm = {12, 40, 22, 0};
    // Every item, however many: the sheet goes on to further pages.
    int n = 0;
    for (const QStringList& i : itensDoPedido(numped, true)) {
        ++n;
        const QString k = QString::number(n);
        // These parameters have no caption, so the block skips them, yet parametro still finds
        // them. The second item gives r2, un2 and p2, the same values its table row shows.
        f.parametros << ParametroFolha{QStringLiteral("r") + k, {}, i[2]} << ParametroFolha{QStringLiteral("un") + k, {}, i[4]}
                     << ParametroFolha{QStringLiteral("p") + k, {}, i[1]};
        f.itens << QStringList{k, i[2], i[4], i[1]};
    }
    return f;
}

QVector<FolhaPedido> folhasCaneta(qint64 numped, const QString& usuario) {
    // The customer is the item's own codcli, not the order's, so one order can give sheets for
    // different customers. An unknown order gives an empty vector, just as one without pens does.
    Consulta q(QStringLiteral(
        "SELECT i.codcli, COALESCE(NULLIF(TRIM(c.fantasia), ''), c.cliente), i.codprod, p.descricao, p.referencia,"
        " i.CorImpressao, i.coracessorio, i.obs, i.textoimpressao, i.numped FROM pedidoitens i"
        " JOIN cadprod p ON p.codprod = i.codprod LEFT JOIN cadcliente c ON c.codcli = i.codcli"
        " WHERE i.numped = ? AND p.brinde = 'Caneta' ORDER BY i.coditem"));
    q.bind(numped).exigir();
    QVector<FolhaPedido> folhas;
    while (q.proximo()) {
        FolhaPedido f(QStringLiteral("CONFECÇÃO DE CANETAS - LUMBREL"));
        f.parametros = {{QStringLiteral("numped"), QStringLiteral("Pedido:"), q.valor(9).toString()},
                        {QStringLiteral("cliente"), QStringLiteral("Cliente:"), q.valor(1).toString().trimmed()},
                        {QStringLiteral("referencia"), QStringLiteral("Referência:"), q.valor(4).toString()},
                        {QStringLiteral("produto"), QStringLiteral("Produto:"), q.valor(3).toString()},
                        {QStringLiteral("coripressao"), QStringLiteral("Cor:"), q.valor(5).toString()},
                        {QStringLiteral("coracessorio"), QStringLiteral("Acessório:"), q.valor(6).toString()},
                        {QStringLiteral("usuario"), QStringLiteral("Usuário:"), usuario}};
        f.textosLongos = {{QStringLiteral("textoimpressao"), QStringLiteral("Texto a imprimir:"), q.valor(8).toString()},
                          {QStringLiteral("obs"), QStringLiteral("Observação:"), q.valor(7).toString()}};
        folhas << f;
    }
    return folhas;
}

} // namespace telvara::vendas
