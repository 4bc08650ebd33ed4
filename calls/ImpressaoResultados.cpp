#include "calls/ImpressaoResultados.h"

#include "core/Auxiliares.h"
#include "core/Formatos.h"
#include "printing/TextReport.h"

namespace telvara::chamados {

namespace {

constexpr int kColunas = 96;
constexpr int kPrimeiraLinha = 6;
constexpr int kUltimaLinha = 88;
constexpr int kPedacoObs = 135;
constexpr int kLinhasObs = 5;

const QString TRACOS(96, u'-');
const CorpoRelatorio CORPO{kPrimeiraLinha, kUltimaLinha, false, TRACOS};

const Fonte F17(TamanhoFonte::S17cpp);
const Fonte F17N(TamanhoFonte::S17cpp, Negrito);
const Fonte F15(TamanhoFonte::S15cpp);
const Fonte F20(TamanhoFonte::S20cpp);
const Fonte F12N(TamanhoFonte::S12cpp, Negrito);

void prepararRelatorio(TextReport& r, const QString& titulo, TipoAcentuacao acentos) {
    r.TitulodoRelatorio = titulo;
    r.TamanhoQteLinhas = kUltimaLinha;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = acentos;
    r.NumerodeCopias = 1;
    r.Preview = true;
    r.MargemEsquerda = r.MargemDireita = r.MargemSuperior = r.MargemInferior = 5;
    r.OnSendMail = nullptr; // these printouts offer no e-mail
}

QString impressoEm(const QDateTime& agora) { return formatarDataHora(agora); }

// Lines 1 to 3 at the right margin, 20 cpi.
void cantoDireito(TextReport& r, int pagina, const Impressao& imp) {
    r.imprimirFim(1, kColunas, QStringLiteral("PÁGINA: %1 de &page&").arg(pagina), F20);
    r.imprimirFim(2, kColunas, QStringLiteral("IMPRESSO POR: ") + imp.usuario, F20);
    r.imprimirFim(3, kColunas, QStringLiteral("IMPRESSO EM: ") + impressoEm(imp.agora), F20);
}

struct Titulo {
    int coluna;
    QString texto;
};

void cabecalhoPainel(TextReport& r, const QString& titulo, const QList<Titulo>& colunas, const Impressao& imp) {
    r.OnNewPage = [&r, titulo, colunas, imp](int pagina) {
        r.imprimirCentro(1, 48, titulo, F12N);
        cantoDireito(r, pagina, imp);
        for (const Titulo& t : colunas) r.imprimir(4, t.coluna, t.texto, F17N);
        r.imprimir(5, 1, TRACOS);
    };
}

// Advance by n lines; past the last body line a new page starts at line 6.
void avancar(TextReport& r, int& linha, int n = 1) {
    linha += n;
    if (linha > kUltimaLinha) quebrarPagina(r, linha, CORPO);
}

QString dadosCliente(const LinhaChamado& l) {
    return l.cnpj + QStringLiteral(" - ") + QString::number(l.codcli) + QStringLiteral(" - ") + l.cliente +
           QStringLiteral(" - ") + l.fantasia;
}

QString cidadeUf(const LinhaChamado& l) { return l.cidade + QStringLiteral(" - ") + l.uf; }

} // namespace

QStringList linhasObservacao(const QString& complemento) {
    const QString texto = QStringLiteral("OBS.: ") + complemento;
    QStringList r;
    for (int i = 0; i < texto.size() && r.size() < kLinhasObs; i += kPedacoObs) r << texto.mid(i, kPedacoObs);
    return r;
}

LocalBlocoCliente localBlocoCliente(const QString& textoBusca) {
    // The digits typed (eleven zeros when there are none), leading zeros aside.
    QString digitos = SomenteNumeros(textoBusca);
    while (digitos.startsWith(u'0')) digitos.remove(0, 1);
    return digitos.size() >= 5 ? LocalBlocoCliente::Cabecalho : LocalBlocoCliente::SobCadaChamado;
}

void imprimirPendentes(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp,
                       const std::function<void()>& entreChamados) {
    prepararRelatorio(r, TITULO_PENDENTES, TipoAcentuacao::SemAcento);
    cabecalhoPainel(r, TITULO_PENDENTES,
                    {{1, QStringLiteral("DATA")},
                     {10, QStringLiteral("CHAMADO")},
                     {20, QStringLiteral("CLIENTE")},
                     {50, QStringLiteral("CIDADE")},
                     {80, QStringLiteral("CATEGORIA")}},
                    imp);
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    int linha = kPrimeiraLinha;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaChamado& l = linhas[i];
        r.imprimirAte(linha, 1, 8, formatarData(l.dtchamado), F17);
        r.imprimirAte(linha, 10, 18, QString::number(l.codchamado), F17N);
        r.imprimirAte(linha, 20, 48, l.cliente.left(35), F17N);
        r.imprimirAte(linha, 50, 78, l.cidade + u'-' + l.uf, F17);
        r.imprimirAte(linha, 80, kColunas, l.categoria, F17);
        avancar(r, linha);
        const QStringList obs = linhasObservacao(l.complemento);
        for (int k = 0; k < obs.size(); ++k) {
            if (k > 0) avancar(r, linha);
            r.imprimir(linha, 1, obs.at(k), F17);
        }
        const bool ultimo = i + 1 == linhas.size();
        avancar(r, linha, ultimo ? 1 : 2);
        if (!ultimo && entreChamados) entreChamados();
    }
    r.imprimir(linha, 1, TRACOS);
    r.fechar();
}

