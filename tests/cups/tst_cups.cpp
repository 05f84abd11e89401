#include "cups/connection_text.h"
#include "cups/cups_printer_list.h"
#include "cups/cups_spooler.h"

#include "stalling_relay.h"
#include "support/private_cups.h"
#include "variants/kbs18r/kbs18r_variant.h"
#include "variants/kbs62d/kbs62d_variant.h"

#include <QElapsedTimer>
#include <QTest>

#include <cups/cups.h>

using namespace kbs;
using Failure = test::StallingRelay::Failure;

namespace {

// Short, so that the tests of a server that fails run quickly.
constexpr SendDeadlines kShortDeadlines{.job = std::chrono::milliseconds(2000),
                                        .cancel = std::chrono::milliseconds(1000)};
// What a call may take beyond its deadlines: a server's go-ahead, the last look at a silent one.
constexpr std::chrono::milliseconds kDeadlineSlack{2000};

// The state of every job of the queue with the programs' title, once none is processing any more.
QList<ipp_jstate_t> jobStates(const QString& queue)
{
    QList<ipp_jstate_t> states;
    const QDeadlineTimer printed(10000);
    do {
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        states.clear();
        for (int i = 0; i < count; ++i)
            if (jobs[i].title == std::string_view("Knobstation Status Write"))
                states << jobs[i].state;
        cupsFreeJobs(count, jobs);
    } while (states.contains(IPP_JSTATE_PROCESSING) && !printed.hasExpired());
    return states;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<Failure>)

// Runs against a private cupsd with printer simulators.
class TestCups : public QObject {
    Q_OBJECT

    test::PrivateCups cups_;

private slots:
    void initTestCase()
    {
        QVERIFY2(cups_.failure.isEmpty(), qPrintable(cups_.failure));
        // Queue name, make and model (the PPD's *NickName), device URI. No job goes to them.
        const char* const queues[][3] = {
            {"accounting", "ZAV Ferrostrike Q18RW", "socket://127.0.0.1:9107"},
            {"ZAV_Ferrostrike_Q18RW", "ZAV Ferrostrike P62DW", "socket://127.0.0.1:9108"},
            {"lower_case", "zav ferrostrike q18rw", "socket://127.0.0.1:9109"},
            {"with_suffix", "ZAV Ferrostrike Q18RW Plus", "socket://127.0.0.1:9110"},
            {"to_file", "ZAV Ferrostrike Q18RV", "file:/dev/null"},
            {"credentials", "ZAV Ferrostrike Q18RV", "ipp://alice:secret@127.0.0.1:9113/ipp/print"},
        };
        for (const auto& [name, makeAndModel, uri] : queues)
            QVERIFY(cups_.addQueue(name, makeAndModel, uri));
    }

    // Drivers named exactly as a model of the program, with connection texts; none if the server hangs.
    void printerList()
    {
        constexpr std::chrono::milliseconds budget{1000};
        test::StallingRelay relay;
        const auto listed = [&] {
            QStringList listed;
            for (const ModelVariant* variant : {&kbs18r::variant(), &kbs62d::variant()})
                for (const PrinterChoice& printer : CupsPrinterList(budget).usablePrinters(*variant))
                    listed << QString::fromStdString(variant->deliverable.data() + (" " + printer.name) +
                                                     " " + printer.connection);
            listed.sort();
            return listed;
        };
        QCOMPARE(listed(),
                 (QStringList{"kbs18r accounting socket://127.0.0.1:9107",
                              "kbs18r credentials ipp://127.0.0.1:9113/ipp/print", "kbs18r to_file FILE:",
                              "kbs62d ZAV_Ferrostrike_Q18RW socket://127.0.0.1:9108"}));
        relay.fail(Failure::Stall, true);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(listed(), QStringList());
        QVERIFY2(elapsed.elapsed() < (2 * budget + kDeadlineSlack).count(),
                 qPrintable(QString::number(elapsed.elapsed())));
    }

    void send_data()
    {
        QTest::addColumn<std::optional<Failure>>("failure"); // after Create-Job
        QTest::addColumn<bool>("everything");                // or only the job's own connection
        QTest::addColumn<QList<ipp_jstate_t>>("states");
        QTest::newRow("delivered") << std::optional<Failure>() << false << QList{IPP_JSTATE_COMPLETED};
        // Nothing half-sent stays queued: the job is cancelled on a new connection.
        QTest::newRow("job_hung") << std::optional(Failure::Stall) << false << QList{IPP_JSTATE_CANCELED};
        // The document went through, but its answer never ends: too late to say it was sent.
        QTest::newRow("job_trickling")
            << std::optional(Failure::Trickle) << false << QList{IPP_JSTATE_COMPLETED};
        // Not even the cancel gets through; the job has no document and never prints.
        QTest::newRow("all_hung") << std::optional(Failure::Stall) << true << QList{IPP_JSTATE_HELD};
    }

    // A send is done only on the server's answer to the document, and within its deadlines.
    void send()
    {
        QFETCH(std::optional<Failure>, failure);
        QFETCH(bool, everything);
        QFETCH(QList<ipp_jstate_t>, states);
        const QString queue = QTest::currentDataTag();
        // Of a model the printer list test does not look for.
        QVERIFY(cups_.addSimulatedQueue(queue, "ZAV Ferrostrike Q18TS"));
        const auto block = kbs18r::variant().factoryDefaults;
        QElapsedTimer elapsed;
        bool sent = false;
        {
            test::StallingRelay relay;
            CupsSpooler spooler(kShortDeadlines);
            elapsed.start();
            std::unique_ptr<OpenQueue> open = spooler.openForUse(queue.toStdString());
            QVERIFY(open && open->startRawJob("Knobstation Status Write"));
            if (failure)
                relay.fail(*failure, everything);
            sent = open->writeData(block) && open->endJob();
        }
        QVERIFY2(elapsed.elapsed() < (kShortDeadlines.job + kShortDeadlines.cancel + kDeadlineSlack).count(),
                 qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(sent, !failure);
        QCOMPARE(jobStates(queue), states);
        const bool printed = states == QList{IPP_JSTATE_COMPLETED};
        const QByteArray bytes(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
        QCOMPARE(cups_.receivedJobs(queue, printed, printed ? 10000 : 0),
                 printed ? QList{bytes} : QList<QByteArray>());
    }

    // The text shown under "接続先" for what a queue reports. That no password shows, however it is
    // written, the fuzz target proves; these are the rules for what does show.
    void connectionText()
    {
        const std::tuple<const char*, const char*, bool, std::string> rows[] = {
            {"ipp://user:p@ss@host:631/q", "", false, "ipp://host:631/q"},
            {"beh:/1/3/5/ipp%3A%2F%2Fuser%3Apass%40host%2Fq", "", false, "beh:/1/3/5/ipp%3A%2F%2Fhost%2Fq"},
            // An encoded '@' inside a plainly written host is part of the host's name.
            {"dnssd://Office%20%40%20server._ipp._tcp.local/", "", false,
             "dnssd://Office%20%40%20server._ipp._tcp.local/"},
            {"FILE:/tmp/settings.prn", "", false, "FILE:"},
            {"ipp://server.example/printers/q", "ipp://admin:s/cret@server.example:631/printers/q", true,
             "server.example"},
            {"ipp://u:p?w@server2/printers/q", "", true, "server2"},
        };
        for (const auto& [deviceUri, printerUri, remote, expected] : rows)
            QCOMPARE(kbs::connectionText({deviceUri, printerUri, remote}), expected);
    }
};

QTEST_GUILESS_MAIN(TestCups)
#include "tst_cups.moc"
