/*
 * Lists the program's switches and derives, for each one, arguments that differ from it only in
 * case, dashes, an appended value or a surrounding space.
 */
#ifndef SWITCHNEARMISSES_H
#define SWITCHNEARMISSES_H

#include <QString>
#include <QStringList>

// The program's switches.
const char *const programSwitches[] = {"--verify", "--motion-export", "--snapshot",
                                       "--qzdocs-review"};

// Arguments that look like the switch without being it.
inline QStringList nearMissesOf(const QString &name)
{
    // Drops the two leading dashes: "--verify" yields "--Verify", "--VERIFY", "-verify" and
    // "verify" before the padded forms.
    const QString bare = name.mid(2);
    return {QStringLiteral("--") + bare.left(1).toUpper() + bare.mid(1),
            name.toUpper(),
            QLatin1Char('-') + bare,
            bare,
            name + QStringLiteral("=1"),
            QLatin1Char(' ') + name,
            name + QLatin1Char(' ')};
}

inline QStringList nearMissesOfEverySwitch()
{
    QStringList arguments;
    // Seven near misses for each of the four switches, 28 arguments in all.
    for (const char *name : programSwitches)
        arguments << nearMissesOf(QLatin1String(name));
    return arguments;
}

#endif // SWITCHNEARMISSES_H
