#include "calls/FolhaChamado.h"

#include "core/Auxiliares.h"
#include "core/BancoDados.h"
#include "core/Formatos.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/SeloRepositorio.h"
#include "printing/TextReport.h"

namespace telvara::chamados {

namespace {

using T = TamanhoFonte;

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString data(const QVariant& v) { return v.isNull() ? QString() : formatarData(v.toDate()); }
QString hora(const QVariant& v) { return v.isNull() ? QString() : formatarHora(v.toTime()); }
QString quantidade(const QVariant& v) { return formatarValor(v.toDouble()); }

QList<PecaFolha> lerPecas(const QString& sql, const QVariantList& valores) {
    QList<PecaFolha> r;
    Consulta c = executarSql(sql, valores);
    while (c.proximo())
        r << PecaFolha{texto(c.valor("codprod")), texto(c.valor("serial")), quantidade(c.valor("qt")),
                       texto(c.valor("descricao"))};
    return r;
}

QList<SeloFolha> lerSelos(const QString& tipo, qint64 codchamado) {
    QList<SeloFolha> r;
    Consulta c = executarSql(sql::selosChamado(), {tipo, codchamado});
    while (c.proximo())
        r << SeloFolha{texto(c.valor("descricao")), texto(c.valor("numserie")), texto(c.valor("fabricante")),
                       texto(c.valor("modelo")), texto(c.valor("numequipamento")), texto(c.valor("tpcombustivel"))};
    return r;
}

const QString kTracos = QString(96, u'-');

} // namespace

QStringList linhasDeTexto(const QString& t, int largura) {
    QStringList r;
    const QString limpo = t.trimmed();
    if (limpo.isEmpty()) return {QString()};
    QString normalizado = limpo;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragrafo : normalizado.split(u'\n')) {
        if (paragrafo.isEmpty()) {
            r << QString();
            continue;
        }
        for (int i = 0; i < paragrafo.size(); i += largura) r << paragrafo.mid(i, largura);
    }
    return r;
}

DadosFolhaChamado lerFolhaChamado(qint64 codchamado) {
    DadosFolhaChamado d;
    Consulta c = executarSql(
        QStringLiteral(
            "SELECT c.*, f.nome AS nometecnico, u.login AS loginresponsavel, ct.cliente AS nomecontratante "
            "FROM cadchamado c LEFT JOIN cadfunc f ON f.codfunc = c.codtecnico "
            "LEFT JOIN cadusuario u ON u.codusur = c.codresponsavel AND u.status = 'S' "
            "LEFT JOIN cadcliente ct ON ct.codcli = c.CodContratante AND ct.Contratante = 'S' "
            "WHERE c.codchamado = ?"),
        {codchamado});
    if (!c.proximo()) return d;
    d.numero = codchamado;
    d.status = texto(c.valor("status"));
    d.abertura = data(c.valor("dtchamado")) + QStringLiteral(" ") + hora(c.valor("hrchamado"));
    d.tipo = texto(c.valor("tipo"));
    d.previsao = data(c.valor("dtprevisao"));
    d.responsavel = texto(c.valor("loginresponsavel"));
    d.tecnico = texto(c.valor("nometecnico"));
    d.prioridade = textoPrioridade(c.valor("prioridade"));
    d.categoria = categorias().contains(texto(c.valor("categoria"))) ? texto(c.valor("categoria")) : QString();
    d.numos = texto(c.valor("numos"));
    d.atendimento = data(c.valor("dtatendimento"));
    d.hora = hora(c.valor("hratendimento"));
    d.solicitante = texto(c.valor("Solicitante"));
    d.contratante = c.valor("CodContratante").toInt() == 0 ? QStringLiteral("<<< O PRÓPRIO >>>")
                                                           : texto(c.valor("nomecontratante"));
    d.assunto = texto(c.valor("assunto"));
    d.observacao = texto(c.valor("complemento"));
    d.solucao = texto(c.valor("solucao"));
    const int codcli = c.valor("codcli").toInt();

    Consulta cli = executarSql(sql::cliente(), {codcli});
    if (cli.proximo()) {
        d.cliente = texto(cli.valor("cliente"));
        d.cnpj = texto(cli.valor("cnpj"));
        d.fantasia = texto(cli.valor("fantasia"));
        d.endereco = texto(cli.valor("ENDCLI"));
        d.cidade = texto(cli.valor("CIDADECLI"));
    }

    Consulta eq = executarSql(sql::equipamentosChamado(), {codchamado});
    while (eq.proximo()) {
        EquipamentoFolha e;
        e.codID = eq.valor("codId").toLongLong();
        e.numequipamento = texto(eq.valor("numequipamento"));
        e.fabricante = texto(eq.valor("fabricante"));
        e.modelo = texto(eq.valor("modelo"));
        e.numserie = texto(eq.valor("numserie"));
        e.tpcombustivel = texto(eq.valor("tpcombustivel"));
        e.defeito = texto(eq.valor("defeito"));
        d.equipamentos << e;
    }
    for (EquipamentoFolha& e : d.equipamentos) e.pecas = lerPecas(sql::pecasEquipamento(), {codchamado, e.codID});
    d.pecas = lerPecas(sql::pecasChamado(), {codchamado});
    d.selos = lerSelos(TIPO_SELO, codchamado);
    d.lacres = lerSelos(TIPO_LACRE, codchamado);
    return d;
}

