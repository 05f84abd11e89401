#include "cups/cups_printer_list.h"
#include "cups/cups_spooler.h"

#include "core/command_core.h"
#include "core/messages.h"
#include "support/private_cups.h"
#include "variants/kbs18r/kbs18r_variant.h"
#include "variants/kbs18t/kbs18t_variant.h"
#include "variants/kbs62d/kbs62d_variant.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <cups/cups.h>

#include <algorithm>

using namespace kbs;

namespace {

const ModelVariant* const kVariants[] = {&kbs18r::variant(), &kbs62d::variant(), &kbs18t::variant()};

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
    SendRig(const ModelVariant& variant, const QString& queue,
            std::chrono::milliseconds timeout = CupsConnection::kDefaultTimeout)
        : printer{queue.toStdString(), "socket://127.0.0.1"}, spooler(timeout),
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
    CupsSpooler spooler;
    CommandCore core;
};

} // namespace

Q_DECLARE_METATYPE(const kbs::ModelVariant*)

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
        SendRig rig(*variant, queue);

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
        const QList<QByteArray> delivered = cups_.receivedJobs(queue, 1, 10000);
        QCOMPARE(delivered.size(), 1);
        QCOMPARE(delivered.last().size(), qsizetype(variant->blockLength));
        QCOMPARE(delivered.last(), bytesOf(rig.core.editBlock()));
        QCOMPARE(jobsOf(queue).size(), 1);
        QCOMPARE(jobsOf(queue).front().first, "Knobstation Status Write");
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
        constexpr std::chrono::milliseconds timeout{500};
        const QString queue = QString(QTest::currentDataTag()).replace(' ', '_');
        QVERIFY(cups_.addSimulatedQueue(queue, "ZAV Ferrostrike P62DW"));
        QVERIFY(CupsSpooler(timeout).openForUse(queue.toStdString()));
        SendRig rig(kbs62d::variant(), queue, timeout);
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
