#pragma once
// The program's QApplication: the last safety net of the error boundary. An
// exception that a handler let through (one not wrapped in protegido) ends
// the event being delivered, never the program: it is shown once, after the
// event, as the boundary shows errors, and the event loop goes on.
#include <QApplication>

namespace telvara {

class AplicacaoTelvara : public QApplication {
    Q_OBJECT
public:
    AplicacaoTelvara(int& argc, char** argv);

    bool notify(QObject* receptor, QEvent* evento) override;

    // How many errors the net has caught (and shown or merged into a message already due).
    int errosCapturados() const { return capturados_; }

private:
    void avisarDepois();

    int capturados_ = 0;
    bool avisoPendente_ = false;
};

} // namespace telvara
