#pragma once
// What the two base screens (TfrmModelo, TfrmMultiTela) share: the program-wide
// formats and tooltips set when a screen is created, the highlight of the
// focused edit box, and the screen's view of every key pressed inside it
// before its controls see the key.
#include "core/BancoDados.h"

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QFrame;
class QKeyEvent;
class QWidget;

namespace telvara {

// Program-wide number/date formats (decimal comma, thousands point,
// "dd/mm/yyyy", "hh:mm:ss") for the Qt widgets, and the yellow tooltips shown
// after 100 ms and hidden after 7000 ms. Safe to call at every screen creation.
void aplicarFormatosPrograma();

// The colours of the focused-field highlight.
inline QColor corCampoAtivo() { return QColor(Qt::yellow); }
inline QColor corCampoInativo() { return QColor(Qt::white); }

// True for the widgets the highlight colours: line edits (not the inner edit
// of a combo or spin box) and spin boxes.
bool ehCampoDeEdicao(const QWidget* w);

// The highlight: `foco` turns yellow, every other edit box of `tela` white.
void realcarCampoAtivo(QWidget* tela, QWidget* foco);

// The tooltip duration (7000 ms) on every widget of the screen.
void aplicarDicas(QWidget* tela);

// Watches a screen: keys pressed in any of its widgets go first to `teclas`
// (true = handled, the control never sees the key); Enter then moves the focus
// to the next control in tab order while `enterProximo` says so (not in
// multi-line texts or lists, which use Enter themselves; a focused button is
// pressed); the focus
// entering one of its edit boxes runs the highlight.
class ComportamentoTela : public QObject {
    Q_OBJECT
public:
    ComportamentoTela(QWidget* tela, std::function<bool(QKeyEvent*)> teclas,
                      std::function<bool()> enterProximo);
    ~ComportamentoTela() override;

    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    bool pertence(const QWidget* w) const;
    QPointer<QWidget> tela_;
    std::function<bool(QKeyEvent*)> teclas_;
    std::function<bool()> enterProximo_;
};

// Enter: the focus goes to the next control of the screen in tab order.
void focarProximoCampo(QWidget* tela, QWidget* atual);

// The screen's button captioned "Sair [ESC]", when it has one.
QAbstractButton* botaoSair(QWidget* tela);
// Clicks "Sair [ESC]" when the screen has it enabled; true when clicked.
bool clicarSair(QWidget* tela);

// The button pictures of the base screens, by index, 16x16 (ImagensHot) and
// 32x32 (Imagens): 1 "Editar", 2 "Salvar", 3 "Cancelar", 6 "Sair [ESC]",
// 8 "INFORMAR FALTA", 16 "Atualizar Configurações", 34 "Enviar"; 38 in all.
constexpr int kQuantidadeImagens = 38;
QIcon imagemBotao(int indice);
QSize tamanhoImagem(bool hot);

// The content panel Panel2, filling the screen, lowered inner bevel.
QFrame* criarPanel2(QWidget* tela);

// The queries a screen closes when it closes (FecharConsultas).
class ConsultasDaTela {
public:
    explicit ConsultasDaTela(std::initializer_list<Consulta*> iniciais) : lista_(iniciais) {}
    void registrar(Consulta* c) {
        if (c && !lista_.contains(c)) lista_.append(c);
    }
    void fechar() {
        for (Consulta* c : std::as_const(lista_)) c->fechar();
    }

private:
    QList<Consulta*> lista_;
};

// What both base screens do when created: Panel2, the program's formats, the
// dashed lines of their unit, and the watcher of keys and focus.
template <class Tela>
void montarTelaBase(Tela* tela) {
    tela->Panel2 = criarPanel2(tela);
    aplicarFormatosPrograma();
    Tela::LinhaTracos = QString(96, '-');
    Tela::LinhaTracosLonga = QString(133, '-');
    new ComportamentoTela(
        tela, [tela](QKeyEvent* e) { return tela->FormKeyDown(e); }, [tela] { return tela->EnterProximoCampo; });
}

} // namespace telvara
