#include "printer/cups_printer_list.h"

#include "support/printer_choice_text.h"
#include "support/private_cups.h"
#include "variants/kbs18r/kbs18r_variant.h"
#include "variants/kbs18t/kbs18t_variant.h"
#include "variants/kbs62d/kbs62d_variant.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace kbs;

Q_DECLARE_METATYPE(const kbs::ModelVariant*)

namespace {

// Queues of the private spooler: name, make and model (the PPD's *NickName), device URI.
// No job goes to them; their devices are unused loopback ports.
struct QueueSpec {
    const char* name;
    const char* makeAndModel;
    const char* deviceUri;
};

constexpr QueueSpec kQueues[] = {
    {"accounting", "ZAV Ferrostrike Q18RW", "socket://127.0.0.1:9107"},
    {"ZAV_Ferrostrike_Q18RW", "ZAV Ferrostrike P62DW", "socket://127.0.0.1:9108"},
    {"lower_case", "zav ferrostrike q18rw", "socket://127.0.0.1:9109"},
    {"with_suffix", "ZAV Ferrostrike Q18RW Plus", "socket://127.0.0.1:9110"},
    {"with_prefix", "Old ZAV Ferrostrike Q18RW", "socket://127.0.0.1:9111"},
    {"trailing_space", "ZAV Ferrostrike Q18RV ", "socket://127.0.0.1:9112"},
    {"to_file", "ZAV Ferrostrike Q18RV", "file:/dev/null"},
    {"credentials", "ZAV Ferrostrike Q18RV", "ipp://alice:secret@127.0.0.1:9113/ipp/print"},
    {"wrapped_credentials", "ZAV Ferrostrike Q18RV", "beh:/1/3/5/socket://bob:pw@127.0.0.1:9114"},
    {"dispatch", "ZAV Ferrostrike P62DV", "ipps://127.0.0.1:9115/printers/dispatch"},
    {"counter", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9116"},
    // Stopped and rejecting as in initTestCase(): opening for use does not look at the
    // printer's state, as with a paused printer.
    {"paused", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9117"},
    {"closed", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9118"},
};

using Rows = QList<PrinterChoice>;

Rows sorted(std::vector<PrinterChoice> printers)
{
    std::ranges::sort(printers, {}, &PrinterChoice::name);
    return Rows(printers.begin(), printers.end());
}

} // namespace

class TestCupsPrinterList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { cups_.reset(); }

    void servedQueuesOnly_data();
    void servedQueuesOnly();
    void queuesAddedSinceLastTimeAreListed();

private:
    std::unique_ptr<test::PrivateCups> cups_;
};

void TestCupsPrinterList::initTestCase()
{
    cups_ = std::make_unique<test::PrivateCups>();
    QVERIFY2(cups_->failure().isEmpty(), qPrintable(cups_->failure()));
    for (const QueueSpec& queue : kQueues)
        QVERIFY(cups_->addQueue(queue.name, queue.makeAndModel, queue.deviceUri));
    QVERIFY(cups_->administer("cupsdisable", {"paused"}));
    QVERIFY(cups_->administer("cupsreject", {"closed"}));
}

void TestCupsPrinterList::servedQueuesOnly_data()
{
    QTest::addColumn<const ModelVariant*>("variant");
    QTest::addColumn<Rows>("expected");

    QTest::newRow("kbs18r") << &kbs18r::variant()
                            << Rows{{"accounting", "socket://127.0.0.1:9107"},
                                    {"credentials", "ipp://127.0.0.1:9113/ipp/print"},
                                    {"to_file", "FILE:"},
                                    {"wrapped_credentials", "beh:/1/3/5/socket://127.0.0.1:9114"}};
    QTest::newRow("kbs62d") << &kbs62d::variant()
                            << Rows{{"ZAV_Ferrostrike_Q18RW", "socket://127.0.0.1:9108"},
                                    {"dispatch", "ipps://127.0.0.1:9115/printers/dispatch"}};
    QTest::newRow("kbs18t") << &kbs18t::variant()
                            << Rows{{"closed", "socket://127.0.0.1:9118"},
                                    {"counter", "socket://127.0.0.1:9116"},
                                    {"paused", "socket://127.0.0.1:9117"}};
}

void TestCupsPrinterList::servedQueuesOnly()
{
    QFETCH(const ModelVariant*, variant);
    QFETCH(Rows, expected);
    CupsPrinterList printers;
    QCOMPARE(sorted(printers.usablePrinters(*variant)), expected);
}

// Each selection asks the spooler afresh.
void TestCupsPrinterList::queuesAddedSinceLastTimeAreListed()
{
    CupsPrinterList printers;
    const std::size_t before = printers.usablePrinters(kbs18t::variant()).size();
    QVERIFY(cups_->addQueue("annex", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9119"));
    const Rows after = sorted(printers.usablePrinters(kbs18t::variant()));
    QVERIFY(cups_->administer("lpadmin", {"-x", "annex"}));

    QCOMPARE(std::size_t(after.size()), before + 1);
    QVERIFY(after.contains(PrinterChoice{"annex", "socket://127.0.0.1:9119"}));
}

QTEST_GUILESS_MAIN(TestCupsPrinterList)
#include "tst_cups_printer_list.moc"
