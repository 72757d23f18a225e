#pragma once
// The Press tab.
#include "core/ui/TabForm.h"

class frmTab4 : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmTab4(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmTab4"), QStringLiteral("Press"), parent) {}
};
