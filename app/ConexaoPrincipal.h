#pragma once
// Start-up's side of the database: the two configuration files, the sign-in
// of the program's account with its second password, the steps run after
// every connection, and the handler of a lost link.
#include "core/BancoDados.h"

#include <QString>
#include <optional>

namespace telvara {

// The first line of a text file, as it reads (no trimming; a trailing CR of a
// Windows line end is dropped). nullopt when the file cannot be read.
std::optional<QString> lerPrimeiraLinha(const QString& caminho);

struct ArquivosConfiguracao {
    QString servidor;  // first line of sys.txt
    QString banco;     // first line of banco.txt; BancoDadosPadrao when the file is missing or that line is blank
};

// Reads sys.txt and banco.txt beside the executable, else in the working
// folder. nullopt when sys.txt is in neither place or its first line is blank.
std::optional<ArquivosConfiguracao> lerArquivosConfiguracao();

// The connection at start-up: find the files, connect with SenhaBancoDados, then
// once with SenhaBancoDadosAlternativa. On failure shows the message and asks
// for the end of the program; returns false.
bool conectarBancoPrincipal();

// Adds FromEmail and EmailEnvio to cadparametos when they are missing. Runs
// after every successful connection; errors are swallowed.
void passoAposConectar();

// The number of rows of cadempresa; when it cannot be read the error is
// shown and the count is 0.
int contarEmpresas();

// The handler of a lost link: two silent attempts 50 ms apart, then the
// question, then one last attempt; ends the program when all fail.
void tratarQuedaConexao();

} // namespace telvara
