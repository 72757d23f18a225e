/*
 * Shows the assistant manager's verdict on the orders: a drawn picture of one of two assistants, a
 * remark in a box, the problems one per label in a clipped frame that may scroll, and OK/Cancel
 * buttons. ShowAssistantManager drives the order of calls: Form_Load clears Tag, ShowProblems
 * builds and sizes the list, the captions are set, Form_Activate reads the stored choice of
 * assistant and picks the remark, then the dialog runs modal and Tag tells which button ended it.
 * The check box rewrites that stored choice, and m_loading keeps its handler out of the way while
 * the code sets the box itself. Scrolling moves the inner widget up by whole label steps, and
 * wheel events over the frame are handed to the scroll bar.
 */
#include "core/ui/frmCoaching.h"

#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/UserSettings.h"
#include "core/VbConv.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/ui/RealDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Size in pixels shared by both assistant pictures, so either one fills the same place in the
// layout.
constexpr int kPictureWidth = 140;
constexpr int kPictureHeight = 150;

// Each picture starts from this filled background and is painted over by the functions below.
QPixmap BlankPicture(const QColor& sky)
{
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    pixmap.fill(sky);
    return pixmap;
}

// The ordinary assistant: tidy hair, a smile, club tracksuit, whistle and clipboard.
QPixmap CoachPicture()
{
    QPixmap pixmap = BlankPicture(QColor(214, 234, 248));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));

    p.setBrush(QColor(0, 110, 50));  // tracksuit
    p.drawRoundedRect(QRectF(18, 104, 104, 60), 22, 22);
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(70, 106), QPointF(70, 150));
    p.setPen(QPen(Qt::black, 2));

    p.setBrush(QColor(246, 206, 170));  // head
    p.drawEllipse(QRectF(40, 28, 60, 72));
    p.setBrush(QColor(110, 70, 40));  // hair
    QPainterPath hair;
    hair.moveTo(40, 58);
    hair.cubicTo(38, 22, 102, 22, 100, 58);
    hair.cubicTo(92, 40, 50, 40, 40, 58);
    p.drawPath(hair);

    p.setBrush(Qt::black);  // eyes
    p.drawEllipse(QRectF(55, 60, 6, 7));
    p.drawEllipse(QRectF(79, 60, 6, 7));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, counter-clockwise from three o'clock: starting at
    // 200° and spanning 140° draws the lower part of the ellipse, a smile.
    p.drawArc(QRectF(56, 72, 28, 16), 200 * 16, 140 * 16);  // smile

    p.setPen(QPen(QColor(200, 40, 40), 2));  // whistle on its cord
    p.drawLine(QPointF(58, 100), QPointF(66, 124));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(QRectF(60, 122, 12, 10));

    p.setBrush(QColor(150, 100, 50));  // clipboard
    p.drawRect(QRectF(92, 112, 34, 36));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(96, 118, 26, 28));
    // Four ruled lines, at y = 124, 129, 134 and 139; 144 is excluded.
    for (int y = 124; y < 144; y += 5)
        p.drawLine(QPointF(99, y), QPointF(119, y));
    return pixmap;
}

