#include <QtTest>
class TestReactions : public QObject { Q_OBJECT };
QTEST_MAIN(TestReactions)
#include "tst_reactions.moc"
