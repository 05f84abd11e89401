// knobctl send and queues against a private cupsd with printer simulators.

#include "knobctl_run.h"
#include "support/private_cups.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using knobctl_run::knobctl;
using knobctl_run::Run;

namespace {

QJsonObject byQueue(const QString& json, const QString& queue)
{
    for (const QJsonValue& entry : QJsonDocument::fromJson(json.toUtf8()).array())
        if (entry.toObject()["queue"].toString() == queue)
            return entry.toObject();
    return {};
}

} // namespace

class TstKnobctlSend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(cups_.failure.isEmpty(), qPrintable(cups_.failure));
        QVERIFY(dir_.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(dir_.path())); // the records of the sends
        for (const auto& [queue, model] : {std::pair{"office1", "ZAV Ferrostrike Q18RW"},
                                           {"office2", "ZAV Ferrostrike Q18RV"},
                                           {"office3", "ZAV Ferrostrike Q18RW"},
                                           {"other", "ZAV Ferrostrike P62DW"}})
            QVERIFY(cups_.addSimulatedQueue(queue, model));
        QVERIFY(cups_.addQueue("guarded", "ZAV Ferrostrike Q18TS", "socket://admin:hunter2@127.0.0.1:9"));
        file_ = dir_.filePath("office.dat");
        QCOMPARE(knobctl({"new", "kbs18r", "-o", file_}).status, 0);
        QFile settings(file_);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        block_ = settings.readAll().mid(25);
    }

    // One queue of each state: idle, paused (takes the job but prints nothing), rejecting.
    void eachQueueStateHasItsOutcome()
    {
        QVERIFY(cups_.administer("cupsdisable", {"-r", "toner low", "office2"}));
        QVERIFY(cups_.administer("cupsreject", {"-r", "moving to floor 3", "office3"}));
        const QJsonObject paused = byQueue(knobctl({"queues", "--json"}).out, "office2");
        QCOMPARE(paused["state"].toString(), "paused");
        QVERIFY(paused["accepting"].toBool());
        QCOMPARE(byQueue(knobctl({"queues", "--json"}).out, "office3")["accepting"].toBool(), false);

        // Names in any case; a dry run tells what would happen and sends nothing.
        const QStringList queues{"Office1", "OFFICE2", "office3"};
        const Run dry = knobctl(QStringList{"send", "--dry-run", file_} + queues);
        QCOMPARE(dry.status, 0);
        QVERIFY2(dry.out.contains(QRegularExpression("office2 +\\S+office.dat +paused, accepting +held")),
                 qPrintable(dry.out));
        QVERIFY(dry.out.contains(QRegularExpression("office3 +\\S+ +idle, rejecting +rejected")));
        QTest::qWait(1000);
        QCOMPARE(cups_.receivedJobs("office1").size(), 0);

        const Run run = knobctl(QStringList{"send", file_, "--json"} + queues);
        QCOMPARE(run.status, 1);
        QCOMPARE(byQueue(run.out, "office1")["result"].toString(), "sent");
        QCOMPARE(byQueue(run.out, "office2")["result"].toString(), "held");
        QCOMPARE(byQueue(run.out, "office3")["result"].toString(), "rejected");
        QCOMPARE(byQueue(run.out, "office3")["message"].toString(), "not accepting jobs: moving to floor 3");
        QCOMPARE(knobctl({"send", file_, "office2", "--allow-held"}).status, 0);
        QCOMPARE(cups_.receivedJobs("office1", 1, 15000), QList<QByteArray>{block_});
        QTest::qWait(1000);
        QCOMPARE(cups_.receivedJobs("office2").size() + cups_.receivedJobs("office3").size(), 0);

        // The held jobs print once the queue is resumed.
        QVERIFY(cups_.administer("cupsenable", {"office2"}));
        QVERIFY(cups_.administer("cupsaccept", {"office3"}));
        QCOMPARE(cups_.receivedJobs("office2", 2, 15000), QList<QByteArray>({block_, block_}));
    }

    void refusalSendsNothing_data()
    {
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another family") << QStringList{"office1", "other"}
                                        << "knobctl: send: other: its model \"ZAV Ferrostrike P62DW\" is not "
                                           "served by kbs18r\n";
        QTest::newRow("no such queue")
            << QStringList{"nowhere", "office1"} << "knobctl: send: nowhere: no such queue\n";
    }

    void refusalSendsNothing()
    {
        QFETCH(QStringList, queues);
        QFETCH(QString, refusal);
        const qsizetype before = cups_.receivedJobs("office1").size();
        const Run run = knobctl(QStringList{"send", file_} + queues);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(refusal), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QTest::qWait(1000);
        QCOMPARE(cups_.receivedJobs("office1").size(), before);
    }

    void allReachesEveryServedQueueAndListsNoPassword()
    {
        const qsizetype before = cups_.receivedJobs("office1").size();
        const Run run = knobctl({"send", file_, "--all"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.count("\nsent"), 0); // rows start with the server
        QCOMPARE(run.out.count(
                     QRegularExpression("^\\S+ +office[123] +sent ", QRegularExpression::MultilineOption)),
                 3);
        QCOMPARE(cups_.receivedJobs("office1", before + 1, 15000).size(), before + 1);
        QCOMPARE(cups_.receivedJobs("other").size(), 0);

        const Run list = knobctl({"queues"});
        QVERIFY2(!list.out.contains("hunter2"), qPrintable(list.out));
        QVERIFY(list.out.contains(QRegularExpression(
            "\n\\S+ +kbs18t +guarded +ZAV Ferrostrike Q18TS +socket://127.0.0.1:9 +\\w+, accepting\n")));
        QCOMPARE(list.out.count(QRegularExpression("\n\\S+ +kbs18r +office")), 3);
    }

    // Last: the spooler stays stopped.
    void silentServerIsAnError()
    {
        QVERIFY(cups_.stopDaemon());
        for (const QStringList& arguments : {QStringList{"queues"}, QStringList{"send", file_, "--all"}}) {
            const Run run = knobctl(arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.startsWith("knobctl: " + arguments[0] + ": the print server did not answer"),
                     qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
    }

private:
    kbs::test::PrivateCups cups_;
    QTemporaryDir dir_;
    QString file_;
    QByteArray block_;
};

QTEST_GUILESS_MAIN(TstKnobctlSend)
#include "tst_knobctl_send.moc"
