#include "vemraoskeltiralomotion.h"

#include <QPainter>

VemraOskelTiraloMotion::VemraOskelTiraloMotion(QWidget *parent, const QString &imagePath,
                                               const QColor &accentColor)
    : QWidget(parent)
    , sourceImage(imagePath)
    , accentColor(accentColor)
{
    setObjectName(QStringLiteral("vemraOskelTiraloMotion"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    animationClock.start();
}

VemraOskelTiraloMotion::~VemraOskelTiraloMotion() = default;

void VemraOskelTiraloMotion::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), sourceImage);
}

void createMotionWidget(QWidget *host, const QString &imagePath, const QColor &accentColor)
{
    host->resize(host->parentWidget()->size());
    auto *motion = new VemraOskelTiraloMotion(host, imagePath, accentColor);
    motion->setGeometry(0, 0, host->width(), host->height());
    motion->lower();
}

void installBackdrop(QWidget *host)
{
    createMotionWidget(host, QStringLiteral(":/vemra_oskel_tiralo_brenka/background-v1.png"),
                       QColor(QStringLiteral("#7df9d2")));
}
