// knobctl send and queues against a private cupsd with printer simulators.

#include "cli/knobctl.h"
#include "knobctl_run.h"
#include "support/private_cups.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sstream>

using namespace kbs;
using namespace kbs::cli;
using knobctl_run::knobctl;
using knobctl_run::Run;

namespace {

// The identifier of kbs18r files and its NUL byte.
constexpr qsizetype kIdentifierLength = 25;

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

        // A file with a change, so that the block is not the factory defaults.
        file_ = dir_.filePath("office.dat");
        QCOMPARE(knobctl({"new", "kbs18r", "-o", file_}).status, 0);
        QFile settings(file_);
        QVERIFY(settings.open(QIODevice::ReadWrite));
        QByteArray content = settings.readAll();
        content[kIdentifierLength + 28] = '5'; // centerCutSheet 50
        QVERIFY(settings.seek(0) && settings.write(content) == content.size());
        block_ = content.mid(kIdentifierLength);
        QCOMPARE(block_.size(), 273);
    }

    void sendReportsEveryQueue()
    {
        QVERIFY(cups_.administer("cupsreject", {"office3"}));
        const Run run = knobctl({"send", file_, "office1", "office2", "office3"});
        QCOMPARE(run.status, 1);
        for (const char* queue : {"office1", "office2"})
            QCOMPARE(cups_.receivedJobs(queue, 1, 15000), QList<QByteArray>{block_});
        QCOMPARE(cups_.receivedJobs("office3"), QList<QByteArray>());

        const QStringList rows = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 4);
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        QVERIFY(rows[0].startsWith("SERVER"));
        QCOMPARE(rows[1], server + "  office1  sent    プリンタに設定値を送信しました。");
        QCOMPARE(rows[2], server + "  office2  sent    プリンタに設定値を送信しました。");
        QCOMPARE(rows[3], server + "  office3  FAILED  指定されたプリンタは、現在接続されていないか、"
                                   "プリンタ使用権の制限により使用できません。");
    }

    void queueOfAnotherFamilyIsRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QStringList>("queues");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another family")
            << QStringList{"office1", "other"}
            << "send: other: its model \"ZAV Ferrostrike P62DW\" is not served by kbs18r";
        QTest::newRow("no such queue") << QStringList{"nowhere", "office1"} << "send: nowhere: no such queue";
    }

    void queueOfAnotherFamilyIsRefusedBeforeAnythingIsSent()
    {
        QFETCH(QStringList, queues);
        QFETCH(QString, refusal);
        const qsizetype before = cups_.receivedJobs("office1").size();
        const Run run = knobctl(QStringList{"send", file_} + queues);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(refusal + "\n"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QTest::qWait(1000);
        QCOMPARE(cups_.receivedJobs("office1").size(), before);
        QCOMPARE(cups_.receivedJobs("other").size(), 0);
    }

    void allReachesEveryServedQueue()
    {
        QVERIFY(cups_.administer("cupsaccept", {"office3"}));
        const Run run = knobctl({"send", file_, "--all", "--json"});
        QCOMPARE(run.status, 0);
        const QJsonArray results = QJsonDocument::fromJson(run.out.toUtf8()).array();
        QStringList sent;
        for (const QJsonValue& result : results) {
            QVERIFY(result.toObject()["sent"].toBool());
            QCOMPARE(result.toObject()["message"].toString(), "プリンタに設定値を送信しました。");
            sent << result.toObject()["queue"].toString();
        }
        sent.sort();
        QCOMPARE(sent, QStringList({"office1", "office2", "office3"}));
        for (const char* queue : {"office1", "office2"})
            QCOMPARE(cups_.receivedJobs(queue, 2, 15000), QList<QByteArray>({block_, block_}));
        QCOMPARE(cups_.receivedJobs("office3", 1, 15000), QList<QByteArray>{block_});
        QCOMPARE(cups_.receivedJobs("other"), QList<QByteArray>());
    }

    void queuesListsEachProgramsQueuesWithoutPasswords()
    {
        const Run run = knobctl({"queues"});
        QCOMPARE(run.status, 0);
        // Aligned columns: program, queue, model, connection.
        QStringList rows = run.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 6);
        QVERIFY(rows.takeFirst().contains(QRegularExpression("^SERVER +PROGRAM +QUEUE +MODEL +CONNECTION$")));
        QVERIFY2(!run.out.contains("hunter2") && !run.out.contains("admin"), qPrintable(run.out));
        QCOMPARE(
            rows.filter(QRegularExpression("^\\S+ +kbs18t +guarded +ZAV Ferrostrike Q18TS +socket://127.0.0.1:9$"))
                .size(),
            1);
        QCOMPARE(rows.filter(QRegularExpression("^\\S+ +kbs18r +office[123] +ZAV Ferrostrike Q18R[WV] +socket://"))
                     .size(),
                 3);
        QCOMPARE(rows.filter(QRegularExpression("^\\S+ +kbs62d +other +ZAV Ferrostrike P62DW +socket://")).size(),
                 1);
        const qsizetype column = rows[0].indexOf("ZAV");
        for (const QString& row : rows)
            QCOMPARE(row.indexOf("ZAV"), column);

        const QJsonArray json = QJsonDocument::fromJson(knobctl({"queues", "--json"}).out.toUtf8()).array();
        QCOMPARE(json.size(), 5);
    }

    // Last: the spooler stays stopped.
    void silentServerIsAnError()
    {
        QVERIFY(cups_.stopDaemon());
        for (const QStringList& arguments : {QStringList{"queues"}, QStringList{"send", file_, "--all"}}) {
            const Run run = knobctl(arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains("the print server did not answer\n"), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
    }

private:
    test::PrivateCups cups_;
    QTemporaryDir dir_;
    QString file_;
    QByteArray block_;
};

QTEST_GUILESS_MAIN(TstKnobctlSend)
#include "tst_knobctl_send.moc"
