#pragma once
// The main window's tab strip. Opening a team builds its tabs again and every switch repaints it;
// the strip is mostly shown as it was a moment ago (the same tabs, the same one selected), so the
// looks it had are kept and shown again instead of being drawn tab by tab.
#include <QImage>
#include <QTabBar>

#include <vector>

class TabStripBar : public QTabBar {
    Q_OBJECT
public:
    explicit TabStripBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the strip's drawing depends on, as the style is handed it.
    struct Look {
        QSize size;
        qreal ratio = 1;
        QString font;
        qint64 background = 0;
        bool drawBase = true;
        int buttons = 0;
        std::vector<QString> texts;
        std::vector<int> numbers;  // states, shapes, positions, rects, palettes
        bool operator==(const Look&) const = default;
    };
    bool CurrentLook(Look& look) const;

    std::vector<std::pair<Look, QImage>> m_kept;  // most recent first
};
