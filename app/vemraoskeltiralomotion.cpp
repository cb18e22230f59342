/*
 * Paints a picture scaled to the widget and lays animated light over it on each paint: a radial
 * glow, a sweeping band, a row of rising particles and a core spot. backdropMomentAt turns elapsed
 * milliseconds into the shared pulse, alphas and sweep position, and backdropParticle places one
 * particle from its counters and that moment. The widget caches the scaled picture until its size
 * changes and draws the effects onto a frame taken from it, in design coordinates scaled to the
 * widget. A repeating timer asks for repaints unless fixedTimeMs freezes the time or the window is
 * hidden or minimised.
 */
#include "vemraoskeltiralomotion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>

namespace {

// A 40 ms interval asks for at most 25 frames a second.
constexpr int frameIntervalMs = 40;
// Every effect coordinate below is in this design grid, and paintEffects scales it to the frame,
// so at 1536 by 1024 one unit is one pixel.
constexpr double designWidth = 1536.0;
constexpr double designHeight = 1024.0;

constexpr double pulseRate = 1.8; // radians a second

constexpr QPointF glowCentre(802, 745);
constexpr double glowRadius = 160;
constexpr QRectF glowArea(657, 702, 290, 82);
constexpr int glowBaseAlpha = 15;
constexpr int glowPulseAlpha = 25;

// The sweep centre runs from 560 to 1160 once every six seconds and then jumps back to 560.
constexpr double sweepPeriodSeconds = 6;
constexpr double sweepStart = 560;
constexpr double sweepTravel = 600;
constexpr double sweepHalfWidth = 40;
constexpr int sweepPeakAlpha = 30;
constexpr QRectF sweepBand(570, 123, 560, 72);

// The counters advance together; the offset both staggers the particles and ends the row.
constexpr int particleOffsetLimit = 888;
// Offsets 0, 37, ..., 851 stay below 888, so each paint draws 24 particles.
constexpr int particleOffsetStep = 37;
constexpr int particleSeedStep = 79;
constexpr int particleSpeedVariants = 6;
constexpr int particleBaseSpeed = 22; // units a second
constexpr int particleStartLine = 910;
constexpr int particleRise = 760;
constexpr int particleColumns = 350;
constexpr int particleFirstColumn = 65;
constexpr double particleSwayRate = 0.7;
constexpr double particleSway = 12;
constexpr double particleFadePi = 3.14159265;
constexpr int particleRadiusVariants = 3;
constexpr int particleBaseRadius = 3;
constexpr int particleBaseAlpha = 95;
constexpr int particlePulseAlpha = 60;

constexpr QPointF coreCentre(801, 848);
constexpr double coreRadius = 29;
constexpr QRectF coreArea(772, 819, 58, 58);
constexpr int coreBaseAlpha = 25;
constexpr int corePulseAlpha = 35;

QColor rgba(int red, int green, int blue, int alpha)
{
    QColor color;
    color.setRgb(red, green, blue);
    color.setAlpha(alpha);
    return color;
}

// Takes the colour by value, so the caller's colour keeps its own alpha.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// A spot of the colour at the given alpha in its centre, fading out to its rim.
QRadialGradient lightSpot(const QPointF &centre, double radius, const QColor &color, int alpha)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, withAlpha(color, alpha));
    gradient.setColorAt(1, withAlpha(color, 0));
    return gradient;
}

} // namespace

