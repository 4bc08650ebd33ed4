#pragma once
// The base of the call screen's tests: a signed-in user (ANA, code 4), a
// private customer (30, "POSTO ESTRELA"), a technician (7) and a product (55),
// and the call screen shown at its designed size.
#include "cadastros/TfrmProcCliente.h"
#include "calls/ChamadoRepositorio.h"
#include "calls/TfrmAberturaChamado.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "printing/TextReport.h"
#include "screens/base/Grade.h"
#include "tests/calls/EntradaChamados.h"
#include "tests/calls/TabelasChamados.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Modais.h"

#include <QPushButton>
#include <memory>

namespace telvara::teste {

class TesteTelaChamado : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        executarSql(QStringLiteral("INSERT INTO cadusuario (codusur, login, status, depto) VALUES (4, 'ANA', 'S', "
                                   "'SUPORTE')"));
        inserirCliente(30, QStringLiteral("POSTO ESTRELA"), QStringLiteral("P"));
        inserirFuncionario(7, QStringLiteral("JOAO TECNICO"));
        inserirProduto(55, QStringLiteral("PLACA CPU"));
        TextReport::definirDestino([](TextReport&) {});
        tela = std::make_unique<chamados::TfrmAberturaChamado>();
        tela->resize(880, 524);
        tela->show();
    }
    void TearDown() override {
        tela.reset();
        TextReport::definirDestino({});
        TesteComBanco::TearDown();
    }
    static QVariantMap chamado(qint64 n) { return chamados::ChamadoRepositorio::lerChamado(n); }
    static int contar(const QString& tabela, const QString& onde, const QVariantList& v = {}) {
        return valorUnico(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + onde, v)
            .toInt();
    }
    // "Novo" with the customer search answered by a pick of `cliente`; the call stays in editing.
    qint64 novoComCliente(const QString& cliente) {
        quandoAbrir<TfrmProcCliente>([cliente](TfrmProcCliente* p) {
            digitar(p->Edit1, cliente);
            ASSERT_GE(p->DBGrid1->model()->rowCount(), 1);
            escolherLinha(p->DBGrid1, 0);
        });
        clicar(tela->btnNovo);
        return tela->codChamado();
    }

    std::unique_ptr<chamados::TfrmAberturaChamado> tela;
};

} // namespace telvara::teste
