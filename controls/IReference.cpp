#include "IReference.h"

#include "DesignColours.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QUrl>

namespace {

QString WebAddress(const QString& host)
{
    return (QStringLiteral("http://") + host).left(71) + u'/';
}

}  // namespace

TIReference::TIReference(QWidget* parent) : QLabel(parent)
{
    QFont face = font();
    // Liberation Serif has the metrics of Times New Roman where that face is missing.
    face.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    face.setPointSize(10);
    face.setUnderline(true);
    setFont(face);
    trinor::PaintText(this, trinor::colours::Blue);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    // Moves must arrive without a pressed button to colour the link under the mouse.
    setMouseTracking(true);
    if (toolTip().isEmpty())
        setToolTip(FAddres);
    if (text().isEmpty())
        setText(Addres());
}

void TIReference::SetAddres(const QString& value)
{
    FAddres = value.left(AddresCapacity);
    if (text().isEmpty())
        setText(value);
    if (IsMailAddress(FAddres))
        setToolTip((QStringLiteral("mailto: ") + FAddres).left(HintCapacity));
    else
        setToolTip(WebAddress(FAddres).left(HintCapacity));
}

bool TIReference::IsMailAddress(const QString& text)
{
    FAddresLength = 0;
    FAtPos = 0;
    FAddresLength = static_cast<quint8>(qMin<qsizetype>(text.size(), 255));
    FAtPos = static_cast<quint8>(qMin<qsizetype>(text.indexOf(u'@') + 1, 255));
    return FAtPos != 0;
}

void TIReference::Click()
{
    QString link;
    if (IsMailAddress(FAddres))
        link = (QStringLiteral("mailto:") + FAddres).left(71);
    else
        link = WebAddress(FAddres).left(HintCapacity);
    link.truncate(LinkCapacity);
    // Whether the desktop could open it is not our concern: the user sees the result.
    QDesktopServices::openUrl(QUrl(link));
    emit clicked();
}

void TIReference::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    trinor::PaintText(this, trinor::colours::Red);
}

void TIReference::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    trinor::PaintText(this, trinor::colours::Red);
}

void TIReference::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    trinor::PaintText(this, trinor::colours::Blue);
}

// A label hidden under the mouse gets no leave event; it must be blue when shown again.
void TIReference::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    trinor::PaintText(this, trinor::colours::Blue);
}

void TIReference::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Accepting the press keeps the release with this label.
        FPressed = true;
        event->accept();
    }
}

void TIReference::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = FPressed && rect().contains(event->position().toPoint());
    FPressed = false;
    if (inside) {
        event->accept();
        Click();
    }
}