BackdropMoment backdropMomentAt(qint64 ms)
{
    BackdropMoment moment;
    moment.seconds = double(ms) / 1000.0;
    // A sine mapped to 0..1 that is 0.5 at time 0; at 1200 ms it is sin(2.16) / 2 + 0.5 ≈ 0.9157.
    moment.pulse = std::sin(pulseRate * moment.seconds) * 0.5 + 0.5;
    // The glow alpha ranges from 15 to 40; pulse 0.9157 gives 15 + int(22.89) = 37.
    moment.glowAlpha = glowBaseAlpha + int(glowPulseAlpha * moment.pulse);
    const double sweeps = moment.seconds / sweepPeriodSeconds;
    // Keeps only the fractional part of the sweep count: 1200 ms gives 0.2 × 600 + 560 = 680, and
    // 6000 ms wraps back to 560.
    moment.sweepCentre = (sweeps - int(sweeps)) * sweepTravel + sweepStart;
    // Truncates after the base is added: pulse 0.9157 gives int(57.05) = 57.
    moment.coreAlpha = int(corePulseAlpha * moment.pulse + coreBaseAlpha);
    return moment;
}

BackdropParticle backdropParticle(int index, int offset, int seed, const BackdropMoment &moment)
{
    // Particles rise at 22 to 27 units a second depending on their index, and the offset sets how
    // far up the rise each one starts.
    const double distance =
        (index % particleSpeedVariants + particleBaseSpeed) * moment.seconds + offset;
    // Counts the whole rises completed so the particle starts again from the line after each 760
    // units; 986 wraps once and leaves 226.
    const int wraps = int(distance / particleRise);
    const double y = particleStartLine - (distance - particleRise * wraps);
    // The column comes from the seed (395 % 350 + 65 = 110), and the particle sways up to 12 units
    // either side of it, with a phase set by its index.
    const double x = std::sin(index + particleSwayRate * moment.seconds) * particleSway
        + (seed % particleColumns + particleFirstColumn);
    // Half a sine over the rise: 0 on the start line and at the top and 1 midway, so a particle
    // fades in and out rather than popping; the first particle at time 0 has alpha 0.
    const double fade = std::sin((particleStartLine - y) / particleRise * particleFadePi);

    BackdropParticle particle;
    particle.centre = QPointF(x, y);
    // Radii cycle through 3, 4 and 5 by index.
    particle.radius = index % particleRadiusVariants + particleBaseRadius;
    particle.alpha = int((particlePulseAlpha * moment.pulse + particleBaseAlpha) * fade);
    return particle;
}

// The clock starts here, so live time counts from construction; the timer is a child of the widget
// and is destroyed with it.
VemraOskelTiraloMotion::VemraOskelTiraloMotion(QWidget *parent, const QString &imagePath,
                                               const QColor &accentColor)
    : QWidget(parent)
    , sourceImage(imagePath)
    , accentColor(accentColor)
{
    setObjectName(backdropObjectName());
    // Clicks pass through to the widgets above, and Qt paints no background first, so the
    // picture's transparent pixels and border let what lies underneath show.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    animationClock.start();

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("vemraOskelTiraloTimer"));
    connect(timer, &QTimer::timeout, this, &VemraOskelTiraloMotion::advanceFrame);
    timer->start(frameIntervalMs);
}

VemraOskelTiraloMotion::~VemraOskelTiraloMotion() = default;

void VemraOskelTiraloMotion::advanceFrame()
{
    // A frozen time, a hidden widget or a minimised window gets no repaint from the tick; any
    // negative fixedTimeMs counts as live.
    if (fixedTimeMs >= 0 || !isVisible() || window()->isMinimized())
        return;
    update();
}

void VemraOskelTiraloMotion::paintEvent(QPaintEvent *)
{
    // Without a picture or an area there is nothing to paint on, and Qt would warn about it.
    if (sourceImage.isNull() || width() <= 0 || height() <= 0)
        return;

    rebuildCacheIfResized();
    // Painting detaches the frame from the cache, so the effects never build up in scaledImage
    // from one paint to the next.
    QImage frame = scaledImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    paintEffects(frame);

    QPainter painter(this);
    painter.drawImage(0, 0, frame);
}

