#pragma once
// What the tests of the deposit screens share: the session of user 4 (ANA)
// of branch 1, the screen shown in front, typing into a box as a person does
// before leaving it with Enter, and the checks of what both screens do alike.
// The screen's fixture puts the banks 1 (BANCO DO BRASIL) and 341 (ITAU) in
// the list of banks.
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Grade.h"
#include "tests/support/BancoDeTeste.h"
#include "tests/support/Entrada.h"
#include "tests/support/Modais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace telvara::teste {

template <class Tela>
class TesteTelaDeposito : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        sessao().UsuarioLogin = QStringLiteral("ANA");
        sessao().UsuarioCodigo = QStringLiteral("4");
        sessao().EmpresaCodigo = QStringLiteral("1");
    }
    void TearDown() override {
        tela.reset();
        TesteComBanco::TearDown();
    }
    // Shows the screen, once the rows it reads are in place.
    void abrir() {
        tela = std::make_unique<Tela>();
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    }
    // Types into a box and leaves it with Enter.
    void preencher(QLineEdit* e, const QString& texto) {
        digitar(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    int contar(const QString& sql) { return valorUnico(sql).toInt(); }

    // The bank box: a known number shows the bank's name; an unknown one
    // offers the screen's list of banks (`Lista`, titled `titulo`), and the
    // bank picked there is taken as if typed; declining leaves no name.
    template <class Lista>
    void conferirBancoDesconhecido(const QString& titulo) {
        clicar(tela->btnNovo);
        preencher(tela->edtNumBanco, QStringLiteral("1"));
        EXPECT_EQ(tela->lblNomeBanco->text(), "BANCO DO BRASIL");
        EXPECT_TRUE(msg->perguntas().isEmpty());
        msg->respostas = {Resposta::Nao};
        preencher(tela->edtNumBanco, QStringLiteral("999"));
        EXPECT_EQ(msg->perguntas(), QStringList({"Não foi encontrado este banco. Deseja procurar em uma lista?"}));
        EXPECT_TRUE(tela->lblNomeBanco->text().isEmpty());
        auto espera = quandoAbrir<Lista>([titulo](Lista* p) {
            EXPECT_EQ(p->windowTitle(), titulo);
            digitar(p->Edit1, QStringLiteral("ITA"));
            ASSERT_EQ(p->DBGrid1->model()->rowCount(), 1);
            QTest::keyClick(p->Edit1, Qt::Key_Down);
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
        });
        msg->respostas = {Resposta::Sim};
        preencher(tela->edtNumBanco, QStringLiteral("998"));
        EXPECT_TRUE(espera->liberada());
        EXPECT_EQ(tela->edtNumBanco->text(), "341");
        EXPECT_EQ(tela->lblNomeBanco->text(), "ITAU");
    }

    // "Novo" shows the user; "Cancelar" discards the open deposit (its row
    // in `tabela`) only once the user agrees, and then clears the bank box.
    void conferirCancelar(const QString& tabela) {
        const QString depositos = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
        clicar(tela->btnNovo);
        EXPECT_EQ(contar(depositos), 1);
        EXPECT_EQ(tela->lblCodUsuario->text(), "4");
        EXPECT_EQ(tela->lblUsuario->text(), "ANA");
        preencher(tela->edtNumBanco, QStringLiteral("341"));
        digitar(tela->edtAgencia, QStringLiteral("123456789"));
        EXPECT_EQ(tela->edtAgencia->text(), "12345678") << "eight characters at the most";
        msg->respostas = {Resposta::Nao};
        clicar(tela->btnCancelar);
        EXPECT_EQ(msg->perguntas(), QStringList({"Deseja realmente cancelar esta operação?"}));
        EXPECT_EQ(contar(depositos), 1);
        EXPECT_TRUE(tela->btnSalvar->isEnabled());
        EXPECT_EQ(tela->lblNomeBanco->text(), "ITAU");
        msg->respostas = {Resposta::Sim};
        clicar(tela->btnCancelar);
        EXPECT_EQ(contar(depositos), 0);
        EXPECT_FALSE(tela->btnSalvar->isEnabled());
        EXPECT_FALSE(tela->edtNumBanco->isEnabled());
        EXPECT_TRUE(tela->btnNovo->isEnabled());
        EXPECT_TRUE(tela->btnSair->isEnabled());
        EXPECT_EQ(tela->edtNumBanco->text(), "0");
        EXPECT_TRUE(tela->lblNomeBanco->text().isEmpty());
        EXPECT_TRUE(tela->edtAgencia->text().isEmpty());
    }

    std::unique_ptr<Tela> tela;
};

} // namespace telvara::teste
