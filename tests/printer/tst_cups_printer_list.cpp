#include "printer/cups_printer_list.h"
#include "printer/printer_select_dlg.h"

#include "support/modal_driver.h"
#include "support/printer_choice_text.h"
#include "support/private_cups.h"
#include "variants/kbs18r/kbs18r_variant.h"
#include "variants/kbs18t/kbs18t_variant.h"
#include "variants/kbs62d/kbs62d_variant.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

using namespace kbs;
using kbs::test::ModalDriver;
using kbs::test::PrivateCups;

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
    void cleanup();

    void servedQueuesOnly_data();
    void servedQueuesOnly();
    void stoppedAndRejectingQueuesStayListed();
    void dialogRefusesFileRowAmongSeveral();
    void dialogSeesQueuesAddedSinceLastTime();

private:
    std::unique_ptr<PrivateCups> cups_;
};

void TestCupsPrinterList::initTestCase()
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    cups_ = std::make_unique<PrivateCups>();
    QVERIFY2(cups_->failure().isEmpty(), qPrintable(cups_->failure()));
    for (const QueueSpec& queue : kQueues)
        QVERIFY(cups_->addQueue(queue.name, queue.makeAndModel, queue.deviceUri));
}

void TestCupsPrinterList::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName() + QStringLiteral(" left open")));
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
    QTest::newRow("kbs18t") << &kbs18t::variant() << Rows{{"counter", "socket://127.0.0.1:9116"}};
}

void TestCupsPrinterList::servedQueuesOnly()
{
    QFETCH(const ModelVariant*, variant);
    QFETCH(Rows, expected);
    CupsPrinterList printers;
    QCOMPARE(sorted(printers.usablePrinters(*variant)), expected);
}

// Opening for use does not look at the printer's state, as with a paused printer.
void TestCupsPrinterList::stoppedAndRejectingQueuesStayListed()
{
    QVERIFY(cups_->addQueue("paused", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9117"));
    QVERIFY(cups_->addQueue("closed", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9118"));
    QVERIFY(cups_->administer("cupsdisable", {"paused"}));
    QVERIFY(cups_->administer("cupsreject", {"closed"}));

    CupsPrinterList printers;
    const Rows listed = sorted(printers.usablePrinters(kbs18t::variant()));

    QVERIFY(cups_->administer("lpadmin", {"-x", "paused"}));
    QVERIFY(cups_->administer("lpadmin", {"-x", "closed"}));
    QCOMPARE(listed, (Rows{{"closed", "socket://127.0.0.1:9118"},
                           {"counter", "socket://127.0.0.1:9116"},
                           {"paused", "socket://127.0.0.1:9117"}}));
}

void TestCupsPrinterList::dialogRefusesFileRowAmongSeveral()
{
    CupsPrinterList printers;
    CPrinterSelectDlg dialog(kbs18r::variant(), printers);
    ModalDriver driver;
    driver.step([](QWidget* modal) {
        auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("printerList"));
        const QList<QTreeWidgetItem*> row = list->findItems(QStringLiteral("to_file"), Qt::MatchExactly);
        QCOMPARE(row.size(), 1);
        QCOMPARE(row.front()->text(1), QStringLiteral("FILE:"));
        list->setCurrentItem(row.front());
    });
    driver.click(QStringLiteral("okButton")).answerBox().click(QStringLiteral("cancelButton"));

    const SelectionResult result = dialog.runSelection({"accounting", "socket://127.0.0.1:9107"}, true);

    const FilePortMessages& file = kbs18r::variant().filePortMessages;
    QCOMPARE(driver.boxTexts(), QStringList{QString::fromUtf8(file.chosenPrinterIsFile.data(),
                                                              qsizetype(file.chosenPrinterIsFile.size()))});
    QCOMPARE(result.end, SelectionEnd::Cancel);
    QCOMPARE(result.choice, (PrinterChoice{"to_file", "FILE:"}));
    QCOMPARE(result.listedCount, 4u);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
}

void TestCupsPrinterList::dialogSeesQueuesAddedSinceLastTime()
{
    CupsPrinterList printers;
    CPrinterSelectDlg dialog(kbs18t::variant(), printers);
    ModalDriver driver;
    driver.click(QStringLiteral("cancelButton"));

    // At start-up the only printer is taken at once; a second one makes the dialog wait.
    const SelectionResult first = dialog.runSelection({}, false);
    QVERIFY(cups_->addQueue("annex", "ZAV Ferrostrike Q18TS", "socket://127.0.0.1:9119"));
    const SelectionResult second = dialog.runSelection({}, false);
    QVERIFY(cups_->administer("lpadmin", {"-x", "annex"}));

    QCOMPARE(first.end, SelectionEnd::Ok);
    QCOMPARE(first.listedCount, 1u);
    QCOMPARE(second.end, SelectionEnd::Cancel);
    QCOMPARE(second.listedCount, 2u);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
}

QTEST_MAIN(TestCupsPrinterList)
#include "tst_cups_printer_list.moc"
