#pragma once
// TfrmModelo: the base of every dialog screen. It gives the screen its content
// panel Panel2, the scratch queries qryEu and qryRotina, the program-wide
// formats, the yellow highlight of the focused edit box, Enter to the next
// field, Esc to "Sair [ESC]", F3 (calculator), F7 (product lookup), F12
// (remote support), and closes its queries when it closes.
//
// A descendant builds its controls on Panel2 in its constructor and sets its
// designed size with resize(); the screen opens 25 pixels taller. To handle
// keys of its own it overrides FormKeyDown and calls the base first (or not
// at all, to switch the base keys off).
#include "core/BancoDados.h"
#include "screens/base/ComportamentoTela.h"

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QKeyEvent;

namespace telvara {


class TfrmModelo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModelo(QWidget* dono = nullptr);
    ~TfrmModelo() override;

    // Content panel: descendants put their controls on it.
    QFrame* Panel2 = nullptr;
    // Button pictures by index (ImagensHot 16x16, Imagens 32x32).
    static QIcon ImagensHot(int indice) { return imagemBotao(indice); }
    static QIcon Imagens(int indice) { return imagemBotao(indice); }
    // Scratch queries on the shared connection.
    Consulta qryEu;
    Consulta qryRotina;

    // Values of the text printouts of the dialog screens.
    static inline int LinhaImpressao = 0;
    static inline QString LinhaTracos;
    static inline QString LinhaTracosLonga;

    // Enter moves to the next field (the sales and e-mail screens switch it off).
    bool EnterProximoCampo = true;

    // Handlers. A descendant's FormKeyDown calls this one first; true = handled.
    virtual bool FormKeyDown(QKeyEvent* e);
    void FormClose();

    // The keys, callable by tests and descendants.
    void teclaCalculadora();      // F3
    void teclaConsultaProdutos(); // F7
    void teclaSuporteRemoto();    // F12

    // Helpers of the dialog screens.
    static QString SomenteNumeros(const QString& texto);
    static QString VirgulaParaPonto(const QString& texto);
    static QString RemoverPontos(const QString& texto);
    static QString RemoverAcentos(const QString& texto);
    static QDate UltimoDiaDoMes(const QDate& data);
    static QDateTime UltimoDiaDoMes(const QDateTime& data);
    static QString TirarZerosEsquerda(const QString& texto);
    QString CodigoMoedaPorTipo(const QString& tipo);
    static bool ConectadoInternet();
    static bool BaixarArquivo(const QString& endereco, const QString& arquivo);
    // Starts a program without waiting (through lancador()); false when it did not start.
    static bool ExecutarPrograma(const QString& programa, const QString& parametros = {});
    static void LiberarMemoria();
    // Amount display formats of every list model of the screen: ",0.00;-,0.00" / "0.00".
    void FormatarValores();
    void FormatarValoresSimples();
    // Closes every query of the screen (qryEu, qryRotina, the registered ones).
    void FecharConsultas();
    // The highlight for the widget that has the focus.
    void RealcarCampoAtivo();

    // A descendant's own queries, closed by FecharConsultas.
    void registrarConsulta(Consulta* c);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    void setVisible(bool visivel) override;

private:
    ConsultasDaTela consultas_{&qryEu, &qryRotina};
    bool mostrada_ = false;
};

} // namespace telvara