void imprimirAtendimento(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp) {
    prepararRelatorio(r, TITULO_ATENDIMENTO, TipoAcentuacao::SemAcento);
    cabecalhoPainel(r, TITULO_ATENDIMENTO,
                    {{1, QStringLiteral("DATA")},
                     {10, QStringLiteral("CHAMADO")},
                     {20, QStringLiteral("CLIENTE")},
                     {60, QStringLiteral("TÉCNICO")}},
                    imp);
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    int linha = kPrimeiraLinha;
    for (const LinhaChamado& l : linhas) {
        r.imprimirAte(linha, 1, 8, formatarData(l.dtchamado), F17);
        r.imprimirAte(linha, 10, 18, QString::number(l.codchamado), F17);
        r.imprimirAte(linha, 20, 58, l.cliente.left(40), F17);
        r.imprimirAte(linha, 60, kColunas, l.nome.left(40), F17);
        avancar(r, linha);
    }
    r.imprimir(linha, 1, TRACOS);
    r.fechar();
}

void imprimirCobranca(TextReport& r, const std::vector<LinhaChamado>& linhas, const Impressao& imp) {
    prepararRelatorio(r, TITULO_COBRANCA, TipoAcentuacao::SemAcento);
    cabecalhoPainel(r, TITULO_COBRANCA,
                    {{1, QStringLiteral("ENCERRADO")}, {10, QStringLiteral("CHAMADO")}, {20, QStringLiteral("CLIENTE")}},
                    imp);
    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return;
    int linha = kPrimeiraLinha;
    for (const LinhaChamado& l : linhas) {
        r.imprimirAte(linha, 1, 8, formatarData(l.DtEncerrado), F17);
        r.imprimirAte(linha, 10, 18, QString::number(l.codchamado), F17);
        r.imprimirAte(linha, 20, kColunas, l.cliente, F17);
        avancar(r, linha);
    }
    r.imprimir(linha, 1, TRACOS);
    r.fechar();
}

