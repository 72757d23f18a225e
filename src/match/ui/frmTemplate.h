#pragma once
// The chooser of a team template: lists the templates of the INI routines' current file and
// section (the caller sets them). Its Tag holds the chosen name, or "Cancel".
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class frmTemplate : public QDialog {
    Q_OBJECT
public:
    explicit frmTemplate(QWidget* parent = nullptr);

    QString Tag = QStringLiteral("Cancel");
    QStringList Names;  // as read from the file

    QListWidget* lstTemplate = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Fills the list; without a template it says so, sets Tag to "Cancel" and is not to be shown.
    void Form_Activate();
    void cmdOK_Click();
    void lstTemplate_DblClick();
    void cmdCancel_Click();

protected:
    void reject() override;
};

// Shows the chooser with that caption: the chosen name, "" when cancelled or none was there.
QString ChooseTemplate(const QString& caption);
