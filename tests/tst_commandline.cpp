#include "commandline.h"
#include "switchnearmisses.h"

#include <QtTest>

#include <vector>

namespace {

// The one switch given as it is; every switch, this one too, comes as near misses.
const QString givenSwitch = QStringLiteral("--snapshot");

// The application's arguments after the program path: the near misses of every switch,
// with the given switch among them.
QStringList applicationArguments()
{
    QStringList arguments = nearMissesOfEverySwitch();
    arguments.insert(arguments.size() / 2, givenSwitch);
    return arguments;
}

} // namespace

// A switch counts only when an argument equals it exactly, in the same case.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void onlyExactSwitchesCount_data();
    void onlyExactSwitchesCount();
};

void TestCommandLine::onlyExactSwitchesCount_data()
{
    QTest::addColumn<QString>("name");

    for (const char *name : programSwitches)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCommandLine::onlyExactSwitchesCount()
{
    QFETCH(QString, name);

    QVERIFY2(
        hasSwitch(name) == (name == givenSwitch),
        qPrintable(QStringLiteral("arguments: \"%1\"")
                       .arg(QCoreApplication::arguments().mid(1).join(QStringLiteral("\", \"")))));
}

// The arguments have to be the application's own, which QTEST_MAIN would take from the test's
// command line, where QtTest rejects them.
int main(int argc, char *argv[])
{
    std::vector<QByteArray> storage;
    for (const QString &argument : applicationArguments())
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> arguments(argv, argv + 1);
    for (QByteArray &argument : storage)
        arguments.push_back(argument.data());
    int argumentCount = int(arguments.size());
    arguments.push_back(nullptr);
    QCoreApplication app(argumentCount, arguments.data());
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
