#include "cadastros/GravacaoCliente.h"

#include "cadastros/ClienteRepositorio.h"
#include "core/BancoDados.h"
#include "core/Sessao.h"
#include "screens/base/Registro.h"

#include <optional>

namespace telvara::GravacaoCliente {

namespace {

const QString kIsento = QStringLiteral("ISENTO");

} // namespace

QString inscricaoEstadualAoSalvar(const QString& ie)
{
    const QString t = ie.trimmed();
    if (t != kIsento && !digitosAcimaDeZero(t))
        return kIsento;
    return ie;
}

bool criticaLigada()
{
    return valorUnico(QStringLiteral("SELECT CriticaCadCli FROM cadparametos ORDER BY codfilial LIMIT 1"))
               .toString()
               .trimmed()
           == QLatin1String("S");
}

bool municipioIncompleto(const QString& codmunicipio) { return codmunicipio.trimmed().size() < 5; }

bool cnpjDeOutroCliente(const Registro& registro)
{
    std::optional<int> proprio;
    if (registro.estado() == Registro::Estado::Editando)
        proprio = registro.valorOriginal(QStringLiteral("codcli")).toInt();
    return ClienteRepositorio::cnpjDuplicado(registro.texto(QStringLiteral("cnpj")), proprio);
}

DadosValidacaoCliente dadosDoRegistro(const Registro& registro)
{
    auto texto = [&registro](const char* coluna) { return registro.texto(QLatin1String(coluna)); };
    DadosValidacaoCliente d;
    d.endereco = texto("endereco");
    d.numero = texto("numero");
    d.codmunicipio = texto("codmunicipio");
    d.cep = texto("cep");
    d.cliente = texto("cliente");
    d.bairro = texto("bairro");
    d.tel1 = texto("tel1");
    d.cnpj = texto("cnpj");
    d.ie = texto("ie");
    d.fantasia = texto("fantasia");
    d.uf = texto("uf");
    return d;
}

CampoCliente validar(Registro& registro)
{
    DadosValidacaoCliente d = dadosDoRegistro(registro);
    const CampoCliente recusa = ValidarCadastro(d);
    if (d.cep != registro.texto(QStringLiteral("cep")))
        registro.definir(QStringLiteral("cep"), d.cep);
    return recusa;
}

Saida salvar(Registro& registro, const Sessao& sessao, const QDate& hoje)
{
    Saida saida;
    const QString ie = registro.texto(QStringLiteral("ie"));
    if (const QString nova = inscricaoEstadualAoSalvar(ie); nova != ie)
        registro.definir(QStringLiteral("ie"), nova);

    // Checked here too, not only when the field is left.
    if (cnpjDeOutroCliente(registro)) {
        saida.resultado = Resultado::CnpjDeOutroCliente;
        return saida;
    }
    if (criticaLigada()) {
        saida.campo = validar(registro);
        if (saida.campo != CampoCliente::Nenhum) {
            saida.resultado = Resultado::Recusado;
            return saida;
        }
    }
    if (municipioIncompleto(registro.texto(QStringLiteral("codmunicipio")))) {
        saida.resultado = Resultado::MunicipioIncompleto;
        return saida;
    }

    // The stamps of every save.
    registro.definir(QStringLiteral("dtultalteracao"), hoje);
    registro.definir(QStringLiteral("usualteracao"), sessao.UsuarioLogin);
    registro.definir(QStringLiteral("codfilial"), sessao.codigoEmpresa());
    registro.definir(QStringLiteral("importado"), QStringLiteral("N"));

    // The database error of the record's last failed save.
    auto falha = [&registro] {
        return registro.falha() ? *registro.falha() : ErroBanco::doPrograma(registro.erro());
    };
    try {
        if (registro.estado() == Registro::Estado::Inserindo) {
            // A code taken meanwhile fails as a duplicate key and the next
            // number is tried; a write whose reply was lost is looked up by
            // its code by salvar() and never written twice.
            ClienteRepositorio::inserirComNumeracao([&registro, &falha](int codigo) {
                registro.definir(QStringLiteral("codcli"), codigo);
                if (!registro.salvar())
                    throw falha();
            });
        } else if (!registro.salvar()) {
            throw falha();
        }
    } catch (const ErroBanco& e) {
        saida.resultado = Resultado::ErroAoGravar;
        saida.erro = e.texto();
        return saida;
    }
    saida.codcli = registro.valor(QStringLiteral("codcli")).toInt();
    return saida;
}

} // namespace telvara::GravacaoCliente
