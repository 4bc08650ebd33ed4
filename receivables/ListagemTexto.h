#pragma once
// The page of the receivables' list printouts: 96 columns by 88 lines at 8
// lines per inch, 12 characters per inch, portrait, without accents, one
// copy, preview first, no e-mail button.
#include "printing/TextReport.h"

namespace telvara::receber {

inline void prepararListagem(TextReport& r, const QString& titulo) {
    r.TitulodoRelatorio = titulo;
    r.TamanhoQteLinhas = 88;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    r.FonteTamanhoPadrao = TamanhoFonte::S12cpp;
    r.Orientacao = TipoOrientacao::poPortrait;
    r.Acentuacao = TipoAcentuacao::SemAcento;
    r.NumerodeCopias = 1;
    r.Preview = true;
    r.OnSendMail = nullptr;
}

} // namespace telvara::receber
