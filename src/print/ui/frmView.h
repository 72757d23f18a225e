#pragma once
// The turn-sheet view and print preview tab. Tab management sets Tag to "InitThis" (this
// session's orders) or "InitLast" (the last turn sheet) after loading; the first activation
// draws and clears it.
#include "core/ui/TabForm.h"

class QLabel;

class frmView : public TabForm {
    Q_OBJECT
public:
    explicit frmView(QWidget* parent = nullptr);
    void Form_Activate() override;

private:
    QLabel* m_title = nullptr;
};
