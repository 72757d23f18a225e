/*
 * The Match tab, a placeholder tab form named "frmTab5" with the caption "Match".
 */
#pragma once
// The Match tab.
#include "core/TabForm.h"

class frmTab5 : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmTab5(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmTab5"), QStringLiteral("Match"), parent) {}
};
