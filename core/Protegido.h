#pragma once
// The error boundary of every handler (button, key, timer, list pick): an
// exception never leaves a handler. It becomes one message in Portuguese
// ("Atenção", error icon) whose detail holds the technical text (the server's
// English text and code for a database error); the handler stops where it
// failed and the screen goes on.
//
//   connect(btnSalvar, &QPushButton::clicked, this, protegido(this, &TfrmX::btnSalvarClick));
//   connect(edtBusca, &QLineEdit::textChanged, this, protegido([this] { lerLista(); }));
//   executarProtegido([&] { repositorio.gravar(linha); });   // false when it failed
//
// A guarded handler called by another guarded handler on the same event
// (a field changed by code, a button clicked by code) lets the error go on to
// the outer one, so that the outer handler stops as well; a handler run by a
// nested event loop (a modal dialog opened by the outer handler) is a
// boundary of its own.
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace telvara {

class Consulta;

// What the user reads of an error, and the technical text behind it.
struct DescricaoErro {
    QString texto;
    QString detalhe;
};

DescricaoErro descreverErro(const std::exception& erro);
// The exception being handled (inside a catch block), whatever its type.
DescricaoErro descreverErroAtual();

// Shows the error as the boundary does (one message with its detail).
void avisarErro(const std::exception& erro);
// The same for a statement run with Consulta::executar() that returned false.
void avisarErro(const Consulta& falhou);

// Runs a step whose failure is shown at once and does not stop the handler
// that runs it (a list read after a write, say); false when it failed.
bool tentarEAvisar(const std::function<void()>& passo);

// Runs the action inside the boundary; false when it raised an error, which
// was then shown (or passed on to the guarded handler that called this one).
bool executarProtegido(const std::function<void()>& acao);

// True while a guarded handler runs at the current event-loop level: an
// error raised now belongs to it.
bool handlerProtegidoAtivo();

// Lets pending events through from inside a handler (a long loop); the
// handlers they run are boundaries of their own.
void processarEventosPendentes();

// A handler wrapped in the boundary, for connect(): a callable object, or an
// object and one of its member functions. The wrapped handler takes the
// signal's arguments it can take, as the handler itself would.
template <class F>
class HandlerProtegido {
public:
    explicit HandlerProtegido(F f) : f_(std::move(f)) {}
    template <class... A>
    auto operator()(A&&... a) const -> decltype(std::invoke(std::declval<const F&>(), std::forward<A>(a)...), void()) {
        executarProtegido([&] { std::invoke(f_, std::forward<A>(a)...); });
    }

private:
    F f_;
};

template <class F>
HandlerProtegido<std::decay_t<F>> protegido(F&& f) {
    return HandlerProtegido<std::decay_t<F>>(std::forward<F>(f));
}

template <class T, class R, class C, class... P>
auto protegido(T* objeto, R (C::*metodo)(P...)) {
    return protegido([objeto, metodo](P... p) { (objeto->*metodo)(std::forward<P>(p)...); });
}

template <class T, class R, class C, class... P>
auto protegido(T* objeto, R (C::*metodo)(P...) const) {
    return protegido([objeto, metodo](P... p) { (objeto->*metodo)(std::forward<P>(p)...); });
}

} // namespace telvara
