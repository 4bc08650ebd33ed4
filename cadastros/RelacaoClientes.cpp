/*
 * Lays the customers out as text lines on a TextReport, each with up to two items side by side,
 * and drives the page breaks itself. The report is configured and its page heading installed
 * before it is opened; an unopened report ends the job with nothing written. From then on one line
 * counter and one pending-break flag, shared by the local lambdas, decide where the next text
 * goes. The break is carried out by the next item line, not when the page fills up. Progress is
 * handed back to the caller after each customer.
 */
#include "cadastros/RelacaoClientes.h"

#include "cadastros/ValidarCadastro.h"

#include "printing/TextReport.h"

#include <algorithm>

namespace telvara {

namespace {

constexpr int kPrimeiraLinha = 6;
constexpr int kUltimaLinha = 90;
constexpr int kColunaDireita = 50;
constexpr int kColunas = 96;

} // namespace

QString documentoDoCliente(const ClienteRelacao& c)
{
    // The digits decide, not whether the text is empty: a CPF of "000.000.000-00" is passed over
    // and the CNPJ gets its turn.
    if (digitosAcimaDeZero(c.cpf))
        return c.cpf;
    if (digitosAcimaDeZero(c.cnpj))
        return c.cnpj;
    return {};
}

void imprimirRelacaoClientes(TextReport& r, const QList<ClienteRelacao>& clientes, const QString& tipoContrato,
                             const QString& usuario, const QDateTime& agora,
                             const std::function<void(int feitos)>& aposCliente)
{
    r.TitulodoRelatorio = QStringLiteral("Relação de Clientes");
    r.TamanhoQteLinhas = kUltimaLinha;
    r.TamanhoQteColunas = kColunas;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.MargemEsquerda = r.MargemDireita = r.MargemSuperior = r.MargemInferior = 10;
    r.OnSendMail = nullptr; // this printout offers no e-mail

    const QString tracos(96, u'-');
    const QString impressoEm = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Installed before the report opens, because the code below calls novaPagina just for later
    // pages. The texts are captured by value; the report itself by reference.
    r.OnNewPage = [&r, tipoContrato, usuario, impressoEm, tracos](int pagina) {
        r.imprimirCentro(1, 48, QStringLiteral("RELAÇÃO DE CLIENTES - ") + tipoContrato,
                         Fonte(TamanhoFonte::S12cpp, Negrito));
        const Fonte f20(TamanhoFonte::S20cpp);
        r.imprimirFim(1, 96, QStringLiteral("Página: %1 de &page&").arg(pagina), f20);
        r.imprimirFim(2, 96, QStringLiteral("Impresso em: ") + impressoEm, f20);
        r.imprimirFim(3, 96, QStringLiteral("Impresso por: ") + usuario, f20);
        r.imprimir(5, 1, tracos);
    };

    EscopoRelatorio escopo(r);
    if (!escopo.aberto())
        return;

    const Fonte f17(TamanhoFonte::S17cpp);
    int linha = kPrimeiraLinha;
    // The page breaks when the next text needs it, so that a list that fills
    // its last page exactly does not end on an empty one.
    bool quebraPendente = false;
    auto garantirPagina = [&] {
        if (quebraPendente) {
            r.novaPagina();
            quebraPendente = false;
        }
    };
    // Each item is cut where its room ends: the left one before column 50
    // (a blank column between), the right one at the page's edge.
    auto escreverLinha = [&](const QString& esquerda, const QString& direita) {
        garantirPagina();
        r.imprimirAte(linha, 1, kColunaDireita - 2, esquerda, f17);
        // A null right item leaves that half blank; a label joined to an empty value is not null
        // and still prints.
        if (!direita.isNull())
            r.imprimirAte(linha, kColunaDireita, kColunas, direita, f17);
        if (++linha > kUltimaLinha) {
            linha = kPrimeiraLinha;
            quebraPendente = true;
        }
    };

    int feitos = 0;
    for (const ClienteRelacao& c : clientes) {
        // A long name gives way to the code after it.
        const QString rotuloNome = QStringLiteral("RAZÃO SOCIAL..: ");
        const QString codigo = QStringLiteral(" - %1").arg(c.codcli, 4, 10, QLatin1Char('0'));
        // The room is counted in characters of the small font. For code 42 the label takes 16 and
        // " - 0042" takes 7, so 23 are set aside. The clamp to 0 matters because QString::left
        // with a negative count returns the whole text.
        const int cabeNome = TextReport::caracteresQueCabem(kColunaDireita - 2, TamanhoFonte::S17cpp,
                                                            TamanhoFonte::S12cpp)
                             - int(rotuloNome.size() + codigo.size());
        escreverLinha(rotuloNome + c.cliente.left(std::max(0, cabeNome)) + codigo,
                      QStringLiteral("CONTATO:......: ") + c.contato);
        escreverLinha(QStringLiteral("FANTASIA......: ") + c.fantasia, QStringLiteral("TELEFONE 1....: ") + c.tel1);
        escreverLinha(QStringLiteral("CPF/CNPJ......: ") + documentoDoCliente(c),
                      QStringLiteral("TEL. CONTATO..: ") + c.telcontato);
        escreverLinha(QStringLiteral("INSC. ESTADUAL: ") + c.ie, QStringLiteral("E-MAIL........: ") + c.email);
        escreverLinha(QStringLiteral("ENDEREÇO......: ") + c.endereco.trimmed() + QStringLiteral(", ")
                          + c.numero.trimmed(),
                      QStringLiteral("BAIRRO/CIDADE.: ") + c.bairro.trimmed() + u'/' + c.cidade.trimmed()
                          + QStringLiteral(" - ") + c.uf.trimmed());
        escreverLinha(QStringLiteral("TIPO..........: ")
                          + (c.tipocontrado == QLatin1String("C") ? QStringLiteral("CONTRATO")
                                                                  : QStringLiteral("PARTICULAR")),
                      QString());
        if (linha != kPrimeiraLinha) {
            r.imprimir(linha, 1, tracos);
            if (++linha >= kUltimaLinha) {
                linha = kPrimeiraLinha;
                quebraPendente = true;
            }
        }
        ++feitos;
        if (aposCliente)
            aposCliente(feitos);
    }
    r.fechar();
}

} // namespace telvara
