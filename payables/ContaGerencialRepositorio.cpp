/*
 * Reads, saves, deletes and prints the management accounts through static methods that keep no
 * state between calls. The list and the single read share one SELECT and one row converter, so the
 * column order ties them together. Saving checks the group through the same lookup that callers
 * can use, and deletion tests for payables twice, once for the message and again inside the
 * DELETE. Printing works on accounts already read and touches no table.
 */
#include "payables/ContaGerencialRepositorio.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"

namespace telvara::pagar {

const QString ContaGerencialRepositorio::GrupoInexistente = QStringLiteral("Não foi encontrado esse grupo informado.");

namespace {
const QString Atencao = QStringLiteral("Atenção");
// daLinha reads these columns by position, so a change in their order must be made there too. The
// LEFT JOIN keeps accounts whose group does not exist, which an inner join would hide.
const QString Colunas = QStringLiteral(
    "SELECT g.codconta, g.descricao, COALESCE(gr.Descricao, 'SEM GRUPO') AS grupo, g.codgrupoconta, g.despesa,"
    " g.Fixa, g.CodContaN4 FROM cadcontagerencial g LEFT JOIN cadgrupoconta gr ON gr.CodGrupoConta = g.codgrupoconta");

// Needs a query built on Colunas and already on a row. Column 2, the group's name, is skipped
// because the struct carries the group's key alone.
ContaGerencial daLinha(const Consulta& q) {
    ContaGerencial c;
    c.codconta = q.valor(0).toInt();
    c.descricao = q.valor(1).toString();
    c.codgrupoconta = q.valor(3).toInt();
    c.despesa = q.valor(4).toString();
    c.fixa = q.valor(5).toString();
    c.codContaN4 = q.valor(6).toInt();
    return c;
}
} // namespace

Consulta ContaGerencialRepositorio::lista(const QString& texto) {
    // The text matches anywhere in the description, with its own wildcards escaped; a blank text
    // becomes %% and brings every account whose description is not null. The key settles the order
    // of equal descriptions.
    Consulta q(Colunas + QStringLiteral(" WHERE g.descricao LIKE ? ORDER BY g.descricao, g.codconta"));
    q.bind(u'%' + escaparLike(texto.trimmed()) + u'%').exigir();
    return q;
}

QList<ContaGerencial> ContaGerencialRepositorio::todas() {
    // The query comes back executed but not yet on a row, so the loop's first proximo() reaches
    // the first account.
    Consulta q = lista(QString());
    QList<ContaGerencial> r;
    while (q.proximo()) r << daLinha(q);
    return r;
}

std::optional<ContaGerencial> ContaGerencialRepositorio::ler(int codconta) {
    Consulta q(Colunas + QStringLiteral(" WHERE g.codconta = ?"));
    q.bind(codconta).exigir();
    if (!q.proximo()) return std::nullopt;
    return daLinha(q);
}

Consulta ContaGerencialRepositorio::grupos() {
    Consulta q(QStringLiteral("SELECT CodGrupoConta, Descricao FROM cadgrupoconta ORDER BY Descricao, CodGrupoConta"));
    q.exigir();
    return q;
}

std::optional<QString> ContaGerencialRepositorio::grupo(int codgrupoconta) {
    Consulta q(QStringLiteral("SELECT Descricao FROM cadgrupoconta WHERE CodGrupoConta = ?"));
    q.bind(codgrupoconta).exigir();
    // No value means no such group. A group with a null description still returns a value, an
    // empty text, so salvar accepts it.
    if (!q.proximo()) return std::nullopt;
    return q.valor(0).toString();
}

Recusa ContaGerencialRepositorio::salvar(ContaGerencial& c) {
    // The description is changed in `c` itself, even when the save is then refused.
    c.descricao = c.descricao.trimmed().toUpper();
    if (c.descricao.isEmpty()) return {Atencao, QStringLiteral("Informe a descrição da conta.")};
    if (!grupo(c.codgrupoconta)) return {Atencao, GrupoInexistente};
    // Anything but an exact "N" is stored as "S", and on the next line anything but an exact "S"
    // as "N". `c` keeps the letters it came with.
    const QString despesa = c.despesa == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
    const QString fixa = c.fixa == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    if (c.codconta <= 0) {
        Consulta q(QStringLiteral("INSERT INTO cadcontagerencial (codgrupoconta, descricao, despesa, Fixa, CodContaN4)"
                                  " VALUES (?, ?, ?, ?, ?)"));
        q.bind(c.codgrupoconta).bind(c.descricao).bind(despesa).bind(fixa).bind(c.codContaN4).exigir();
        // With the key written back, a second save of the same `c` is an update and not another
        // insert.
        c.codconta = q.ultimoId().toInt();
        return {};
    }
    Consulta q(QStringLiteral("UPDATE cadcontagerencial SET codgrupoconta = ?, descricao = ?, despesa = ?, Fixa = ?,"
                              " CodContaN4 = ? WHERE codconta = ?"));
    q.bind(c.codgrupoconta).bind(c.descricao).bind(despesa).bind(fixa).bind(c.codContaN4).bind(c.codconta).exigir();
    // Updating a key that is gone raises no error, so the row is read back. The affected count
    // would not do: some databases report 0 when the values were already the same.
    if (!ler(c.codconta)) return {Atencao, QStringLiteral("Esta conta foi excluída por outro usuário.")};
    return {};
}

Recusa ContaGerencialRepositorio::excluir(int codconta) {
    // This count gives the user the number of payables in the way; the DELETE below makes the same
    // test again in its own statement.
    Consulta uso(QStringLiteral("SELECT COUNT(*) FROM contaspagar WHERE codconta = ?"));
    uso.bind(codconta).exigir();
    uso.proximo();
    const int n = uso.valor(0).toInt();
    if (n > 0)
        return {Atencao, QStringLiteral("Esta conta gerencial está em %1 lançamento(s) do contas a pagar e não pode ser "
                                        "excluída.")
                             .arg(n)};
    // A payable booked to it meanwhile keeps it.
    Consulta d(QStringLiteral("DELETE FROM cadcontagerencial WHERE codconta = ?"
                              " AND NOT EXISTS (SELECT 1 FROM contaspagar WHERE codconta = ?)"));
    d.bind(codconta).bind(codconta).exigir();
    // No row deleted can mean an account booked since the count or one already gone, hence the
    // advice to read the list again.
    if (d.linhasAfetadas() != 1) return {Atencao, QStringLiteral("Esta conta não pôde ser excluída. Leia a lista novamente.")};
    return {};
}

int ContaGerencialRepositorio::repararGrupos() {
    Consulta p(QStringLiteral("SELECT CodGrupoConta FROM cadgrupoconta ORDER BY CodGrupoConta LIMIT 1"));
    p.exigir();
    const int primeiro = p.proximo() ? p.valor(0).toInt() : 0;
    // NULL needs its own test, since NULL NOT IN a list of keys is never true. With no groups at
    // all the subquery is empty, so every account gets 0, which salvar refuses as a group.
    Consulta u(QStringLiteral("UPDATE cadcontagerencial SET codgrupoconta = ? WHERE codgrupoconta IS NULL"
                              " OR codgrupoconta NOT IN (SELECT CodGrupoConta FROM cadgrupoconta)"));
    u.bind(primeiro).exigir();
    return u.linhasAfetadas();
}

void imprimirContasGerenciais(TextReport& r, const QList<ContaGerencial>& contas, const QDateTime& emissao,
                              const QString& login) {
    constexpr int kLinhas = 88;
    constexpr int kPrimeira = 6;
    constexpr int kPorPagina = kLinhas - kPrimeira + 1;
    r.TamanhoQteLinhas = kLinhas;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.TitulodoRelatorio = QStringLiteral("Relação de Contas Gerenciais");
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    const int paginas = std::max<int>(1, (int(contas.size()) + kPorPagina - 1) / kPorPagina);
    const Fonte miudo(TamanhoFonte::S20cpp);
    const Fonte corpo(TamanhoFonte::S17cpp);
    // The total in "Página x de y" is fixed before the first row is printed, so kPorPagina must
    // agree with the page break in the loop below.
    const auto cabecalho = [&](int pagina) {
        r.imprimirCentro(1, 48, SemAcentos(QStringLiteral("Relação de Contas Gerenciais")), Fonte(Negrito));
        r.imprimirFim(1, 90, SemAcentos(QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas)), miudo);
        r.imprimirFim(2, 90, QStringLiteral("Impresso em: ") + formatarDataHora(emissao), miudo);
        r.imprimirFim(3, 90, QStringLiteral("Impresso por: ") + login, miudo);
        r.imprimir(4, 1, QStringLiteral("Codigo"), corpo);
        r.imprimir(4, 10, QStringLiteral("Descricao"), corpo);
        r.imprimir(4, 50, QStringLiteral("Grupo"), corpo);
        r.imprimir(4, 60, QStringLiteral("Despesa"), corpo);
        r.imprimir(4, 70, QStringLiteral("Fixa"), corpo);
        r.imprimir(4, 80, QStringLiteral("Conta Contabil"), corpo);
        r.imprimir(5, 1, QString(96, u'-'));
    };
    int pagina = 1;
    int linha = kPrimeira;
    cabecalho(pagina);
    for (const ContaGerencial& c : contas) {
        // Tested before a row is printed and not after, so a last page filled exactly is not
        // followed by an empty one.
        if (linha > kLinhas) {
            r.novaPagina();
            cabecalho(++pagina);
            linha = kPrimeira;
        }
        r.imprimir(linha, 1, QString::number(c.codconta), corpo);
        // The description stops at column 49 to stay clear of the group's key at column 50.
        r.imprimirAte(linha, 10, 49, SemAcentos(c.descricao), corpo);
        r.imprimir(linha, 50, QString::number(c.codgrupoconta), corpo);
        r.imprimir(linha, 60, c.despesa, corpo);
        r.imprimir(linha, 70, c.fixa, corpo);
        r.imprimir(linha, 80, QString::number(c.codContaN4), corpo);
        ++linha;
    }
    r.fechar();
}

} // namespace telvara::pagar
