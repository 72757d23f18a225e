#pragma once
// The International Orders tab.
#include "core/ui/TabForm.h"

class frmIntOrders : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmIntOrders(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmIntOrders"), QStringLiteral("International Orders"), parent) {}
};
