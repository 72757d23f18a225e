#pragma once
// A text line for every widget of a form with what the manager can see of it or what a later
// save would read from it; two forms in the same state give the same lines.
#include <QStringList>

class QWidget;

QStringList DescribeWidgets(const QWidget* root);

// The lines in which two forms differ, each as "-" the first's and "+" the second's; empty
// when they are alike.
QStringList WidgetDifferences(const QWidget* first, const QWidget* second);
