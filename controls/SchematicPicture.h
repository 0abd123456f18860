// A two-colour schematic from the program folder, shown sharp at the screen's scale and in
// the palette's text colour on a transparent background.
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

namespace trinor {

class SchematicPicture : public QLabel {
public:
    explicit SchematicPicture(QWidget* parent = nullptr);

    // The largest drawing that comes with the program: "name@3x.bmp".
    static constexpr int LargestScale = 3;

    // Shows the picture at `path` ("name.bmp"). Where the screen has more device pixels than
    // one a pixel, the sharper drawing beside it ("name@2x.bmp", "name@3x.bmp") is shown at
    // the same logical size. Throws IoError when `path` itself cannot be read.
    void Load(const QString& path);

    // The drawing that serves a screen of `devicePixelRatio`: 1, 2 or 3, the smallest that
    // needs no enlarging.
    static int ScaleFor(qreal devicePixelRatio);
    // The file of the drawing at `scale` beside `path`.
    static QString ScaledPath(const QString& path, int scale);

    // The scale of the drawing now shown.
    int ShownScale() const { return FShownScale; }

protected:
    bool event(QEvent* event) override;

private:
    // Draws the chosen drawing in the palette's text colour at the widget's pixel ratio.
    void Render();

    QString FPath;
    QImage FNatural;  // the drawing at 1x, read by Load
    int FShownScale = 1;
};

}  // namespace trinor
