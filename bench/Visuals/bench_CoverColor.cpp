// The colour of a 640 × 640 cover as the music model takes it: the downloaded JPEG decoded at the
// sample size, or an already decoded cover drawn into the sample, then the dominant colour, the bar
// colour and the tint. Prints milliseconds per cover; run by scripts/bench, never by ctest.

#include "core/Visuals/CoverColorAnalyzer.hpp"
#include "core/Visuals/CoverTint.hpp"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace orvi;

namespace {
// Cover side in pixels, so the JPEG and the decoded image are the 640 × 640 covers the printed
// lines name.
constexpr int side = 640;
// Timed repetitions per case; medianMs returns element runs / 2 of the sorted times, index 100 of
// 200, the upper of the two middle values.
constexpr int runs = 200;

// A cover with structure: a diagonal gradient, a dark band and a bright disc.
QImage cover()
{
    // Diagonal gradient: pixel (0,0) is (40,20,120), and (639,639) is (219,109,21) after integer
    // division, e.g. blue 120 − 1278·100/1280 = 120 − 99.
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(
                x, y, qRgb(40 + x * 180 / side, 20 + y * 90 / side, 120 - (x + y) * 100 / (2 * side)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Near-black band 80 pixels high starting at row 426 (640·2/3 truncated).
    painter.fillRect(0, side * 2 / 3, side, side / 8, QColor(10, 10, 12));
    painter.setBrush(QColor(250, 220, 90));
    // Bright disc of radius 106 centred at (213,213).
    painter.drawEllipse(QPoint(side / 3, side / 3), side / 6, side / 6);
    return image;
}

QByteArray rgbaSample(const QImage &image)
{
    constexpr int sample = CoverColorAnalyzer::sampleSide;
    // Premultiplied RGBA8888 lays each pixel out as the bytes R, G, B, A, which is the byte order
    // the analysers below are handed.
    QImage bitmap(sample, sample, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole cover is scaled into the full sample square with smooth filtering, so each sample
    // pixel blends many cover pixels.
    painter.drawImage(QRect(0, 0, sample, sample), image);
    // Painting is finished before the bitmap's bytes are read.
    painter.end();
    // Copies sampleSide × sampleSide × 4 bytes; with 4-byte pixels each row is already 32-bit
    // aligned, so the rows follow one another without gaps.
    return QByteArray(reinterpret_cast<const char *>(bitmap.constBits()), bitmap.sizeInBytes());
}

// Volatile, so the results feed a store the compiler must perform and the analysis calls cannot be
// dropped as unused.
volatile double sink = 0;

void analyse(const QByteArray &rgba)
{
    constexpr int sample = CoverColorAnalyzer::sampleSide;
    const CoverRGB bar = CoverColorAnalyzer::barColor(rgba, sample, sample);
    const auto tint = CoverTint::color(rgba, sample, sample);
    // The tint is optional; a missing tint adds 0.
    sink = sink + bar.red + (tint ? tint->green : 0);
}

double medianMs(const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(runs / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage decoded = cover();
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Encoded once at quality 90, outside any timing, so only decoding is measured below.
        decoded.save(&buffer, "JPEG", 90);
    }

    const double fromBytes = medianMs([&] {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The reader is asked for the image already at sample size, so scaling happens while
        // decoding instead of after a full 640 × 640 decode.
        reader.setScaledSize(QSize(CoverColorAnalyzer::sampleSide, CoverColorAnalyzer::sampleSide));
        analyse(rgbaSample(reader.read()));
    });
    const double fromImage = medianMs([&] { analyse(rgbaSample(decoded)); });
    // Sampled once here, so the third case times the analysis with no decoding or drawing.
    const QByteArray sample = rgbaSample(decoded);
    const double analysisOnly = medianMs([&] { analyse(sample); });

    QTextStream out(stdout);
    out << "cover colour, 640x640 JPEG (" << jpeg.size()
        << " bytes) decoded at 16x16 + analysis: " << fromBytes << " ms (median of " << runs << ")\n";
    out << "cover colour, decoded 640x640 image sampled to 16x16 + analysis: " << fromImage << " ms\n";
    out << "cover colour, analysis of the 16x16 sample alone: " << analysisOnly << " ms\n";
    return 0;
}
