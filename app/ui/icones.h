#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRgb>

class QLabel;
class QWidget;

// Icons come from the bundled Material Icons font, by code point.
namespace lumetra::icones {

enum class Icone : char16_t {
    Escudo = 0xe9e0,            // shield
    Atualizar = 0xe5d5,         // refresh
    Desligar = 0xe8ac,          // power_settings_new
    Busca = 0xe8b6,             // search
    Estrela = 0xe838,           // star
    EstrelaVazia = 0xe83a,      // star_border
    Raio = 0xea0b,              // bolt
    Olho = 0xe8f4,              // visibility
    Relogio = 0xe8b5,           // schedule
    Sino = 0xe7f7,              // notifications_active
    Chevron = 0xe5cc,           // chevron_right
    SemSinal = 0xe648,          // wifi_off
    Voltar = 0xe5c4,            // arrow_back
    Compartilhar = 0xe80d,      // share
    Carteira = 0xe84f,          // account_balance
    Historico = 0xe889,         // history
    Lixeira = 0xe872,           // delete
    Fechar = 0xe5cd,            // close
    Alerta = 0xe002,            // warning
    Erro = 0xe000,              // error
    Sucesso = 0xe86c,           // check_circle
    Cancelar = 0xe5c9,          // cancel
    TendenciaAlta = 0xe8e5,     // trending_up
    TendenciaBaixa = 0xe8e3,    // trending_down
    TendenciaLateral = 0xe8e4,  // trending_flat
    AdicionarGrafico = 0xe97b,  // add_chart
    Calculadora = 0xea5f,       // calculate
    Maleta = 0xeb3f,            // business_center
    SetaBaixo = 0xe313,         // keyboard_arrow_down
    SetaCima = 0xe316,          // keyboard_arrow_up
    Banco = 0xe84f,             // account_balance
    Balanca = 0xeaf6,           // balance
    Pasta = 0xe2c7,             // folder
    Pagamentos = 0xef63,        // payments
    GraficoLinha = 0xe6e1,      // show_chart
    Trofeu = 0xea65,            // emoji_events
    Dolar = 0xe227,             // attach_money
    Globo = 0xe80b,             // public
    Adicionar = 0xe145,         // add
    Confirmar = 0xe5ca,         // check
    GraficoPizza = 0xe6c4,      // pie_chart
};

// The icon font's family name (registered by the theme at start-up).
QString familia();
QFont fonte(int tamanhoPx);
QString texto(Icone icone);

QPixmap pixmap(Icone icone, int tamanhoPx, QRgb cor);
// Normal look in `cor`; the disabled look dimmed.
QIcon icone(Icone icone, int tamanhoPx, QRgb cor);
// A label that shows the icon at its size.
QLabel* rotulo(Icone icone, int tamanhoPx, QRgb cor, QWidget* parent = nullptr);

}  // namespace lumetra::icones
