#include "screens/base/BotoesCadastro.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace telvara {

void BotoesCadastro::habilitar(bool novo, bool editar, bool salvar, bool cancelar, bool excluir, bool sair) const
{
    btnNovo->setEnabled(novo);
    btnAlterar->setEnabled(editar);
    btnSalvar->setEnabled(salvar);
    btnCancelar->setEnabled(cancelar);
    btnExcluir->setEnabled(excluir);
    btnSair->setEnabled(sair);
}

void BotoesCadastro::navegando(bool editar) const { habilitar(true, editar, false, false, false, true); }

void BotoesCadastro::inserindo() const { habilitar(false, false, true, true, false, false); }

void BotoesCadastro::editando(bool excluir) const { habilitar(false, false, true, true, excluir, false); }

bool BotoesCadastro::teclaDeFuncao(QKeyEvent* e) const
{
    QPushButton* b = nullptr;
    switch (e->key()) {
    case Qt::Key_F1: b = btnNovo; break;
    case Qt::Key_F2: b = btnAlterar; break;
    case Qt::Key_F5: b = btnSalvar; break;
    case Qt::Key_F6: b = btnCancelar; break;
    case Qt::Key_F8: b = btnExcluir; break;
    default: return false;
    }
    if (b && b->isEnabled() && b->isVisible())
        b->click();
    return true;
}

BotoesCadastro criarBotoesCadastro(QWidget* pai, QBoxLayout* layout, bool comTeclas)
{
    auto criar = [&](const char* nome, const QString& rotulo, const char* tecla) {
        auto* b = new QPushButton(comTeclas && tecla ? rotulo + QStringLiteral(" [") + QLatin1String(tecla)
                                                          + QLatin1Char(']')
                                                    : rotulo,
                                  pai);
        b->setObjectName(QLatin1String(nome));
        layout->addWidget(b);
        return b;
    };
    BotoesCadastro r;
    r.btnNovo = criar("btnNovo", QStringLiteral("Novo"), "F1");
    r.btnAlterar = criar("btnAlterar", QStringLiteral("Editar"), "F2");
    r.btnSalvar = criar("btnSalvar", QStringLiteral("Salvar"), "F5");
    r.btnCancelar = criar("btnCancelar", QStringLiteral("Cancelar"), "F6");
    r.btnExcluir = criar("btnExcluir", QStringLiteral("Excluir"), "F8");
    r.btnSair = criar("btnSair", QStringLiteral("Sair [ESC]"), nullptr);
    layout->addStretch();
    return r;
}

MolduraCadastro criarMolduraCadastro(QWidget* painel, bool comTeclas)
{
    auto* raiz = new QVBoxLayout(painel);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    MolduraCadastro m;
    m.botoes = criarBotoesCadastro(painel, barra, comTeclas);
    m.abas = new QTabWidget(painel);
    m.abas->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(m.abas, 1);
    return m;
}

} // namespace telvara
