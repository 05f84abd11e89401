#include "cups/cups_printer_list.h"
#include "cups/cups_spooler.h"

#include "core/command_core.h"
#include "core/messages.h"
#include "stalling_relay.h"
#include "support/private_cups.h"
#include "variants/kbs18r/kbs18r_variant.h"
#include "variants/kbs18t/kbs18t_variant.h"
#include "variants/kbs62d/kbs62d_variant.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include <algorithm>

using namespace kbs;

namespace {

const ModelVariant* const kVariants[] = {&kbs18r::variant(), &kbs62d::variant(), &kbs18t::variant()};

// Short, so that the tests of a server that stops answering run quickly.
constexpr SendDeadlines kShortDeadlines{.job = std::chrono::milliseconds(2000),
                                        .cancel = std::chrono::milliseconds(1000)};
// What a send may take beyond its deadlines: the wait for a server's go-ahead before a
// request body and the last look at a silent server.
constexpr std::chrono::milliseconds kDeadlineSlack{2000};

// When the print server stops answering, as seen from the program.
enum class Stall {
    Never,
    BeforeTrialOpen,
    AfterTrialOpen,
    JobConnectionAfterCreateJob, // the job's connection hangs; a new one is answered
    EverythingAfterCreateJob,
};

// Points libcups at another server for as long as it lives.
struct ServerOverride {
    explicit ServerOverride(const std::string& server) { cupsSetServer(server.c_str()); }
    ~ServerOverride() { cupsSetServer(nullptr); }
};

// The CUPS spooler with the relay in front of the server stalled at one moment of the send.
struct StallingSpooler : SpoolerPort {
    StallingSpooler(test::StallingRelay& relay, Stall stall) : relay(relay), stall(stall) {}

    struct Queue : OpenQueue {
        Queue(std::unique_ptr<OpenQueue> inner, const StallingSpooler& owner)
            : inner(std::move(inner)), owner(owner)
        {
        }
        bool startRawJob(std::string_view name) override
        {
            const bool started = inner->startRawJob(name);
            owner.stallAt(Stall::JobConnectionAfterCreateJob, false);
            owner.stallAt(Stall::EverythingAfterCreateJob, true);
            return started;
        }
        bool writeData(std::span<const std::uint8_t> bytes) override { return inner->writeData(bytes); }
        bool endJob() override { return inner->endJob(); }

        std::unique_ptr<OpenQueue> inner;
        const StallingSpooler& owner;
    };

    std::unique_ptr<OpenQueue> openForUse(std::string_view queueName) override
    {
        stallAt(Stall::BeforeTrialOpen, true);
        std::unique_ptr<OpenQueue> queue = cups.openForUse(queueName);
        stallAt(Stall::AfterTrialOpen, true);
        return queue ? std::make_unique<Queue>(std::move(queue), *this) : nullptr;
    }
    void stallAt(Stall moment, bool everything) const
    {
        if (moment == stall)
            relay.stall(everything);
    }

