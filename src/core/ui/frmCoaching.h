#pragma once
// The assistant manager's word before the orders leave: a picture, a remark, the problems one
// per line in a scrolling list, and the choice to send anyway or go back. The caller creates one
// per check, fills it (ShowProblems, button captions), activates it, shows it modal, reads Tag
// ("Ok" or "Cancel") and deletes it.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

class frmCoaching : public QDialog {
    Q_OBJECT
public:
    explicit frmCoaching(QWidget* parent = nullptr);

    QString Tag;  // "Ok" or "Cancel" once hidden

    QLabel* ImgCoach = nullptr;
    QLabel* imgGrubbsy = nullptr;
    QLabel* labComment = nullptr;
    QCheckBox* chkGrubbsy = nullptr;
    QFrame* shape = nullptr;
    QFrame* fmeOuter = nullptr;
    QWidget* fmeInner = nullptr;
    QScrollBar* VScroll = nullptr;
    std::vector<QLabel*> labError;  // element 0 designed, the rest made by ShowProblems
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void Form_Activate();
    void chkGrubbsy_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void vScroll_Change();
    void PickAssistantComment();

    // Problems 1..n of the list (element 0 unused) into the labels; the list scrolls when it is
    // too long for its frame, else the dialog shrinks to it. The frame is shorter than designed
    // where the screen has no room for it (room: the dialog's height on the screen, in pixels).
    void ShowProblems(const std::vector<QString>& problems);
    void ShowProblems(const std::vector<QString>& problems, int room);

    // Closing the window or Escape is a Cancel.
    void reject() override;

    // Designed sizes, in twips.
    static constexpr int kLabelHeight = 975;
    static constexpr int kLabelGap = 25;
    static constexpr int kOuterWidth = 5895;
    static constexpr int kOuterHeight = 8000;
    static constexpr int kScrollWidth = 300;
    static constexpr int kShapeWidth = 5870;
    static int Px(int twips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_loading = false;
    bool m_grubbsy = false;
};

// The dialog with the problems 1..n of the whole-orders check; with send, whether the manager
// chose to send anyway (always true otherwise).
bool ShowAssistantManager(const std::vector<QString>& problems, bool send);

// The insulting assistant's remark n (1..22); two-part remarks are joined by a CR.
QString GrubbsyRemark(int n);
