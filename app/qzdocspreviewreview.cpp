/*
 * Records a review run of the launcher window. The object is parented to the window. After 900 ms
 * it stops the timers marked for it and checks the texts. It then grabs the window every 120 ms
 * and saves each frame. It also blanks each frame's text, button and news areas and collects a
 * hash of what remains. After 24 frames, the number of distinct hashes, the icon and the text
 * results go into runtime.json, and the application is asked to exit.
 */
#include "qzdocspreviewreview.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

constexpr int reviewStartDelayMs = 900;
constexpr int captureIntervalMs = 120;
constexpr int reviewedFrames = 24;
constexpr int windowIconSize = 64;
constexpr int frameSaveFailedExitCode = 3;
constexpr int reportOpenFailedExitCode = 4;
constexpr int bytesPerArgbPixel = 4;
constexpr int frameNumberWidth = 3;

QString reviewOutputDir()
{
    if (!qEnvironmentVariableIsSet("QZDOCS_REVIEW_OUTPUT"))
        return QDir::currentPath() + QStringLiteral("/qzdocs-review");
    const QString value = QString::fromLocal8Bit(qgetenv("QZDOCS_REVIEW_OUTPUT"));
    // An empty value would put every file name right under the root directory.
    return value.isEmpty() ? QStringLiteral(".") : value;
}

QByteArray pixelDigest(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The caller converts to ARGB32, so each pixel is four bytes; hashing exactly width × 4 bytes
    // per row skips any scan-line padding, so equal pixels give equal digests. A 1000-pixel row is
    // 4000 bytes.
    const int rowBytes = image.width() * bytesPerArgbPixel;
    for (int y = 0; y < image.height(); ++y)
        hash.addData(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return hash.result();
}

} // namespace

QzdocsPreviewReview::QzdocsPreviewReview(QWidget *window)
    : QObject(window)
    , reviewedWindow(window)
    , outputDir(reviewOutputDir())
{
    // The result is not checked; a directory that cannot be made shows up when the first frame
    // fails to save.
    QDir().mkpath(outputDir);
    connect(&captureTimer, &QTimer::timeout, this, [this] { captureFrame(); });
    QTimer::singleShot(reviewStartDelayMs, Qt::PreciseTimer, this, [this] { beginReview(); });
}

QzdocsPreviewReview::~QzdocsPreviewReview() = default;

void QzdocsPreviewReview::beginReview()
{
    const QList<QTimer *> timers =
        reviewedWindow->findChildren<QTimer *>(QString(), Qt::FindChildrenRecursively);
    for (QTimer *timer : timers) {
        // Stopping the marked timers holds the display still before the texts are read and the
        // frames compared.
        if (timer->property("qzdocsDemoProgress").toBool())
            timer->stop();
    }
    reviewTexts();
    captureTimer.start(captureIntervalMs);
}

void QzdocsPreviewReview::captureFrame()
{
    // Converted so that pixelDigest can count four bytes per pixel.
    const QImage frame = reviewedWindow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString frameName =
        QStringLiteral("/frame-%1.png").arg(frameCount, frameNumberWidth, 10, QLatin1Char('0'));
    if (!frame.save(outputDir + frameName)) {
        // While a headless mode runs, the exit request ends no loop; capture no more frames.
        captureTimer.stop();
        QCoreApplication::exit(frameSaveFailedExitCode);
        return;
    }

    // Texts, buttons and the news view change on their own; only the background should count.
    QImage masked = frame;
    QPainter painter(&masked);
    // ReplaceClip limits the fill to the masked rectangles, and Source mode writes the transparent
    // pixels outright; blending transparent pixels would leave the frame unchanged.
    painter.setClipRegion(textMask, Qt::ReplaceClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(masked.rect(), Qt::transparent);
    painter.end();
    // Identical backgrounds collapse into one entry, so the set's size counts distinct
    // backgrounds.
    frameHashes.insert(pixelDigest(masked));

    // The first frame is also saved as snapshot.png; that save's result is not checked.
    if (frameCount == 0)
        frame.save(outputDir + QStringLiteral("/snapshot.png"));

    // Returns until 24 frames have been taken; the 24th call goes on to write the report.
    if (++frameCount < reviewedFrames)
        return;

    captureTimer.stop();
    const QIcon icon = reviewedWindow->windowIcon();
    report[QStringLiteral("frames")] = frameCount;
    report[QStringLiteral("background_unique_frames")] = frameHashes.size();
    // Animated means that at least two of the masked frames differed.
    report[QStringLiteral("background_animated")] = frameHashes.size() > 1;
    report[QStringLiteral("window_icon")] = !icon.isNull();
    if (!icon.isNull()) {
        icon.pixmap(windowIconSize, windowIconSize, QIcon::Normal, QIcon::Off)
            .save(outputDir + QStringLiteral("/window-icon.png"));
    }

    QFile runtimeFile(outputDir + QStringLiteral("/runtime.json"));
    if (!runtimeFile.open(QIODevice::WriteOnly)) {
        // Exits with code 4; the frames and icon already saved stay on disk.
        QCoreApplication::exit(reportOpenFailedExitCode);
        return;
    }
    runtimeFile.write(QJsonDocument(report).toJson());
    runtimeFile.close();
    // Exit code 0 ends whichever event loop is running at that moment.
    QCoreApplication::exit(0);
}