// The insulting assistant: red in the face, scowling, unshaven, steam coming off him.
QPixmap GrubbsyPicture()
{
    QPixmap pixmap = BlankPicture(QColor(250, 214, 200));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));

    p.setBrush(QColor(105, 90, 70));  // scruffy coat
    p.drawRoundedRect(QRectF(14, 106, 112, 60), 18, 18);
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygonF({QPointF(58, 106), QPointF(70, 132), QPointF(82, 106)}));

    p.setBrush(QColor(228, 120, 110));  // red face
    p.drawEllipse(QRectF(36, 26, 68, 80));
    p.setBrush(QColor(80, 60, 50));  // side tufts of a bald head
    p.drawEllipse(QRectF(30, 44, 12, 22));
    p.drawEllipse(QRectF(98, 44, 12, 22));

    p.setPen(QPen(Qt::black, 4));  // eyebrows down in the middle
    p.drawLine(QPointF(50, 52), QPointF(66, 60));
    p.drawLine(QPointF(90, 52), QPointF(74, 60));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(55, 62, 6, 6));
    p.drawEllipse(QRectF(79, 62, 6, 6));

    p.setPen(QPen(QColor(60, 10, 10), 4));  // the mouth turned down
    p.setBrush(Qt::NoBrush);
    // The arc runs from 30° to 150°, the upper part of the ellipse, so the mouth turns down.
    p.drawArc(QRectF(56, 84, 28, 16), 30 * 16, 120 * 16);

    p.setPen(Qt::NoPen);  // stubble on the chin and jaw
    p.setBrush(QColor(70, 50, 45));
    // Forty points come from fixed modular steps, so the stubble is the same on every draw. A
    // point is kept if it lies just inside the face ellipse (centre 70,66) and is either below y
    // 97 or to the side of the mouth. For example, i = 0 gives (48, 92): the scaled distance is
    // about 0.94 and x < 54, so it is drawn. i = 1 gives (85, 93): it lies inside the face, but it
    // is above 97 and between 54 and 86, so it is skipped.
    for (int i = 0; i < 40; ++i) {
        const double x = 48 + (i * 37) % 44;
        const double y = 92 + (i * 23) % 11;
        if (std::hypot((x - 70) / 33.0, (y - 66) / 39.0) < 0.97 && (y > 97 || x < 54 || x > 86))
            p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }

    p.setPen(QPen(QColor(255, 255, 255), 3));  // steam
    p.setBrush(Qt::NoBrush);
    // The two steam puffs are opposite halves of small ellipses: the left half above one side of
    // the head and the right half above the other.
    p.drawArc(QRectF(20, 4, 16, 20), 90 * 16, 180 * 16);
    p.drawArc(QRectF(104, 4, 16, 20), 270 * 16, 180 * 16);
    return pixmap;
}

// The stored choice of assistant, read each time Form_Activate runs.
bool GrubbsySetting()
{
    return ReadSettingBool(setting::WeWantGrubbsy);
}

} // namespace

// With send, the result is true only when the dialog was closed with OK. Without send, the Cancel
// button is hidden and the result is always true. The dialog lives on the stack and goes away when
// this returns.
bool ShowAssistantManager(const std::vector<QString>& problems, bool send)
{
    frmCoaching dialog(QApplication::activeWindow());
    dialog.Form_Load();
    // The list is built before Form_Activate and before the dialog is shown, because ShowProblems
    // measures the dialog's size hint to decide how tall the list may be.
    dialog.ShowProblems(problems);
    if (send) {
        dialog.cmdOK->setText(QStringLiteral("Send files to Brackenfold"));
        dialog.cmdCancel->setText(QStringLiteral("Hmmm - this needs more work"));
    } else {
        dialog.cmdCancel->setVisible(false);
    }
    dialog.Form_Activate();
    platform::ShowModal(&dialog, platform::vbKeepRejected);
    // Tag is "Ok" only after cmdOK_Click. Escape, closing the window and Cancel all go through
    // cmdCancel_Click and leave "Cancel".
    return send ? dialog.Tag == QLatin1String("Ok") : true;
}

// Remark n comes from slot n - 1. Remarks spread over two lines use "\r" as the break.
QString GrubbsyRemark(int n)
{
    static const std::array<const char*, 22> remarks = {
        "Oi, Flumox, call yourself a manager...",
        "You dingbat....",
        "Wat a plank...",
        "Yer 'avin a larf, aren't you?",
        "Are you are a complete dillon?",
        "A manager ? Huh ?\rI wouldn't trust you to run a winkle stall...",
        "Is this some kind of joke?",
        "Wots the matter wif you?",
        "My cat could do a better job than this!!",
        "Don't give up the day job!!!",
        "Oi, beetle brain...",
        "The fans are right - you don't know what your doing!!!",
        "How the hell did you get this job?",
        "You're two bandages short of a kit bag!!!",
        "Stop rushing your turns that's why we're doing so badly!!!",
        "I've seen more intelligent dung beetles!",
        "Worse than Orrin Blackwade!!\rYou've really hit rock bottom!!",
        "Wot a comedian - so bad, it's funny",
        "Lost the dressing room?\rIt's so bad they've locked the door",
        "It's the muppet show!!!",
        "Wot a numptee!!!",
        "You're getting sacked in the morning!",
    };
    // Any n outside 1..22, such as 0 or 23, gives an empty string rather than reading past the
    // table.
    if (n < 1 || n > static_cast<int>(remarks.size()))
        return QString();
    return QString::fromLatin1(remarks[static_cast<std::size_t>(n - 1)]);
}

// Converts designed twips to pixels, rounded to the nearest whole pixel. For example, at 15 twips
// per pixel, 975 twips becomes 65 pixels.
int frmCoaching::Px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

