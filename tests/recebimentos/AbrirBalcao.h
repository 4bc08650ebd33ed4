#pragma once
// The receivables desk opened as the main window opens it, in front and
// ready for keys.
#include "receivables/TfrmRecebimentos.h"

#include <QTest>
#include <gtest/gtest.h>

namespace telvara::teste {

inline receber::TfrmRecebimentos* abrirBalcao() {
    receber::frmRecebimentos = new receber::TfrmRecebimentos();
    receber::frmRecebimentos->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(receber::frmRecebimentos.data()));
    return receber::frmRecebimentos.data();
}

} // namespace telvara::teste
