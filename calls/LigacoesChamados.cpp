#include "calls/LigacoesChamados.h"

#include "cadastros/TfrmCadCliente.h"
#include "calls/EquipamentoRepositorio.h"
#include "calls/TfrmCadEquipamentos.h"
#include "screens/base/AbrirTela.h"

namespace telvara::chamados {

void ligarAosCadastros()
{
    equipamentosDoCliente().listar = [](int codcli) { return EquipamentoRepositorio::consultaEquipamentos(codcli); };
    equipamentosDoCliente().abrir = [](QWidget* dono) {
        abrirDialogo(frmCadEquipamentos, [dono] { return new TfrmCadEquipamentos(dono); });
    };
}

} // namespace telvara::chamados
