/*
 * Tests for a switch as one whole, case-sensitive program argument.
 */
#include "commandline.h"

#include <QCoreApplication>
#include <QStringList>

bool hasSwitch(const QString &name)
{
    return QCoreApplication::arguments().contains(name, Qt::CaseSensitive);
}
