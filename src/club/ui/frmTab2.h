#pragma once
// The Contracts, Auctions & Transfers tab.
#include "core/ui/TabForm.h"

class frmTab2 : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmTab2(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmTab2"), QStringLiteral("Contracts, Auctions & Transfers"), parent) {}
};
