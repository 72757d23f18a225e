#pragma once
// The turn-sheet view and print preview tab. Tab management sets Tag to "InitThis" (this
// session's orders) or "InitLast" (the last turn sheet) after loading; the first activation
// draws and clears it. The picture is the page engine's preview canvas, scrolled by text lines.
#include "core/ui/TabForm.h"
#include "print/PageCanvas.h"

#include <QImage>

#include <memory>

class QScrollBar;

// The drawn document: every item painted as the printer paints it.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget* parent = nullptr);
    void SetPicture(std::unique_ptr<RecordingCanvas> picture);
    const RecordingCanvas* Picture() const { return m_picture.get(); }
    double PxPerMm() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Onto the kept image (Shown) or the widget itself.
    void PaintItems(QPainter& painter, const QRect& rect, QImage* shown = nullptr) const;

    std::shared_ptr<RecordingCanvas> m_picture;
    // The visible part as last painted, and what it was painted from: shown again (the same page
    // drawn anew, a box closed over it) without laying out its text again.
    std::shared_ptr<const RecordingCanvas> m_shownFrom;
    QImage m_shown;
    QRect m_shownRect;
    double m_shownPx = 0;
    mutable TextStamps m_stamps;
};

class frmView : public TabForm {
    Q_OBJECT
public:
    explicit frmView(QWidget* parent = nullptr);
    void Form_Activate() override;
    // One step of the wheel: Rotation below 1 is towards the manager (down the page).
    void MouseWheel(int keys, int rotation, int x, int y);

    QWidget* fme = nullptr;
    PreviewPicture* pic = nullptr;
    QScrollBar* vScroll = nullptr;

protected:
    void ResetForm() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Draw(bool thisSession);
    void ScrollSetup();
    void vScroll_Change(int value);
    double LineHeightPx() const;

    PageFont m_lastFont;
    int m_wheelRest = 0;  // part of a notch turned so far
};