bool imprimirLista(TextReport& r, const std::vector<LinhaChamado>& linhas, const FiltrosImpressaoLista& filtros,
                   const Impressao& imp) {
    if (linhas.empty()) return false;
    prepararRelatorio(r, TITULO_LISTA, TipoAcentuacao::Transliterate);
    const bool blocoNoCabecalho = localBlocoCliente(filtros.textoBusca) == LocalBlocoCliente::Cabecalho;

    // The customer's line in the header ends before "IMPRESSO EM: ..." of
    // line 3 begins (a blank column between them); under a call it takes the
    // whole width. Longer texts are cut there, never run over.
    const QString textoImpressoEm = QStringLiteral("IMPRESSO EM: ") + impressoEm(imp.agora);
    const int inicioImpressoEm = TextReport::colunaInicial(TextReport::Alinhamento::Fim, kColunas,
                                                           textoImpressoEm.size(), TamanhoFonte::S20cpp,
                                                           TamanhoFonte::S12cpp);
    const int fimCabecalho = inicioImpressoEm - 2;
    // "ESTADO: ..." ends before the centred title begins.
    const QString tituloLista = QStringLiteral("RELAÇÃO DE CHAMADOS");
    const int fimEstado = TextReport::colunaInicial(TextReport::Alinhamento::Centro, 48, tituloLista.size(),
                                                    TamanhoFonte::S12cpp, TamanhoFonte::S12cpp) -
                          2;

    const LinhaChamado* atual = &linhas.front();
    const QString periodo = filtros.porPeriodo
                                ? QStringLiteral("PERÍODO: ") + filtros.dt1 + QStringLiteral(" A ") + filtros.dt2
                                : QStringLiteral("PERÍODO: TODOS");
    r.OnNewPage = [&r, &atual, filtros, periodo, imp, blocoNoCabecalho, fimCabecalho, fimEstado,
                   tituloLista](int pagina) {
        r.imprimirAte(1, 1, fimEstado, QStringLiteral("ESTADO: ") + filtros.estado, F17);
        r.imprimirCentro(1, 48, tituloLista, F12N);
        r.imprimirCentro(2, 48, periodo, F17N);
        if (blocoNoCabecalho) {
            r.imprimir(2, 1, QStringLiteral("DADOS DO CLIENTE: "), F17N);
            r.imprimirAte(3, 1, fimCabecalho, dadosCliente(*atual), F17);
            r.imprimirAte(4, 1, fimCabecalho, cidadeUf(*atual), F17);
        }
        cantoDireito(r, pagina, imp);
        r.imprimir(5, 1, TRACOS);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto()) return true;
    int linha = kPrimeiraLinha;
    for (const LinhaChamado& l : linhas) {
        atual = &l;
        r.imprimir(linha, 1, QStringLiteral("DADOS DO CHAMADO: "), F17N);
        avancar(r, linha);
        r.imprimirAte(linha, 1, 18, QStringLiteral("ABERTURA...: ") + formatarData(l.dtchamado), F17);
        r.imprimirAte(linha, 20, 48, QStringLiteral("STATUS.....: ") + l.status, F17);
        r.imprimirAte(linha, 50, 78, QStringLiteral("CHAMADO....: ") + QString::number(l.codchamado), F17);
        r.imprimirAte(linha, 80, kColunas, QStringLiteral("Nº OS......: ") + l.numos, F15);
        avancar(r, linha);
        r.imprimirAte(linha, 1, 18, QStringLiteral("ATENDIMENTO: ") + formatarData(l.dtatendimento), F17);
        r.imprimirAte(linha, 20, 48, QStringLiteral("CATEGORIA..: ") + l.categoria, F17);
        r.imprimirAte(linha, 50, kColunas, QStringLiteral("RESPOSÁVEL.: ") + l.nome, F17);
        avancar(r, linha);
        if (!blocoNoCabecalho) {
            r.imprimir(linha, 1, QStringLiteral("DADOS DO CLIENTE: "), F17N);
            avancar(r, linha);
            r.imprimirAte(linha, 1, kColunas, dadosCliente(l), F17);
            avancar(r, linha);
            r.imprimirAte(linha, 1, kColunas, cidadeUf(l), F17);
            avancar(r, linha);
        }
        if (linha != kPrimeiraLinha) {
            r.imprimir(linha, 1, TRACOS);
            avancar(r, linha);
        }
    }
    r.fechar();
    return true;
}

} // namespace telvara::chamados
