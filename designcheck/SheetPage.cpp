/*
 * Lays text out down a sequence of pages, measuring and drawing through the same code so that a
 * dry pass breaks pages where the drawing pass does. Text returns the height taken and leaves the
 * cursor alone, so a caller reserves room with Need first and moves on with Down afterwards.
 * NewPage writes the footer of the page it leaves, so the last page needs a Footer call of its
 * own.
 */
#include "SheetPage.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace trinor::check::sheet {

// FBottom is computed from FHeight and, through Mm, from FDpi, so both must stay declared before
// it in the class.
TSheetPage::TSheetPage(QPainter& painter, QPagedPaintDevice& device, bool dry, int pageCount,
                       QString footer)
    : FPainter(painter), FDevice(device), FDry(dry), FPageCount(pageCount),
      FFooter(std::move(footer)), FDpi(device.logicalDpiY()), FWidth(device.width()),
      FHeight(device.height()), FBottom(FHeight - Mm(7))
{
}

QFont TSheetPage::Font(qreal points, bool bold) const
{
    QFont font(QGuiApplication::font().family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

qreal TSheetPage::Text(const QList<Run>& runs, qreal points, qreal x, qreal top, qreal lineWidth,
                       bool draw, Qt::Alignment align)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setForeground(run.colour);
        // The text's size before appending is where the run starts: "ab" and "cde" give ranges 0,
        // 2 and 2, 3.
        formats << QTextLayout::FormatRange{int(text.size()), int(run.text.size()), format};
        text += run.text;
    }
    QTextLayout layout(text, Font(points), &FDevice);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    qreal taken = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, taken));
        taken += line.height();
    }
    layout.endLayout();
    if (draw && !FDry)
        layout.draw(&FPainter, QPointF(x, top));
    return taken;
}

void TSheetPage::Need(qreal needed)
{
    // Without the FY test a block taller than the page would leave an empty page before it.
    if (FY + needed > FBottom && FY > 0)
        NewPage();
}

void TSheetPage::NewPage()
{
    Footer();
    if (!FDry)
        FDevice.newPage();
    ++FPage;
    FY = 0;
}

void TSheetPage::Footer()
{
    const QRectF band(0, FHeight - Mm(4.5), FWidth, Mm(4.5));
    if (FDry)
        return;
    FPainter.save();
    FPainter.setPen(Muted);
    FPainter.setFont(Font(7.5));
    FPainter.drawText(band, Qt::AlignLeft | Qt::AlignBottom, FFooter);
    FPainter.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                      QStringLiteral("стр. %1 из %2").arg(FPage).arg(FPageCount));
    FPainter.restore();
}

}  // namespace trinor::check::sheet
