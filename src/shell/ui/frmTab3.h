#pragma once
// The Squad Details tab.
#include "core/ui/TabForm.h"

class frmTab3 : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmTab3(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmTab3"), QStringLiteral("Squad Details"), parent) {}
};
