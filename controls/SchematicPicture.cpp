#include "SchematicPicture.h"

#include "TrinorError.h"

#include <QDir>
#include <QEvent>
#include <QPixmap>

#include <cmath>

namespace trinor {

namespace {

// The drawing's dark pixels in `ink`, its light ones transparent.
QImage Inked(const QImage& drawing, const QColor& ink)
{
    QImage twoColour = drawing.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    QList<QRgb> table = twoColour.colorTable();
    for (QRgb& entry : table)
        entry = qGray(entry) < 128 ? ink.rgba() : qRgba(0, 0, 0, 0);
    twoColour.setColorTable(table);
    return twoColour.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

SchematicPicture::SchematicPicture(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int SchematicPicture::ScaleFor(qreal devicePixelRatio)
{
    const int scale = static_cast<int>(std::ceil(devicePixelRatio - 0.01));
    return std::clamp(scale, 1, LargestScale);
}

QString SchematicPicture::ScaledPath(const QString& path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    return dot < 0 ? path + suffix : path.left(dot) + suffix + path.mid(dot);
}

void SchematicPicture::Load(const QString& path)
{
    QImage natural(path);
    if (natural.isNull())
        throw IoError(QStringLiteral("Не удалось прочитать рисунок схемы «%1»")
                          .arg(QDir::toNativeSeparators(path))
                          .toStdString());
    FPath = path;
    FNatural = natural;
    Render();
}

void SchematicPicture::Render()
{
    if (FNatural.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    QImage drawing = FNatural;
    FShownScale = 1;
    // A sharper drawing that is missing is no failure: the natural one, enlarged, will do.
    if (const int wanted = ScaleFor(ratio); wanted > 1) {
        if (const QImage sharper(ScaledPath(FPath, wanted)); !sharper.isNull()) {
            drawing = sharper;
            FShownScale = wanted;
        }
    }
    QImage inked = Inked(drawing, palette().color(QPalette::WindowText));
    // Between whole scales (1.5) Qt would enlarge or shrink the pixels unevenly while painting:
    // resample once, smoothly, to the screen's own pixels.
    if (!qFuzzyCompare(ratio, qreal(FShownScale)) && ratio > 1) {
        const QSize device(qRound(FNatural.width() * ratio), qRound(FNatural.height() * ratio));
        inked = inked.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        inked.setDevicePixelRatio(ratio);
    } else {
        inked.setDevicePixelRatio(FShownScale);
    }
    setPixmap(QPixmap::fromImage(inked));
}

bool SchematicPicture::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    // A new palette gives a new ink; a new screen may ask for another drawing.
    case QEvent::PaletteChange:
    case QEvent::ScreenChangeInternal: Render(); break;
    default: break;
    }
    return handled;
}

}  // namespace trinor
