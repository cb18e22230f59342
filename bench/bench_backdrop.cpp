#include "vemraoskeltiralomotion.h"

#include <QtTest>

namespace {

constexpr QSize windowSize(960, 640);

} // namespace

// The cost of one backdrop frame at the window's size, next to a plain copy of a frame-sized
// image as a yardstick.
class BenchBackdrop : public QObject
{
    Q_OBJECT

private slots:
    void paint_data();
    void paint();
    void imageCopy();
};

void BenchBackdrop::paint_data()
{
    QTest::addColumn<int>("fixedTimeMs");

    QTest::newRow("frozen") << 1400;
    QTest::newRow("live") << -1;
}

void BenchBackdrop::paint()
{
    QFETCH(int, fixedTimeMs);

    VemraOskelTiraloMotion backdrop(nullptr,
                                    QStringLiteral(":/vemra_oskel_tiralo_brenka/background-v1.png"),
                                    QColor(QStringLiteral("#7df9d2")));
    backdrop.resize(windowSize);
    backdrop.fixedTimeMs = fixedTimeMs;
    QImage image(windowSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The first paint scales the picture; frames after it are what the animation costs.
    backdrop.render(&image);

    QBENCHMARK
    {
        backdrop.render(&image);
    }
}

void BenchBackdrop::imageCopy()
{
    QImage image(windowSize, QImage::Format_ARGB32);
    image.fill(Qt::gray);

    QBENCHMARK
    {
        const QImage copy = image.copy();
        Q_UNUSED(copy)
    }
}

QTEST_MAIN(BenchBackdrop)
#include "bench_backdrop.moc"