void VemraOskelTiraloMotion::rebuildCacheIfResized()
{
    const int w = width();
    const int h = height();
    // Rebuilds only when the size changes, so every paint at one size reuses the same scaled
    // picture.
    if (scaledImage.width() == w && scaledImage.height() == h)
        return;

    // A picture without alpha would keep an opaque frame where the border is cleared.
    scaledImage = sourceImage.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // A transparent 1-pixel frame keeps smoothing artefacts off the window's edge.
    QPainter painter(&scaledImage);
    // Clear mode writes transparent pixels whatever lies under them, whereas a normal fill with a
    // transparent colour would leave them unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRect(0, 0, w, 1), Qt::transparent);
    painter.fillRect(QRect(0, h - 1, w, 1), Qt::transparent);
    painter.fillRect(QRect(0, 0, 1, h), Qt::transparent);
    painter.fillRect(QRect(w - 1, 0, 1, h), Qt::transparent);
}

void VemraOskelTiraloMotion::paintEffects(QImage &frame) const
{
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // Light lands only on the picture, in proportion to its opacity, and never reshapes it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // Maps the design grid onto the frame: at 960 by 640 both factors are 0.625.
    painter.scale(frame.width() / designWidth, frame.height() / designHeight);

    // A frozen time replaces the clock, so equal fixedTimeMs values give identical frames.
    const qint64 ms = fixedTimeMs >= 0 ? fixedTimeMs : animationClock.elapsed();
    const BackdropMoment moment = backdropMomentAt(ms);

    QRadialGradient glow(glowCentre, glowRadius);
    glow.setColorAt(0, rgba(255, 247, 173, moment.glowAlpha));
    glow.setColorAt(1, rgba(255, 228, 120, 0));
    painter.fillRect(glowArea, glow);

    // An 80-unit gradient that peaks at the sweep centre; the default pad spread keeps alpha 0
    // across the rest of the band.
    QLinearGradient sweep(moment.sweepCentre - sweepHalfWidth, 0,
                          moment.sweepCentre + sweepHalfWidth, 0);
    sweep.setColorAt(0, rgba(255, 246, 211, 0));
    sweep.setColorAt(0.5, rgba(255, 246, 211, sweepPeakAlpha));
    sweep.setColorAt(1, rgba(255, 246, 211, 0));
    painter.fillRect(sweepBand, sweep);

    painter.setPen(Qt::NoPen);
    // The three counters advance together, and the loop ends on the offset, so the seeds run from
    // 0 to 1817.
    for (int i = 0, off = 0, seed = 0; off < particleOffsetLimit;
         ++i, off += particleOffsetStep, seed += particleSeedStep) {
        const BackdropParticle particle = backdropParticle(i, off, seed, moment);
        const double r = particle.radius;
        painter.setBrush(lightSpot(particle.centre, r, accentColor, particle.alpha));
        painter.drawEllipse(QRectF(particle.centre.x() - r, particle.centre.y() - r, 2 * r, 2 * r));
    }

    // The core is drawn last, over any particle beneath it.
    painter.setBrush(lightSpot(coreCentre, coreRadius, accentColor, moment.coreAlpha));
    painter.drawEllipse(coreArea);
}

QString backdropObjectName()
{
    return QStringLiteral("vemraOskelTiraloMotion");
}

void createMotionWidget(QWidget *host, const QString &imagePath, const QColor &accentColor)
{
    // A host without a parent keeps its own size.
    if (host->parentWidget())
        host->resize(host->parentWidget()->size());
    // The widget becomes a child of host, and lower() puts it beneath the host's existing children
    // so they paint over it.
    auto *motion = new VemraOskelTiraloMotion(host, imagePath, accentColor);
    // The geometry is taken from the host's size at this call.
    motion->setGeometry(0, 0, host->width(), host->height());
    motion->lower();
}

void installBackdrop(QWidget *host)
{
    createMotionWidget(host, QStringLiteral(":/vemra_oskel_tiralo_brenka/background-v1.png"),
                       QColor(QStringLiteral("#7df9d2")));
}