// Both pictures are created, and PickAssistantComment shows one and hides the other. The list is a
// fixed-size outer frame that clips an inner widget holding the labels, with the scroll bar laid
// over the frame's right edge.
frmCoaching::frmCoaching(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCoaching"));
    setWindowTitle(QStringLiteral("Assistant Manager"));

    ImgCoach = new QLabel(this);
    ImgCoach->setObjectName(QStringLiteral("ImgCoach"));
    ImgCoach->setPixmap(CoachPicture());
    imgGrubbsy = new QLabel(this);
    imgGrubbsy->setObjectName(QStringLiteral("imgGrubbsy"));
    imgGrubbsy->setPixmap(GrubbsyPicture());
    imgGrubbsy->setVisible(false);

    // Placeholder text only; PickAssistantComment always replaces it.
    labComment = new QLabel(QStringLiteral("Oi Flumox - You done it wrong !!"), this);
    labComment->setObjectName(QStringLiteral("labComment"));
    // A fixed size keeps the dialog from changing shape when the remark wraps to a different
    // number of lines.
    labComment->setFixedSize(Px(3615), Px(1575));
    labComment->setWordWrap(true);
    labComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labComment->setMargin(4);
    labComment->setAutoFillBackground(true);
    QPalette white = labComment->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    labComment->setPalette(white);
    labComment->setFrameShape(QFrame::Box);

    chkGrubbsy = new QCheckBox(QStringLiteral("Employ Grubbsy as my coach"), this);
    chkGrubbsy->setObjectName(QStringLiteral("chkGrubbsy"));
    // QCheckBox::clicked fires only on user action, not on setChecked.
    connect(chkGrubbsy, &QCheckBox::clicked, this, &frmCoaching::chkGrubbsy_Click);

    shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("shape"));
    shape->setFrameShape(QFrame::HLine);
    shape->setFrameShadow(QFrame::Sunken);
    shape->setFixedWidth(Px(kShapeWidth));

    fmeOuter = new QFrame(this);
    fmeOuter->setObjectName(QStringLiteral("fmeOuter"));
    fmeOuter->setFixedSize(Px(kOuterWidth), Px(kOuterHeight));
    // Lets eventFilter catch wheel turns over the list area.
    fmeOuter->installEventFilter(this);
    fmeInner = new QWidget(fmeOuter);
    fmeInner->setObjectName(QStringLiteral("fmeInner"));
    // Starts at the frame's full size; ShowProblems resizes it to the height of the list.
    fmeInner->setGeometry(0, 0, Px(kOuterWidth), Px(kOuterHeight));
    VScroll = new QScrollBar(Qt::Vertical, fmeOuter);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    // Placed at x = 5595 twips, which is kOuterWidth minus kScrollWidth, so the bar sits flush
    // with the frame's right edge.
    VScroll->setGeometry(Px(5595), 0, Px(kScrollWidth), Px(kOuterHeight));
    connect(VScroll, &QScrollBar::valueChanged, this, &frmCoaching::vScroll_Change);

    // The single designed label. ShowProblems copies its alignment, margin, palette and font to
    // every label it adds.
    auto* first = new QLabel(fmeInner);
    first->setObjectName(QStringLiteral("labError0"));
    first->setGeometry(0, 0, Px(5565), Px(kLabelHeight));
    first->setWordWrap(true);
    first->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    first->setMargin(4);
    first->setAutoFillBackground(true);
    QPalette yellow = first->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));  // &HC0FFFF
    yellow.setColor(QPalette::WindowText, Qt::black);
    first->setPalette(yellow);
    labError.push_back(first);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setMinimumSize(Px(2535), Px(615));
    cmdOK = new QPushButton(QStringLiteral("Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setMinimumSize(Px(2535), Px(615));
    // Enter presses OK.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmCoaching::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCoaching::cmdCancel_Click);

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(ImgCoach);
    pictures->addWidget(imgGrubbsy);
    pictures->addStretch();
    auto* remark = new QVBoxLayout;
    remark->addWidget(labComment, 0, Qt::AlignRight);
    remark->addWidget(chkGrubbsy, 0, Qt::AlignRight);
    remark->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(pictures);
    // This stretch pushes the remark column to the right edge, away from the picture.
    top->addStretch();
    top->addLayout(remark);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(shape, 0, Qt::AlignHCenter);
    layout->addWidget(fmeOuter);
    layout->addLayout(buttons);
    // The dialog takes the size of what it shows, so a short list shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Tag stays empty until a button or reject sets it.
void frmCoaching::Form_Load() { Tag.clear(); }

void frmCoaching::Form_Activate()
{
    // m_loading is raised while the box is set from the stored choice, so chkGrubbsy_Click ignores
    // any call this causes.
    m_loading = true;
    m_grubbsy = GrubbsySetting();
    chkGrubbsy->setChecked(m_grubbsy);
    m_loading = false;
    PickAssistantComment();
    platform::SetNormalPointer();
}

// Unticking saves "False" at once. Ticking asks for confirmation first: Yes saves "True", while No
// unticks the box again under m_loading, so a nested call returns early, and m_grubbsy keeps its
// previous value. Every branch ends by lowering m_loading and refreshing the picture, title and
// remark.
void frmCoaching::chkGrubbsy_Click()
{
    if (m_loading)
        return;
    if (!chkGrubbsy->isChecked()) {
        WriteSetting(setting::WeWantGrubbsy, QStringLiteral("False"), QStringLiteral("your choice of assistant"));
        m_grubbsy = false;
    } else {
        const int answer = platform::Ask(
            QStringLiteral("Warning!!!\r\rGrubbsy is an uncouth individual who is not particularly reticent ") +
                QStringLiteral("in voicing his opinions on your managerial prowess. Please do not ") +
                QStringLiteral("turn on this feature if you are easily offended...\r\r"
                               "Are you sure that you want to employ Grubbsy as your assistant manager ?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbKeepNo, QStringLiteral("Employ Grubbsy?"));
        if (answer == platform::vbYes) {
            WriteSetting(setting::WeWantGrubbsy, QStringLiteral("True"), QStringLiteral("your choice of assistant"));
            m_grubbsy = true;
        } else {
            m_loading = true;
            chkGrubbsy->setChecked(false);
        }
    }
    m_loading = false;
    PickAssistantComment();
}

void frmCoaching::cmdOK_Click()
{
    Tag = QStringLiteral("Ok");
    accept();
}

void frmCoaching::cmdCancel_Click()
{
    Tag = QStringLiteral("Cancel");
    // QDialog::reject is called directly, because this class's reject() calls this method and
    // calling it again would recurse.
    QDialog::reject();
}

// Escape and the window's close button end up here, so they record "Cancel" just as the button
// does.
void frmCoaching::reject() { cmdCancel_Click(); }

// One scroll unit is one label plus its gap, 1000 twips. A value of 3 moves the inner widget up by
// Px(3000), bringing the fourth problem to the top.
void frmCoaching::vScroll_Change()
{
    fmeInner->move(0, Px(-(VScroll->value() * (kLabelHeight + kLabelGap))));
}

// m_grubbsy decides the visible picture, the window title and the remark. The ordinary assistant
// always says the same line.
void frmCoaching::PickAssistantComment()
{
    imgGrubbsy->setVisible(m_grubbsy);
    ImgCoach->setVisible(!m_grubbsy);
    setWindowTitle(m_grubbsy ? QStringLiteral("Grubbsy wants a word !!") : QStringLiteral("Assistant Manager"));

    QString remark = QStringLiteral("Erm, excuse me, Mr Manager Sir, but...");
    if (m_grubbsy) {
        // floor(Rnd * 22) + 1 picks one of the 22 remarks. The clamp keeps n inside 1..22 whatever
        // value Rnd returns.
        const int n = std::clamp(static_cast<int>(std::floor(platform::Rnd() * 22)) + 1, 1, 22);
        remark = GrubbsyRemark(n);
    }
    // Two leading line breaks push the remark down from the top of the box.
    labComment->setText(platform::DisplayText(QStringLiteral("\r\r") + remark));
}

// Sizes the list against the room the screen has for this dialog.
void frmCoaching::ShowProblems(const std::vector<QString>& problems)
{
    ShowProblems(problems, platform::DialogRoomOnScreen(this));
}

void frmCoaching::ShowProblems(const std::vector<QString>& problems, int room)
{
    // Element 0 is unused, so n is the number of problems. With none, nothing is changed: the
    // first label stays blank and the frame keeps its designed height.
    const int n = static_cast<int>(problems.size()) - 1;
    if (n < 1)
        return;
    // All the arithmetic below is in twips; one line of the list takes 1000.
    const int step = kLabelHeight + kLabelGap;
    // The list may take what the screen leaves beside the rest of the dialog, in whole lines.
    ensurePolished();
    // Pixels the dialog needs for everything except the list frame.
    const int rest = sizeHint().height() - fmeOuter->minimumHeight();
    // The room left over is converted to twips and cut down to whole lines, at least one, without
    // the gap after the last line. For example, at 15 twips per pixel, 400 spare pixels make 6000
    // twips: (6000 + 25) / 1000 = 6 lines, so fits is 5975.
    const int fits = std::max(1, ((room - rest) * kTwipsPerPixel + kLabelGap) / step) * step - kLabelGap;
    // Shown from ten problems on, or from as many as the screen has no room for; fewer make the
    // dialog grow to the whole list instead.
    const bool scrolls = step * (n - 1) > kOuterHeight || n * step - kLabelGap > fits;
    // With 9 problems the first test gives 8000, which is not above 8000. If the screen has room,
    // the frame therefore grows to the whole 8975-twip list, past its designed height, while frame
    // itself caps the scrolling height at the designed 8000.
    const int frame = std::min(kOuterHeight, fits);
    // Labels narrow to 5570 twips to clear the bar and a gap when the list scrolls; otherwise they
    // match the separator's 5870.
    const int width = scrolls ? kOuterWidth - kScrollWidth - kLabelGap : kShapeWidth;

    // Lower edge of the last label placed, in twips.
    int bottom = kLabelHeight;  // labError(0) sits at the top of the inner frame
    // Label i shows problem i + 1 and its top is at i * 1000 twips: label 1 spans 1000 to 1975.
    // Labels are appended to labError, so a second call would add another set after the first.
    for (int i = 1; i <= n - 1; ++i) {
        auto* label = new QLabel(fmeInner);
        label->setObjectName(QStringLiteral("labError") + QString::number(i));
        label->setWordWrap(true);
        label->setAlignment(labError[0]->alignment());
        label->setMargin(labError[0]->margin());
        label->setAutoFillBackground(true);
        label->setPalette(labError[0]->palette());
        label->setFont(labError[0]->font());
        const int top = bottom + kLabelGap;
        label->setGeometry(0, Px(top), Px(width), Px(kLabelHeight));
        label->setText(problems[static_cast<std::size_t>(i + 1)]);
        label->setVisible(true);
        labError.push_back(label);
        bottom = top + kLabelHeight;
    }
    // The designed label takes the first problem.
    labError[0]->setText(problems[1]);

    if (scrolls) {
        labError[0]->resize(Px(kOuterWidth - kScrollWidth - kLabelGap), Px(kLabelHeight));
        // Whole lines the frame can show. For example, a frame of 8000 holds (8000 + 25) / 1000 =
        // 8 lines; with 12 problems the range is 0..4, and at 4 the labels showing problems 5 to
        // 12 are in view.
        const int visibleLines = (frame + kLabelGap) / step;
        // Scrolled to the end, the last problem is in view.
        VScroll->setRange(0, n - visibleLines);
        VScroll->setSingleStep(1);
        // Paging moves three lines at a time.
        VScroll->setPageStep(3);
        VScroll->resize(Px(kScrollWidth), Px(frame));
        VScroll->setVisible(true);
        // The inner widget covers the whole list plus one trailing gap, so the frame clips
        // everything below the visible lines.
        fmeInner->resize(Px(kOuterWidth), Px(bottom + kLabelGap));
        fmeOuter->setFixedSize(Px(kOuterWidth), Px(frame));
    } else {
        VScroll->setVisible(false);
        labError[0]->resize(Px(kOuterWidth - kLabelGap), Px(kLabelHeight));
        fmeInner->resize(Px(kOuterWidth), Px(bottom + kLabelGap));
        // Without a scroll bar the frame is exactly as tall as the list, n * 1000 - 25 twips.
        fmeOuter->setFixedSize(Px(kOuterWidth), Px(bottom));
    }
}

// isVisibleTo checks the bar against this dialog, so the test works before the dialog is on
// screen. Returning true keeps the frame from handling the wheel itself. All other events pass to
// QDialog.
bool frmCoaching::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over the list moves the list.
    if (watched == fmeOuter && event->type() == QEvent::Wheel && VScroll->isVisibleTo(this)) {
        QCoreApplication::sendEvent(VScroll, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
