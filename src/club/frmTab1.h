/*
 * Gives the Coaching & Scouting tab its form, built on PlaceholderTabForm with its name and
 * caption.
 */
#pragma once
// The Coaching & Scouting tab.
#include "core/TabForm.h"

class frmTab1 : public PlaceholderTabForm {
    Q_OBJECT
public:
    explicit frmTab1(QWidget* parent = nullptr) : PlaceholderTabForm(QStringLiteral("frmTab1"), QStringLiteral("Coaching & Scouting"), parent) {}
};
