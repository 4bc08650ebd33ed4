/*
 * Points the procurar and gravar hooks at CorrentistaRepositorio; a repeated call just stores the
 * same two pointers.
 */
#include "treasury/LigacoesTesouraria.h"

#include "screens/base/Correntistas.h"
#include "treasury/CorrentistaRepositorio.h"

namespace telvara::tesouraria {

void ligarCorrentistas() {
    acessoCorrentistas().procurar = &CorrentistaRepositorio::porDocumento;
    acessoCorrentistas().gravar = &CorrentistaRepositorio::gravarCorrentista;
}

} // namespace telvara::tesouraria
