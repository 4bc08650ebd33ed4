#pragma once
// The customer list printout ("Relação de Clientes") of the customer register:
// six lines per customer on pages of 90 lines by 96 columns.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace telvara {

class TextReport;

// One customer as the printout shows it.
struct ClienteRelacao {
    int codcli = 0;
    QString cliente;
    QString fantasia;
    QString contato;
    QString tel1;
    QString telcontato;
    QString cpf;
    QString cnpj;
    QString ie;
    QString email;
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString tipocontrado;
};

// The document shown on "CPF/CNPJ......: ": the CPF when its digits form a
// number above zero, else the CNPJ when its digits do, else nothing.
QString documentoDoCliente(const ClienteRelacao& c);

// Sets the report up (title "Relação de Clientes", 90 x 96 at 8 lines per
// inch, 12 cpi, accents dropped, one copy, margins of 10 mm, no e-mail),
// writes the customers in order and closes it (the preview). `tipoContrato`
// is the text of the list's choice ("CONTRATO", "PARTICULAR" or "TODOS");
// `aposCliente` runs after each customer (the progress gauge).
void imprimirRelacaoClientes(TextReport& r, const QList<ClienteRelacao>& clientes, const QString& tipoContrato,
                             const QString& usuario, const QDateTime& agora,
                             const std::function<void(int feitos)>& aposCliente = {});

} // namespace telvara
