#pragma once
// TfrmGeradorNFServico ("Gerador de Nota de Serviço"): records a service
// invoice (the header, its service lines, one free complement per line) and
// prints it on the pre-printed form of the layout chosen in the parameters.
// "Novo" writes the header at once; lines, complements and totals are written
// as they change (NotasServico); "Salvar" writes the header's fields with the
// CFOP of the customer's state. The five "Observação Aleatória" lines are
// only printed, never stored.
#include "receivables/NotasServico.h"
#include "screens/base/TfrmModelo.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace telvara {
class Grade;
class ModeloGrade;
}

namespace telvara::receber {

class TfrmGeradorNFServico : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGeradorNFServico(QWidget* dono = nullptr);

    // The workstation's clock (tests replace it).
    static inline std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // Header.
    QLineEdit* edtCodCli = nullptr;       // "Cod. Cliente:"
    QDateEdit* edtDtEmissao = nullptr;    // "Dt. Emissão:"
    QLineEdit* edtHrEmissao = nullptr;
    QLineEdit* edtTransacao = nullptr;    // "Transação"
    QLineEdit* edtNumNota = nullptr;      // "Nº Nota:"
    QLineEdit* edtCliente = nullptr;
    QLineEdit* edtEndereco = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCidade = nullptr;
    QLineEdit* edtCNPJ = nullptr;
    QLineEdit* edtCPF = nullptr;
    QLineEdit* edtCFOP = nullptr;
    // Line entry.
    QLineEdit* edtCodServico = nullptr;   // "Cód. Serviço:"
    QLineEdit* edtServico = nullptr;      // the service's description
    QLineEdit* edtQtde = nullptr;         // "Quantidade:"
    QLineEdit* edtVlUnit = nullptr;       // "Valor Unitário:"
    QPushButton* btnInserir = nullptr;
    // The lines.
    ModeloGrade* qryItens = nullptr;
    Grade* DBGrid1 = nullptr;             // "Serviços"
    QLabel* lblTotal = nullptr;           // after "Total:"
    QMenu* PopupMenu1 = nullptr;
    QAction* ExcluirItem1 = nullptr;
    QAction* InformarComplemento1 = nullptr;
    QAction* ObservacaoAleatoria1 = nullptr;
    // Panels.
    QGroupBox* pnlComplemento = nullptr;  // "Informe um Complemento"
    QLineEdit* edtComplemento = nullptr;
    QPushButton* btnFecharComplemento = nullptr; // "X"
    QGroupBox* pnlObservacoes = nullptr;  // "Observações"
    QList<QLineEdit*> edtObs;             // five lines
    QPushButton* btnFecharObs = nullptr;  // "Fechar"
    // Buttons.
    QPushButton* btnNovo = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

    // The invoice on the screen (its key), empty when none.
    const QString& transacao() const { return transacao_; }
    QStringList observacoes() const;

public slots:
    void btnNovoClick();
    void btnEditarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnPesquisarClick();
    void btnImprimirClick();
    void btnExcluirClick();
    void btnInserirClick();
    void edtCodCliExit();
    void edtCodServicoExit();
    void ExcluirItem1Click();
    void InformarComplemento1Click();
    void btnFecharComplementoClick();

private:
    enum class Modo { Vazio, Carregada, Editando };
    void montar();
    void ajustar(Modo modo, bool cabecalhoAberto = false);
    void carregar(const QString& numtranssaida);
    void lerItens();
    void mostrarCliente(const std::optional<ClienteNota>& c);
    void limpar();
    DadosCabecalho dadosCabecalho() const;

    NotasServico notas_;
    QString transacao_;
    Modo modo_ = Modo::Vazio;
    bool nova_ = false;            // created by "Novo" and not saved yet
    Dinheiro precoServico_;        // the service's unit price, for an empty "Valor Unitário:"
};

extern QPointer<TfrmGeradorNFServico> frmGeradorNFServico;

} // namespace telvara::receber
