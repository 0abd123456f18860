/*
 * Draws each menu picture with QPainter on a transparent 32 x 32 pixmap and returns it as an icon.
 * MenuIcon sets up the painter and hands it to one drawing function per picture, which changes
 * pen, brush and font without restoring them, so each picture needs a fresh painter.
 * StyleMenuIcons is the other half: it makes a menu show such icons at full size.
 */
#include "MenuIcons.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>

namespace {

constexpr int IconSize = 32;

void DrawFloppy(QPainter& p)
{
    p.setPen(QPen(QColor(0x20, 0x20, 0x40), 1));
    p.setBrush(QColor(0x2F, 0x4F, 0x9F));
    // Coordinates ending in .5 put the one-pixel pen on whole pixels: an edge at 3.5 covers 3 to
    // 4, which antialiasing would otherwise blur over two.
    p.drawRoundedRect(QRectF(3.5, 3.5, 25, 25), 2, 2);
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));  // metal shutter
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(0x2F, 0x4F, 0x9F));
    p.drawRect(QRectF(17.5, 5.5, 3, 5));
    p.setBrush(Qt::white);  // label
    p.drawRect(QRectF(7.5, 16.5, 17, 12));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (int y = 20; y <= 26; y += 3)
        p.drawLine(QPointF(9.5, y + 0.5), QPointF(22.5, y + 0.5));
}

void DrawPdf(QPainter& p)
{
    QPainterPath page;
    page.moveTo(6.5, 2.5);
    page.lineTo(20.5, 2.5);
    page.lineTo(26.5, 8.5);
    page.lineTo(26.5, 29.5);
    page.lineTo(6.5, 29.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(20.5, 2.5), QPointF(20.5, 8.5));
    p.drawLine(QPointF(20.5, 8.5), QPointF(26.5, 8.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x10, 0x10));
    // The band has no outline, so whole coordinates keep its edges sharp. It starts at 3, left of
    // the page edge at 6.5.
    p.drawRect(QRectF(3, 15, 22, 10));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 15, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
}

void DrawExit(QPainter& p)
{
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

// Menus take their icon size from the style; this one answers 32 for them.
class TMenuIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return IconSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

QIcon MenuIcon(MenuPicture picture)
{
    QPixmap pixmap(IconSize, IconSize);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A value added to MenuPicture needs its case here, or its icon stays transparent.
    switch (picture) {
    case MenuPicture::Floppy: DrawFloppy(painter); break;
    case MenuPicture::Pdf: DrawPdf(painter); break;
    case MenuPicture::Exit: DrawExit(painter); break;
    }
    return QIcon(pixmap);
}

void StyleMenuIcons(QMenu* menu)
{
    auto* style = new TMenuIconStyle;
    style->setParent(menu);  // freed with the menu
    menu->setStyle(style);
}
