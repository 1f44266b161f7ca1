// The review window's picture: kind taken from the extension, scaled to fit with
// its proportions from the top-left corner, BMP transparency of the bottom-left
// pixel's colour.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Loads and shows the picture; raises EFOpenError or EInvalidGraphic and then
    // keeps what was shown before.
    void loadFromFile(const QString& path);
    void clearPicture();
    bool hasPicture() const { return !m_image.isNull(); }
    const QImage& picture() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// The drawn size of a w x h picture in a box of area.width() x area.height().
QSize fittedSize(QSize picture, QSize area = QSize(161, 113));
// The picture with every pixel of its bottom-left pixel's colour made transparent (white
// in a two-colour picture), as a bitmap is drawn.
QImage withBitmapTransparency(const QImage& bitmap);
