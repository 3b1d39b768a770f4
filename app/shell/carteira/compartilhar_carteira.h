#pragma once

class QWidget;

namespace lumetra {

class EstadoCarteira;

// Shares the journal as a WhatsApp text: the open positions, or with `historico` the summary of
// the closed trades. The text always goes to the clipboard; when the share link cannot be opened
// a green bar says the text was copied. With no open position the open side shares nothing and
// says so (orange); with no closed trade the history side shares nothing. Messages show in the
// window of `origem`.
void compartilharCarteira(QWidget* origem, const EstadoCarteira& estado, bool historico);

}  // namespace lumetra
