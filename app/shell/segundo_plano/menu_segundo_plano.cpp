/*
 * Builds the menu that switches the background alerts and the start at log-in, and opens it at a
 * button. The items take their state from AlertasSegundoPlano when the menu is built, and their
 * toggles go straight back to it. As the menu deletes itself on closing, each opening needs a new
 * one and the pointer must not be kept afterwards.
 */
#include "shell/segundo_plano/menu_segundo_plano.h"

#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include "shell/segundo_plano/alertas_segundo_plano.h"
#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// A single arg call fills all the places, and a repeated number takes the same colour: %3 is both
// the menu's border and the background of the selected item.
QString estiloMenu() {
    using cores::css;
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 6px 0; }"
               "QMenu::item { padding: 8px 24px 8px 12px; }"
               "QMenu::item:selected { background: %3; }"
               "QMenu::indicator { width: 16px; height: 16px; margin-left: 8px; }"
               "QMenu::indicator:unchecked { border: 1px solid %4; border-radius: 3px; }"
               "QMenu::indicator:checked { background: %5; border: 1px solid %5; "
               "border-radius: 3px; }")
        .arg(css(cores::kSuperficie), css(cores::kTextoClaro), css(cores::kBorda),
             css(cores::kCinzaSuave), css(cores::kOuro));
}

// What the desktop lacks for the alerts, under the items in muted grey, wrapped.
void adicionarLimite(QMenu* menu, const QString& limite) {
    auto* rotulo = new QLabel(limite);
    rotulo->setObjectName("limiteSegundoPlano");
    rotulo->setWordWrap(true);
    // Without a fixed width, the sentence could decide how wide the whole menu becomes.
    rotulo->setFixedWidth(300);
    rotulo->setFont(tema::fonte(12));
    rotulo->setStyleSheet(QStringLiteral("color: %1; padding: 8px 12px 4px 12px;")
                              .arg(cores::css(cores::kCinzaSuave)));
    auto* acao = new QWidgetAction(menu);
    // The label is created without a parent because the action takes ownership of it here; it is
    // then destroyed with the action, which belongs to the menu.
    acao->setDefaultWidget(rotulo);
    // Disabled so that the explanation cannot be chosen like an item.
    acao->setEnabled(false);
    menu->addSeparator();
    menu->addAction(acao);
}

}  // namespace

QMenu* criarMenuSegundoPlano(AlertasSegundoPlano* alertas, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("menuSegundoPlano");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(estiloMenu());
    menu->setFont(tema::fonte(13, 600));
    menu->setToolTipsVisible(true);

    auto* segundoPlano = menu->addAction(QStringLiteral("Alertas em segundo plano"));
    segundoPlano->setObjectName("acaoAlertasSegundoPlano");
    segundoPlano->setCheckable(true);
    segundoPlano->setChecked(alertas->ligado());
    segundoPlano->setToolTip(
        QStringLiteral("Atualiza as cotações da carteira a cada 5 minutos durante o pregão e "
                       "avisa quando uma posição atingir o alvo ou o stop"));
    QObject::connect(segundoPlano, &QAction::toggled, alertas, &AlertasSegundoPlano::definirLigado);

    // Decided once, while building: after the alerts are switched on, this item appears at the
    // next opening.
    if (alertas->ligado()) {
        auto* iniciar = menu->addAction(QStringLiteral("Iniciar com o sistema"));
        iniciar->setObjectName("acaoIniciarComSistema");
        iniciar->setCheckable(true);
        iniciar->setChecked(alertas->iniciarComSistema());
        iniciar->setToolTip(
            QStringLiteral("Abre o Lumetra Invest na bandeja ao entrar no computador"));
        // Connected after setChecked on purpose: checking the item emits toggled, and
        // definirIniciarComSistema does not test for an unchanged value, so the reverse order
        // would rewrite the log-in entry whenever the menu opened with it on.
        QObject::connect(iniciar, &QAction::toggled, alertas,
                         &AlertasSegundoPlano::definirIniciarComSistema);
    }
    if (const QString limite = AlertasSegundoPlano::limiteDaAreaDeTrabalho(); !limite.isEmpty()) {
        adicionarLimite(menu, limite);
    }
    return menu;
}

void abrirMenuSegundoPlano(AlertasSegundoPlano* alertas, QWidget* botao) {
    QMenu* menu = criarMenuSegundoPlano(alertas, botao);
    // The button's bottom right corner on the screen. Taking off the menu's width aligns the right
    // edges: with the corner at x = 1200 and a menu 260 wide, it opens at x = 940.
    const QPoint abaixo = botao->mapToGlobal(QPoint(botao->width(), botao->height()));
    menu->popup(abaixo - QPoint(menu->sizeHint().width(), 0));
}

}  // namespace lumetra
