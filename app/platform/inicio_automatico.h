#pragma once

#include <QString>

namespace lumetra {

// The argument of the start at log-in: the program opens in the tray, without its window.
inline constexpr char kArgumentoMinimizado[] = "--minimizado";

// The per-user entry that starts the program when the user logs in: on Windows the value
// "Lumetra Invest" under HKCU\Software\Microsoft\Windows\CurrentVersion\Run, on Linux the XDG
// autostart entry <pasta de configuração>/autostart/br.com.lumetrainvest.LumetraInvest.desktop.
class InicioAutomatico {
  public:
    static constexpr char kIdDesktop[] = "br.com.lumetrainvest.LumetraInvest";
    // Where the Linux package installs the program; elsewhere (a build tree, a copy) the entry
    // names the program's own path.
    static constexpr char kProgramaInstalado[] = "/usr/bin/lumetra-invest";

    // `caminhoPrograma`: the program to start (default: this one). `pastaConfiguracao`: the
    // user's configuration folder on Linux (default: $XDG_CONFIG_HOME or ~/.config).
    explicit InicioAutomatico(QString caminhoPrograma = {}, QString pastaConfiguracao = {});

    bool ativo() const;
    // Writes or removes the entry; false when that failed (the entry is then as before).
    bool definir(bool ligado);

    // The command line the entry runs.
    QString comando() const;
    // The Linux entry's file.
    QString arquivoDesktop() const;

  private:
    QString _programa;
    QString _pastaConfiguracao;
};

}  // namespace lumetra
