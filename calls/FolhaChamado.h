#pragma once
// The call sheet: one call with its customer, equipment and the parts used on
// each, the seals and labels used, the observation and the solution, on a
// text printout of 88 lines by 96 columns at 8 lines per inch.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace telvara {
class TextReport;
}

namespace telvara::chamados {

struct PecaFolha {
    QString codprod, serial, qt, descricao;
};

struct EquipamentoFolha {
    qint64 codID = 0;
    QString numequipamento, fabricante, modelo, numserie, tpcombustivel, defeito;
    QList<PecaFolha> pecas;
};

struct SeloFolha {
    QString numero, numserie, fabricante, modelo, numequipamento, tpcombustivel;
};

// Everything the sheet prints, as the call screen shows it.
struct DadosFolhaChamado {
    qint64 numero = 0;
    QString status, abertura, tipo, previsao, responsavel;
    QString tecnico, prioridade, categoria, numos, atendimento, hora;
    QString cliente, cnpj, fantasia, endereco, cidade;
    QString solicitante, contratante, assunto, observacao, solucao;
    QList<EquipamentoFolha> equipamentos;
    QList<PecaFolha> pecas;   // every part used on the call's equipment
    QList<SeloFolha> selos;
    QList<SeloFolha> lacres;
};

// Reads the call as saved, with the texts its screen shows.
DadosFolhaChamado lerFolhaChamado(qint64 codchamado);

// Free texts go on lines of this many characters (17 cpi across the page).
inline constexpr int LARGURA_TEXTO_FOLHA = 135;
// The text without blanks at its ends, cut into lines: at each line break
// and every LARGURA_TEXTO_FOLHA characters.
QStringList linhasDeTexto(const QString& texto, int largura = LARGURA_TEXTO_FOLHA);

// Sets the report up ("CHAMADO", 88 x 96 at 8 lpi, accents left out), builds
// the sheet into it and closes it (the preview, or the destination set).
void imprimirFolhaChamado(TextReport& r, const DadosFolhaChamado& d, const QDateTime& impressoEm,
                          const QString& impressoPor);

} // namespace telvara::chamados
