// The printed check's page layout: the paper's inks and type sizes, runs of wrapped text, the
// cursor down the page, page breaks and the footer. Every block of the sheet (SheetBlocks.h)
// is laid out through it, once dry to count the pages and once drawn.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace trinor::check::sheet {

inline const QColor Ink(0x00, 0x00, 0x00);
inline const QColor Muted(0x3A, 0x3A, 0x3A);  // advice and notes: lighter than the figures
inline const QColor RuleColour(0x9A, 0x9A, 0x9A);

// Point sizes.
inline constexpr qreal TitlePoints = 18, HeadingPoints = 11.5, BodyPoints = 9.5, SmallPoints = 8.5;

struct Run {
    QString text;
    bool bold = false;
    QColor colour = Ink;
};

// The sheet being laid out, page by page. A dry pass measures only, to count the pages for
// the footers; the real pass draws the same layout.
class TSheetPage {
public:
    TSheetPage(QPainter& painter, QPagedPaintDevice& device, bool dry, int pageCount,
               QString footer);

    qreal Mm(qreal mm) const { return mm * FDpi / 25.4; }
    QFont Font(qreal points, bool bold = false) const;

    // Runs of text wrapped into `lineWidth` from x; drawn at top unless only measured. Gives
    // the height taken.
    qreal Text(const QList<Run>& runs, qreal points, qreal x, qreal top, qreal lineWidth,
               bool draw = true, Qt::Alignment align = Qt::AlignLeft);
    qreal Measure(const QList<Run>& runs, qreal points, qreal lineWidth)
    {
        return Text(runs, points, 0, 0, lineWidth, false);
    }

    // A new page unless `needed` fits below the cursor; a block taller than a page starts one.
    void Need(qreal needed);
    void NewPage();
    // The footer of the page in hand: the sheet's name and date, and "стр. N из M".
    void Footer();

    // Drawing besides text goes through the painter, and only when the pass draws.
    QPainter& Painter() const { return FPainter; }
    bool Drawing() const { return !FDry; }
    qreal Dpi() const { return FDpi; }
    qreal Width() const { return FWidth; }
    int Page() const { return FPage; }

    // The cursor: where the next block starts, from the top of the page's content.
    qreal Y() const { return FY; }
    void Down(qreal by) { FY += by; }

private:
    QPainter& FPainter;
    QPagedPaintDevice& FDevice;
    const bool FDry;
    const int FPageCount;
    const QString FFooter;
    const qreal FDpi;
    const qreal FWidth, FHeight;
    const qreal FBottom;  // the content stops here; the footer is below
    int FPage = 1;
    qreal FY = 0;
};

}  // namespace trinor::check::sheet
