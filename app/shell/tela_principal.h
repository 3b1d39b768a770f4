#pragma once

#include <QWidget>

namespace lumetra {

class TelaPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit TelaPrincipal(QWidget* parent = nullptr);
};

}  // namespace lumetra
