// expect: QDoubleSpinBox
#include <QDoubleSpinBox>

QDoubleSpinBox* NewAmountBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    // Values run from 0 to 99.9; with a parent, Qt's object tree deletes the box.
    box->setRange(0, 99.9);
    return box;
}