    test::StallingRelay& relay;
    Stall stall;
    CupsSpooler cups{kShortDeadlines};
};

QByteArray bytesOf(const SettingsBlock& block)
{
    return QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
}

// Title and state of every job of the queue.
QList<std::pair<QString, ipp_jstate_t>> jobsOf(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QList<std::pair<QString, ipp_jstate_t>> seen;
    for (int i = 0; i < count; ++i)
        seen.append({QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(count, jobs);
    return seen;
}

// The command core with the CUPS spooler and plain stand-ins for the other ports, started
// up on `queue`. Its one page holds a user's change, so that the edit copy differs from
// the sent one; every question is answered No, so that a printer change goes straight to
// the selection, which chooses `queue` the first time and is cancelled afterwards.
struct SendRig : WindowPort, SettingsPage, PagesPort, PrinterSelectorPort, FileChooserPort {
    SendRig(const ModelVariant& variant, const QString& queue, SpoolerPort& spooler)
        : printer{queue.toStdString(), "socket://127.0.0.1"},
          core(variant, {*this, *this, *this, spooler, *this}, "/tmp/")
    {
        offset = std::ranges::find_if(variant.fields, [](const FieldSpec& field) {
                     return field.encoding != Encoding::Fixed && field.encoding != Encoding::Reserved;
                 })->offset;
        value = variant.factoryDefaults[offset] ^ 0x01;
        core.BeginStartup();
        core.CompleteStartup();
    }

    Answer showMessage(std::string_view text, std::string_view, ButtonSet buttons, MessageIcon) override
    {
        messages << QString::fromUtf8(text);
        return buttons == ButtonSet::Ok ? Answer::Ok : Answer::No;
    }
    void ShowPage(std::size_t) override {}
    std::size_t selectedTab() const override { return 0; }
    void setCommandEnabled(int, bool) override {}
    void setStatusText(int, const std::string&) override {}
    void closeWindow(int) override {}
    void LoadBlock(const SettingsBlock&) override {}
    void StoreBlock(SettingsBlock& block) override { block[offset] = value; }
    std::size_t pageCount() const override { return 1; }
    SettingsPage& page(std::size_t) override { return *this; }
    SelectionResult runSelection(const PrinterChoice& preset, bool) override
    {
        return ++selections == 1 ? SelectionResult{SelectionEnd::Ok, printer, 2}
                                 : SelectionResult{SelectionEnd::Cancel, preset, 2};
    }
    std::optional<std::string> chooseFileToOpen(std::string_view) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(std::string_view) override { return std::nullopt; }

    std::size_t offset = 0;
    std::uint8_t value = 0;
    PrinterChoice printer;
    int selections = 0;
    QStringList messages;
    CommandCore core;
};

} // namespace

Q_DECLARE_METATYPE(const kbs::ModelVariant*)
Q_DECLARE_METATYPE(Stall)

// Runs against a private cupsd, which the last fault row stops: keep that slot last.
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
            {"with_prefix", "Old ZAV Ferrostrike Q18RW", "socket://127.0.0.1:9111"},
            {"to_file", "ZAV Ferrostrike Q18RV", "file:/dev/null"},
            {"credentials", "ZAV Ferrostrike Q18RV", "ipp://alice:secret@127.0.0.1:9113/ipp/print"},
        };
        for (const auto& [name, makeAndModel, uri] : queues)
            QVERIFY(cups_.addQueue(name, makeAndModel, uri));
    }

    // The shipped PPDs let an administrator set up queues that the programs serve.
    void onePassingPpdPerAcceptedModel()
    {
        const QDir ppdDir(QStringLiteral(KBS_PPD_DIR));
        QStringList nickNames, models;
        for (const QString& name : ppdDir.entryList({"*.ppd"}, QDir::Files)) {
            QFile file(ppdDir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString ppd = QString::fromLatin1(file.readAll());
            const auto value = [&](const QString& keyword) {
                const QRegularExpression line("^\\*" + keyword + ": \"([^\"]*)\"$",
                                              QRegularExpression::MultilineOption);
                return line.match(ppd).captured(1);
            };
            nickNames << value("NickName");
            QCOMPARE(value("ModelName"), nickNames.last());
            QVERIFY(cups_.administer("cupstestppd", {"-W", "all", file.fileName()}));
        }
        for (const ModelVariant* variant : kVariants)
            for (std::string_view model : variant->acceptedModels)
                models << QString::fromUtf8(model);
        nickNames.sort();
        models.sort();
        QCOMPARE(nickNames, models);
    }

    void servedQueuesOnly_data()
    {
        QTest::addColumn<const ModelVariant*>("variant");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("kbs18r") << &kbs18r::variant()
                                << QStringList{"accounting socket://127.0.0.1:9107",
                                               "credentials ipp://127.0.0.1:9113/ipp/print", "to_file FILE:"};
        QTest::newRow("kbs62d") << &kbs62d::variant()
                                << QStringList{"ZAV_Ferrostrike_Q18RW socket://127.0.0.1:9108"};
    }

    void servedQueuesOnly()
    {
        QFETCH(const ModelVariant*, variant);
        QFETCH(QStringList, expected);
        QStringList listed;
        for (const PrinterChoice& printer : CupsPrinterList().usablePrinters(*variant))
            listed << QString::fromStdString(printer.name + " " + printer.connection);
        listed.sort();
        QCOMPARE(listed, expected);
    }

    void sendDeliversTheEditBlock_data()
    {
        QTest::addColumn<const ModelVariant*>("variant");
        QTest::addColumn<bool>("stopped");
        for (const ModelVariant* variant : kVariants)
            QTest::newRow(variant->deliverable.data()) << variant << false;
        // Like a paused printer: the job waits in the spooler, and the send is done.
        QTest::newRow("stopped queue") << &kbs18t::variant() << true;
    }

    void sendDeliversTheEditBlock()
    {
        QFETCH(const ModelVariant*, variant);
        QFETCH(bool, stopped);
        const QString queue = QString(QTest::currentDataTag()).replace(' ', '_').prepend("send_");
        QVERIFY(cups_.addSimulatedQueue(queue, QString::fromUtf8(variant->acceptedModels.back())));
        if (stopped)
            QVERIFY(cups_.administer("cupsdisable", {queue}));
        CupsSpooler spooler;
        SendRig rig(*variant, queue, spooler);

        rig.core.SendSettingsToPrinter();

        QCOMPARE(rig.messages, QStringList{QString::fromUtf8(messages::kSendSucceeded)});
        QCOMPARE(bytesOf(rig.core.sentBlock()), bytesOf(rig.core.editBlock()));
        QVERIFY(rig.core.editBlock() != SettingsBlock(variant->factoryDefaults));
        if (stopped) {
            QCOMPARE(jobsOf(queue),
                     (QList{std::pair{QString("Knobstation Status Write"), IPP_JSTATE_PENDING}}));
            QVERIFY(cups_.receivedJobs(queue).isEmpty());
            QVERIFY(cups_.administer("cupsenable", {queue}));
        }
        QCOMPARE(cups_.receivedJobs(queue, 1, 10000), QList{bytesOf(rig.core.editBlock())});
        QCOMPARE(jobsOf(queue).size(), 1);
        QCOMPARE(jobsOf(queue).front().first, "Knobstation Status Write");
    }

    void sendToAServerThatStopsAnswering_data()
    {
        QTest::addColumn<Stall>("stall");
        QTest::addColumn<QList<ipp_jstate_t>>("jobStates"); // after the relay has gone
        QTest::newRow("relayed") << Stall::Never << QList{IPP_JSTATE_COMPLETED};
        QTest::newRow("hung before the trial open") << Stall::BeforeTrialOpen << QList<ipp_jstate_t>();
        QTest::newRow("hung before Create-Job") << Stall::AfterTrialOpen << QList<ipp_jstate_t>();
        // Nothing half-sent stays queued: the job is cancelled on a new connection.
        QTest::newRow("job connection hung after Create-Job")
            << Stall::JobConnectionAfterCreateJob << QList{IPP_JSTATE_CANCELED};
        // Not even the cancel gets through; the job has no document and never prints.
        QTest::newRow("hung after Create-Job") << Stall::EverythingAfterCreateJob << QList{IPP_JSTATE_HELD};
    }

    void sendToAServerThatStopsAnswering()
    {
        QFETCH(Stall, stall);
        QFETCH(QList<ipp_jstate_t>, jobStates);
        const QString queue = QString(QTest::currentDataTag()).replace(' ', '_').replace('-', '_');
        QVERIFY(cups_.addSimulatedQueue(queue, "ZAV Ferrostrike Q18RV"));
        const QTemporaryDir relayDir;
        QElapsedTimer elapsed;
        QStringList messages;
        bool sent = false;
        {
            test::StallingRelay relay(qgetenv("CUPS_SERVER").toStdString(),
                                      relayDir.filePath("relay.sock").toStdString());
            QVERIFY(relay.listening());
            const ServerOverride server(relay.path());
            StallingSpooler spooler(relay, stall);
            SendRig rig(kbs18r::variant(), queue, spooler);
            const SettingsBlock sentBefore = rig.core.sentBlock();

            elapsed.start();
            rig.core.SendSettingsToPrinter();

            messages = rig.messages;
            sent = rig.core.sentBlock() == rig.core.editBlock();
            QVERIFY(sent || rig.core.sentBlock() == sentBefore);
        }
        const std::chrono::milliseconds took{elapsed.elapsed()};
        QVERIFY2(took < kShortDeadlines.job + kShortDeadlines.cancel + kDeadlineSlack,
                 qPrintable(QString::number(took.count())));
        QCOMPARE(sent, stall == Stall::Never);
        QCOMPARE(messages.value(0),
                 QString::fromUtf8(sent ? messages::kSendSucceeded : messages::kPrinterUnavailable));
        QCOMPARE(cups_.receivedJobs(queue, sent ? 1 : 0, 10000).size(), sent ? 1 : 0);
        QList<ipp_jstate_t> states;
        const QDeadlineTimer printed(10000);
        do {
            states.clear();
            for (const auto& job : jobsOf(queue))
                states << job.second;
        } while (states.contains(IPP_JSTATE_PROCESSING) && !printed.hasExpired());
        QCOMPARE(states, jobStates);
    }

    void listFromAServerThatStopsAnswering()
    {
        constexpr std::chrono::milliseconds budget{1000};
        QVERIFY(cups_.addSimulatedQueue("listed_queue", "ZAV Ferrostrike Q18TS"));
        const QTemporaryDir relayDir;
        test::StallingRelay relay(qgetenv("CUPS_SERVER").toStdString(),
                                  relayDir.filePath("relay.sock").toStdString());
        QVERIFY(relay.listening());
        const ServerOverride server(relay.path());
        const auto listed = [&] {
            QStringList names;
            for (const PrinterChoice& printer : CupsPrinterList(budget).usablePrinters(kbs18t::variant()))
                names << QString::fromStdString(printer.name);
            return names;
        };
        QVERIFY(listed().contains("listed_queue"));

        relay.stall(true);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(listed(), QStringList());
        QVERIFY2(elapsed.elapsed() < (budget + kDeadlineSlack).count(),
                 qPrintable(QString::number(elapsed.elapsed())));
    }

    void failedSendLeavesSentBlockAndSelectsAgain_data()
    {
        // The command that breaks the queue after it was chosen; none stops the spooler.
        QTest::addColumn<QStringList>("breaking");
        QTest::newRow("queue deleted") << QStringList{"lpadmin", "-x"};
        QTest::newRow("queue rejecting jobs") << QStringList{"cupsreject"};
        QTest::newRow("spooler stopped") << QStringList(); // for good: keep it last
    }

    void failedSendLeavesSentBlockAndSelectsAgain()
    {
        QFETCH(QStringList, breaking);
        CupsSpooler spooler(kShortDeadlines);
        const QString queue = QString(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(cups_.addSimulatedQueue(queue, "ZAV Ferrostrike P62DW"));
        QVERIFY(spooler.openForUse(queue.toStdString()));
        SendRig rig(kbs62d::variant(), queue, spooler);
        const SettingsBlock sentBefore = rig.core.sentBlock();
        QVERIFY(breaking.isEmpty() ? cups_.stopDaemon()
                                   : cups_.administer(breaking[0], breaking.mid(1) << queue));

        QElapsedTimer elapsed;
        elapsed.start();
        rig.core.SendSettingsToPrinter();

        // However the spooler fails, the user hears of it promptly.
        QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(rig.messages.value(0), QString::fromUtf8(messages::kPrinterUnavailable));
        QCOMPARE(rig.selections, 2);
        QVERIFY(rig.core.sentBlock() == sentBefore);
        QVERIFY(rig.core.editBlock() != sentBefore);
        QVERIFY(cups_.receivedJobs(queue).isEmpty());
        QVERIFY(jobsOf(queue).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCups)
#include "tst_cups.moc"