void imprimirFolhaChamado(TextReport& r, const DadosFolhaChamado& d, const QDateTime& impressoEm,
                          const QString& impressoPor) {
    r.TamanhoQteLinhas = 88;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = T::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.TitulodoRelatorio = QStringLiteral("CHAMADO");
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.MargemEsquerda = r.MargemDireita = r.MargemSuperior = r.MargemInferior = 5;
    r.OnSendMail = nullptr; // no e-mail hand-over for this sheet

    const Fonte f15(T::S15cpp), f15n(T::S15cpp, Negrito), f17(T::S17cpp), f17n(T::S17cpp, Negrito);
    r.OnNewPage = [&r, d, impressoEm, impressoPor, f15](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("CHAMADO TÉCNICO"), Fonte(T::S12cpp, Negrito));
        r.imprimirFim(1, 96, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), Fonte(T::S20cpp));
        r.imprimirFim(2, 96, QStringLiteral("IMPRESSO EM: ") + formatarDataHora(impressoEm), Fonte(T::S20cpp));
        r.imprimirFim(3, 96, QStringLiteral("IMPRESSO POR: ") + impressoPor, Fonte(T::S20cpp));
        r.imprimirAte(4, 1, 46, QStringLiteral("NÚMERO..: ") + QString::number(d.numero), f15);
        r.imprimirAte(5, 1, 46, QStringLiteral("STATUS..: ") + d.status, f15);
        r.imprimirAte(6, 1, 46, QStringLiteral("ABERTURA: ") + d.abertura, f15);
        r.imprimirAte(4, 48, 96, QStringLiteral("TIPO.......: ") + d.tipo, f15);
        r.imprimirAte(5, 48, 96, QStringLiteral("PREVISÃO...: ") + d.previsao, f15);
        r.imprimirAte(6, 48, 96, QStringLiteral("RESPONSÁVEL: ") + d.responsavel, f15);
        r.imprimir(7, 1, kTracos);
        r.imprimirAte(8, 1, 46, QStringLiteral("TÉCNICO...: ") + d.tecnico, f15);
        r.imprimirAte(9, 1, 46, QStringLiteral("PRIORIDADE: ") + d.prioridade, f15);
        r.imprimirAte(10, 1, 46, QStringLiteral("CATEGORIA.: ") + d.categoria, f15);
        r.imprimirAte(8, 48, 96, QStringLiteral("Nº OS......: ") + d.numos, f15);
        r.imprimirAte(9, 48, 96, QStringLiteral("ATENDIMENTO: ") + d.atendimento, f15);
        r.imprimirAte(10, 48, 96, QStringLiteral("HORA.......: ") + d.hora, f15);
        r.imprimir(11, 1, kTracos);
    };

    const CorpoRelatorio corpo{12, 88, false, kTracos};
    int LinhaImpressao = 12;
    auto avancar = [&](int vezes = 1) {
        for (int i = 0; i < vezes; ++i) avancarLinha(r, LinhaImpressao, corpo);
    };
    // A free text on as many lines as it needs.
    auto textoLivre = [&](const QString& t) {
        const QStringList linhas = linhasDeTexto(t);
        for (int i = 0; i < linhas.size(); ++i) {
            if (i > 0) avancar();
            r.imprimir(LinhaImpressao, 1, linhas.at(i), f17);
        }
    };

    // A table: the titles of its columns on one line, then a line a row;
    // every column but the first opens with a bar, and a row's text stops
    // where the next column starts.
    struct Coluna {
        int inicio;
        int fim;
        QString titulo;
    };
    auto celula = [](int i, const QString& t) { return i == 0 ? t : QStringLiteral("|") + t; };
    auto titulos = [&](const QList<Coluna>& colunas, const Fonte& f) {
        for (int i = 0; i < colunas.size(); ++i)
            r.imprimir(LinhaImpressao, colunas.at(i).inicio, celula(i, colunas.at(i).titulo), f);
        avancar();
    };
    auto linhaDaTabela = [&](const QList<Coluna>& colunas, const QStringList& valores, const Fonte& f) {
        for (int i = 0; i < colunas.size(); ++i)
            r.imprimirAte(LinhaImpressao, colunas.at(i).inicio, colunas.at(i).fim, celula(i, valores.value(i)), f);
        avancar();
    };
    const QList<Coluna> colunasEquipamentos{{1, 9, QStringLiteral("NºEQUIP.")},
                                            {10, 29, QStringLiteral("FABRICANTE")},
                                            {30, 44, QStringLiteral("MODELO")},
                                            {45, 74, QStringLiteral("NºSERIE")},
                                            {75, 96, QStringLiteral("COMBUSTÍVEL")}};
    const QList<Coluna> colunasPecasEquipamento{{1, 9, QStringLiteral("CÓDIGO")},
                                                {10, 29, QStringLiteral("SERIAL")},
                                                {30, 34, QStringLiteral("QTDE.")},
                                                {35, 96, QStringLiteral("DESCRIÇÃO")}};
    const QList<Coluna> colunasPecas{{1, 9, QStringLiteral("CÓDIGO")},
                                     {10, 19, QStringLiteral("SERIAL")},
                                     {20, 29, QStringLiteral("QT")},
                                     {30, 96, QStringLiteral("DESCRIÇÃO")}};
    const QList<Coluna> colunasSelos{{1, 14, QStringLiteral("NUMERAÇÃO")},  {15, 29, QStringLiteral("SERIAL")},
                                     {30, 44, QStringLiteral("FABRICANTE")}, {45, 59, QStringLiteral("MODELO")},
                                     {60, 74, QStringLiteral("NºEQUIP.")},   {75, 96, QStringLiteral("COMBUSTÍVEL")}};
    auto pecas = [&](const QList<Coluna>& colunas, const QList<PecaFolha>& lista, const Fonte& f) {
        titulos(colunas, f);
        for (const PecaFolha& p : lista) linhaDaTabela(colunas, {p.codprod, p.serial, p.qt, p.descricao}, f);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;

    r.imprimirAte(LinhaImpressao, 1, 96, QStringLiteral("CLIENTE.: ") + d.cliente, f15);
    avancar();
    r.imprimirAte(LinhaImpressao, 1, 96, QStringLiteral("CNPJ....: ") + d.cnpj, f15);
    avancar();
    r.imprimirAte(LinhaImpressao, 1, 96, QStringLiteral("FANTASIA: ") + d.fantasia, f15);
    avancar();
    r.imprimirAte(LinhaImpressao, 1, 96, QStringLiteral("ENDEREÇO: ") + d.endereco, f15);
    avancar();
    r.imprimirAte(LinhaImpressao, 1, 96, QString(10, u' ') + d.cidade, f15);
    avancar();
    r.imprimir(LinhaImpressao, 1, kTracos);
    avancar();
    r.imprimirAte(LinhaImpressao, 1, 46, QStringLiteral("SOLICITANTO/FUNÇÃO: ") + d.solicitante, f15);
    r.imprimirAte(LinhaImpressao, 48, 96, QStringLiteral("CONTRATANTE: ") + d.contratante, f15);
    avancar();
    {
        // The subject wraps under itself, inside the page's 120 columns at 15 cpi.
        const QString titulo = QStringLiteral("ASSUNTO...........: ");
        const QStringList linhas = linhasDeTexto(d.assunto, 120 - int(titulo.size()));
        for (int i = 0; i < linhas.size(); ++i) {
            if (i > 0) avancar();
            r.imprimir(LinhaImpressao, 1, (i == 0 ? titulo : QString(titulo.size(), u' ')) + linhas.at(i), f15);
        }
    }
    avancar();
    r.imprimir(LinhaImpressao, 1, kTracos);
    avancar();
    r.imprimir(LinhaImpressao, 1, QStringLiteral("OBSERVAÇÃO"), f15n);
    avancar();
    textoLivre(d.observacao);
    avancar(2);

    if (!d.equipamentos.isEmpty()) {
        avancar(2);
        r.imprimir(LinhaImpressao, 1, QStringLiteral("EQUIPAMENTOS DO CHAMADO"), f15n);
        avancar();
        titulos(colunasEquipamentos, f15);
        for (const EquipamentoFolha& e : d.equipamentos) {
            linhaDaTabela(colunasEquipamentos,
                          {e.numequipamento, e.fabricante, e.modelo.left(15), e.numserie, e.tpcombustivel}, f15);
            if (!e.pecas.isEmpty()) {
                r.imprimir(LinhaImpressao, 1, QStringLiteral("ITENS UTILIZADOS NO CONSERTO"), f17n);
                avancar();
                pecas(colunasPecasEquipamento, e.pecas, f17);
            }
            avancar();
            r.imprimir(LinhaImpressao, 1, QStringLiteral("DEFEITO: "), f17n);
            avancar();
            textoLivre(e.defeito);
            avancar(2);
        }
    }
    avancar();

    if (!d.pecas.isEmpty()) {
        avancar();
        r.imprimir(LinhaImpressao, 1, kTracos);
        avancar();
        r.imprimir(LinhaImpressao, 1, QStringLiteral("ITENS UTILIZADOS NO CONSERTO"), f15n);
        avancar();
        pecas(colunasPecas, d.pecas, f15);
    }

    auto selos = [&](const QString& titulo, const QList<SeloFolha>& lista) {
        if (lista.isEmpty()) return;
        avancar(2);
        r.imprimir(LinhaImpressao, 1, titulo, f15n);
        avancar();
        titulos(colunasSelos, f15);
        for (const SeloFolha& s : lista)
            linhaDaTabela(colunasSelos,
                          {s.numero, s.numserie, s.fabricante.left(15), s.modelo, s.numequipamento, s.tpcombustivel},
                          f15);
    };
    selos(QStringLiteral("SELOS UTILIZADOS"), d.selos);
    selos(QStringLiteral("LACRES UTILIZADOS"), d.lacres);

    r.imprimir(LinhaImpressao, 1, kTracos);
    avancar();
    r.imprimir(LinhaImpressao, 1, QStringLiteral("SOLUÇÃO"), f15n);
    avancar();
    textoLivre(d.solucao);
    r.fechar();
}

} // namespace telvara::chamados
