// Build tool: typesets the LM317 reference sheet (HTML with named drawings) into an A4 PDF.
// Usage: make_datasheet <sheet.html> <output.pdf>
#include "SheetDrawings.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <cstdio>

namespace {

// The sheet is laid out in document pixels (96 per inch) and scaled onto the PDF page.
constexpr qreal LayoutDpi = 96;
constexpr int PdfDpi = 600;
const QMarginsF PageMargins(18, 15, 18, 12);  // millimetres
// PaintFooter's line starts 10 below the text area and its text box ends at 10 + 3 + 14 = 27, so
// it just fits.
constexpr qreal FooterHeight = 28;            // document pixels kept free at the page bottom

// Draws the <img> elements of the sheet: their src names a drawing, width and height give
// its size on the page.
class DrawingHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The layout reserves this much room in the text, in document pixels. A missing attribute
    // reads as 0, which CheckDrawings refuses before the pages are painted.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        return {image.width(), image.height()};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override
    {
        // `rect` is in document pixels and the painter already carries the scale to the PDF, so
        // the drawing goes out as vectors. CheckDrawings has made sure that the name exists.
        datasheet::PaintDrawing(*painter, format.toImageFormat().name(), rect);
    }
};

// Returns false so that a caller can report and give up in one statement.
bool Fail(const QString& message)
{
    std::fprintf(stderr, "make_datasheet: %s\n", qPrintable(message));
    return false;
}

// Every picture must name a drawing and give its size; a typo would otherwise leave a hole.
bool CheckDrawings(const QTextDocument& doc)
{
    // Images sit in the text as fragments with an image format, so the walk goes through the
    // fragments of each block. It stops at the first fault.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            if (!datasheet::IsKnownDrawing(image.name()))
                return Fail(QStringLiteral("unknown drawing \"%1\"").arg(image.name()));
            if (image.width() <= 0 || image.height() <= 0)
                return Fail(
                    QStringLiteral("drawing \"%1\" needs width and height").arg(image.name()));
        }
    }
    return true;
}

// `page` is the text area without the footer, so the footer starts below its height. It must be
// called while the painter's origin is still the top left of the sheet page, and `number` counts
// from 1.
void PaintFooter(QPainter& p, const QSizeF& page, int number, int count)
{
    const qreal y = page.height() + 10;
    p.save();
    p.setPen(QPen(QColor(120, 120, 120), 0.6));
    p.drawLine(QPointF(0, y), QPointF(page.width(), y));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(QColor(80, 80, 80));
    const QRectF line(0, y + 3, page.width(), 14);
    p.drawText(
        line, Qt::AlignLeft,
        QStringLiteral(
            "LM117, LM217, LM317 — краткий справочный лист (приложение к программе «Тринор»)"));
    p.drawText(line, Qt::AlignRight, QStringLiteral("стр. %1 из %2").arg(number).arg(count));
    p.restore();
}

// Each failure is reported through Fail and ends the work. The order matters: the writer's page
// and resolution are set before its size is read, and the drawings are checked before painting
// begins.
bool MakeSheet(const QString& sourcePath, const QString& pdfPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(sourcePath));
    const QString html = QString::fromUtf8(source.readAll());

    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(PageMargins, QPageLayout::Millimeter);
    writer.setResolution(PdfDpi);
    writer.setTitle(QStringLiteral("LM117, LM217, LM317 — краткий справочный лист"));
    writer.setCreator(QStringLiteral("Тринор"));
    // LayoutDpi is a qreal, so nothing is cut off: 600 / 96 = 6.25 device dots to a document
    // pixel. A4 less the margins is 174 by 270 mm, which leaves about 657 by 992 document pixels
    // for text.
    const qreal scale = PdfDpi / LayoutDpi;
    const QSizeF page(writer.width() / scale, writer.height() / scale - FooterHeight);

    // A fixed 96-dpi reference device makes the layout independent of the build machine's screen.
    QImage reference(1, 1, QImage::Format_RGB32);
    // The image takes dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
    reference.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
    reference.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&reference);
    DrawingHandler drawings;
    // The layout does not own the handler, so `drawings` must live until the last page is drawn.
    doc.documentLayout()->registerHandler(QTextFormat::ImageObject, &drawings);
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(9.5);
    body.setHintingPreference(QFont::PreferNoHinting);
    doc.setDefaultFont(body);
    // The writer's page margins already give the white border.
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    if (!CheckDrawings(doc))
        return false;
    // Setting a page height is what breaks the text into pages, so pageCount is asked only after
    // this.
    doc.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&writer))
        return Fail(QStringLiteral("cannot write %1").arg(pdfPath));
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // The writer begins with a page open; a new one is needed only between pages.
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        PaintFooter(painter, page, i + 1, pages);
        // The laid-out document is one tall strip, with page i starting at i times the page
        // height. Moving the painter up by that much brings the page to the top, and the clip, set
        // after the move and so in document coordinates, keeps the next page's lines out of the
        // footer.
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // Ended here rather than by the destructor, so that a failure reaches the exit code.
    return painter.end() || Fail(QStringLiteral("cannot finish %1").arg(pdfPath));
}

}  // namespace

// Exits with 0 when the PDF is made, 1 when MakeSheet fails and 2 on wrong usage. The platform is
// chosen before the application object, which loads it when constructed; a value already set is
// kept.
int main(int argc, char** argv)
{
    // A build step has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the application object has taken out the options that Qt itself understands.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_datasheet <sheet.html> <output.pdf>\n");
        return 2;
    }
    return MakeSheet(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}

#include "make_datasheet.moc"
