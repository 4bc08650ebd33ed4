#pragma once
// The printout of a single-instalment receipt: one A4 sheet with two copies,
// one in each half, separated by a dotted cutting line. Each copy carries the
// receipt's number, the company's letterhead with its logo, the value, the
// text "Recebemos de ...", the observation, the payment form, the place and
// date written out in full, and the signature line.
#include "printing/RelatorioBandas.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace telvara::receber {

// The values the screen hands over, named as the layout knows them.
struct ParametrosRecibo {
    QString RECIBO, MOEDA, OBS, Valor, ValorExtenso, Referencia, Cliente, Endereco, Bairro, Cidade, UF, CPF;
};

// The company's letterhead (the first row of cadempresa).
struct EmpresaRecibo {
    QString razaosocial, cnpj, endereco, bairro, cidade, telefone;
};

// Reads the first company row; empty fields when there is none. Throws ErroBanco.
EmpresaRecibo lerEmpresaRecibo();

// The logo of the receipts: the file of the setting LogotipoRecibo (a
// relative name is beside the program). A missing or unreadable file leaves
// the place empty.
QImage logotipoRecibo();

// The date as the receipt writes it: "5 de março de 2026", in Portuguese
// whatever the workstation's language.
QString dataPorExtenso(const QDate& data);

class RelReciboAvulso {
public:
    RelReciboAvulso(ParametrosRecibo parametros, EmpresaRecibo empresa, QDate impressao, QImage logo = {});

    // Lays the two copies out. The elements of each copy are named with its
    // prefix ("via1." and "via2."): titulo, empresa1..empresa4, rotuloValor,
    // valor, logo, texto, obs, moeda, local, assinatura.
    RelatorioBandas& montar();
    RelatorioBandas relatorio;

    // The text of a copy from "Recebemos de" to its reference.
    QString textoDaVia(int via) const;

private:
    void desenharVia(DesenhoBanda& d, int via) const;

    ParametrosRecibo p_;
    EmpresaRecibo empresa_;
    QDate impressao_;
    QImage logo_;
};

} // namespace telvara::receber
