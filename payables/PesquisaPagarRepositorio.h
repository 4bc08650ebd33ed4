#pragma once
// The statements of the searches of the payable entry: suppliers by a piece
// of their name, trade name or CNPJ; management accounts by a piece of their
// description, of one group or of all; the own-cheque leaves still free.
#include "core/BancoDados.h"

#include <QString>

namespace telvara::pagar {

class PesquisaPagarRepositorio {
public:
    // codfornec, fornecedor, fantasia, cgc, cidade, uf: by fornecedor, fantasia.
    static Consulta fornecedores(const QString& texto);
    // The suppliers whose name (fornecedor) holds the text, by name: codfornec,
    // fornecedor, fantasia, cgc, tel1.
    static Consulta fornecedoresPorNome(const QString& texto);
    // CodGrupoConta, Descricao by description.
    static Consulta gruposConta();
    // codconta, descricao of a group (0: every group) by description.
    static Consulta contas(const QString& texto, int grupo);
    // codbanco, banco of the bank list by name.
    static Consulta bancos();
    // The free leaves (DtPagamento null) of a bank (0: every bank), by bank
    // name and cheque number: CodCheque, NumCheque, banco, DtEmissaoTalao, CodBanco.
    static Consulta folhasDisponiveis(int codbanco);
    // One leaf: NumCheque, Valor, DtPagamento, Historico, Favorecido, UsuarioPagamento.
    static Consulta folha(int codcheque);
};

} // namespace telvara::pagar
