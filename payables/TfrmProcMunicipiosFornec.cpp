#include "payables/TfrmProcMunicipiosFornec.h"

#include "payables/FornecedorRepositorio.h"
#include "screens/base/Grade.h"

#include <QVBoxLayout>
#include <QLineEdit>

namespace telvara::pagar {

QPointer<TfrmProcMunicipiosFornec> frmProcMunicipiosFornec;

TfrmProcMunicipiosFornec::TfrmProcMunicipiosFornec(QWidget* dono) : TelaPesquisa(dono, QStringLiteral("id")) {
    setObjectName(QStringLiteral("frmProcMunicipiosFornec"));
    resize(620, 420);
    QVBoxLayout* v = montar(QStringLiteral("Município"), QStringLiteral("DIGITE O NOME DO MUNICÍPIO"));
    qryMunicipios = montarLista(
        v, QStringLiteral("qryMunicipios"),
        {{QStringLiteral("id"), QStringLiteral("CÓDIGO"), larguraColuna(QStringLiteral("CÓDIGO00"))},
         {QStringLiteral("iduf"), QStringLiteral("CÓD. UF"), larguraColuna(QStringLiteral("CÓD. UF0"))},
         {QStringLiteral("nome"), QStringLiteral("MUNICIPIO"), larguraColuna(QStringLiteral("SANTA BÁRBARA D'OESTE00"))},
         {QStringLiteral("uf"), QStringLiteral("UF"), larguraColuna(QStringLiteral("UF00"))}});
    pesquisar();
}

void TfrmProcMunicipiosFornec::pesquisar() {
    Consulta q = FornecedorRepositorio::procurarMunicipios(edtPesquisa->text());
    carregar(q);
}

} // namespace telvara::pagar
