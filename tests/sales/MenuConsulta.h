#pragma once
// The order search as its tests open it, and its list menu as a person uses it.
#include "sales/EstacaoTrabalho.h"
#include "sales/TfrmConsultaPedidos.h"
#include "tests/sales/DadosVendas.h"
#include "screens/base/Grade.h"
#include "tests/support/Entrada.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace telvara::teste {

// ANA signed in with branch 1 (company MATRIZ, the only one) and the
// workstation's clock at `agora`; returns the workstation before.
inline vendas::EstacaoTrabalho entrarNaConsulta(const QDateTime& agora) {
    entrarComo(QStringLiteral("2"));
    vendas::EstacaoTrabalho anterior = vendas::definirEstacaoTrabalho(
        {[agora] { return agora; }, [] { return QStringLiteral("10.0.0.5"); }});
    executarSql(QStringLiteral("INSERT INTO cadempresa (codempresa, razaosocial, apelido) VALUES (1, 'MATRIZ', 'MATRIZ')"));
    executarSql(QStringLiteral("INSERT INTO cadusurfilial (codusur, codfilial) VALUES (4, 1)"));
    estadoPrincipal().QtdeEmpresas = 1;
    return anterior;
}

// Opens the list's menu on a row (right click) and takes an entry, going into
// a submenu first when given.
inline void escolherNoMenu(vendas::TfrmConsultaPedidos& t, int linha, const QString& entrada, const QString& submenu = {}) {
    clicarLinha(t.DBGrid1, linha);
    const QRect r = t.DBGrid1->visualRect(t.DBGrid1->model()->index(linha, 0));
    QContextMenuEvent ev(QContextMenuEvent::Mouse, r.center(), t.DBGrid1->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(t.DBGrid1->viewport(), &ev);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto ir = [](QMenu* m, const QString& texto) {
        QAction* alvo = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == texto) alvo = a;
        ASSERT_NE(alvo, nullptr) << texto.toStdString();
        for (int i = 0; m->activeAction() != alvo && i <= m->actions().size(); ++i) QTest::keyClick(m, Qt::Key_Down);
        ASSERT_EQ(m->activeAction(), alvo);
    };
    if (!submenu.isEmpty()) {
        ir(menu, submenu);
        QTest::keyClick(menu, Qt::Key_Right);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
    }
    ir(menu, entrada);
    QTest::keyClick(menu, Qt::Key_Return);
}

} // namespace telvara::teste
