#pragma once
// The International Match tab.
#include "core/ui/TabForm.h"

class frmIntSquad : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmIntSquad(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmIntSquad"), QStringLiteral("International Match"), parent) {}
};
