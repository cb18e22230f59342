#ifndef VEMRAOSKELTIRALOMOTION_H
#define VEMRAOSKELTIRALOMOTION_H

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QWidget>

// What the light effects look like at one moment of the animation. Coordinates are in a fixed
// design grid that every paint scales to the widget.
struct BackdropMoment
{
    double seconds;
    double pulse; // 0 to 1
    int glowAlpha;
    double sweepCentre;
    int coreAlpha;
};

BackdropMoment backdropMomentAt(qint64 ms);

struct BackdropParticle
{
    QPointF centre;
    int radius;
    int alpha;
};

// The particle with the given index, column offset and seed counters at that moment.
BackdropParticle backdropParticle(int index, int offset, int seed, const BackdropMoment &moment);

// The launcher picture with animated light on it: a pulsing glow, a sweep across the title
// band, rising particles and a core light, all composed onto the picture's own pixels.
class VemraOskelTiraloMotion : public QWidget
{
public:
    VemraOskelTiraloMotion(QWidget *parent, const QString &imagePath, const QColor &accentColor);
    ~VemraOskelTiraloMotion() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TestBackdrop;

    void advanceFrame();
    void rebuildCacheIfResized();
    void paintEffects(QImage &frame) const;

    QImage sourceImage;
    QImage scaledImage;
    QElapsedTimer animationClock;
    QColor accentColor;

public:
    // Milliseconds of the animation to show in every paint; negative runs the live clock.
    int fixedTimeMs = -1;
};

// Puts a backdrop of the given picture under every other child of the host, sized to the
// host's parent; a host without a parent keeps its own size.
void createMotionWidget(QWidget *host, const QString &imagePath, const QColor &accentColor);

// The object name by which the window's code finds the backdrop.
QString backdropObjectName();

// The launcher's own backdrop: its compiled-in picture with teal particles.
void installBackdrop(QWidget *host);

#endif // VEMRAOSKELTIRALOMOTION_H
