#include "printer/connection_text.h"

#include <QTest>

class TestConnectionText : public QObject {
    Q_OBJECT

private slots:
    void connectionOfQueue_data();
    void connectionOfQueue();
};

void TestConnectionText::connectionOfQueue_data()
{
    QTest::addColumn<QString>("deviceUri");
    QTest::addColumn<QString>("printerUri");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("expected");

    const QString local = QStringLiteral("ipp://localhost/printers/ferro");
    const auto row = [&](const char* name, const char* device, const char* shown) {
        QTest::newRow(name) << device << local << false << shown;
    };
    row("usb", "usb://ZAV/Ferrostrike%20Q18RW?serial=42", "usb://ZAV/Ferrostrike%20Q18RW?serial=42");
    row("file device", "file:/dev/null", "FILE:");
    row("file device with host part", "file:///tmp/out.prn", "FILE:");
    row("file scheme in capitals", "FILE:/dev/null", "FILE:");
    row("no device uri", "", "");
    // Credentials are never shown.
    row("user and password", "ipp://alice:secret@host.example/ipp/print", "ipp://host.example/ipp/print");
    row("user only", "smb://alice@server/queue", "smb://server/queue");
    row("nested in wrapper backends", "beh:/1/3/5/socket://a:b@host:9100", "beh:/1/3/5/socket://host:9100");
    row("'@' in the password", "ipp://alice:p@ss@host/x", "ipp://host/x");
    row("'@' only in the path", "ipp://host/printers/a@b", "ipp://host/printers/a@b");
    row("'@' only in the query", "socket://host:9100?user=a@b", "socket://host:9100?user=a@b");
    row("authority up to the end", "socket://a:b@host", "socket://host");
    row("no authority at all", "serial:/dev/ttyS0?baud=9600", "serial:/dev/ttyS0?baud=9600");

    QTest::newRow("remote: host of its server")
        << "ipp://printhost.example:631/printers/ferro"
        << "ipp://printhost.example:631/printers/ferro" << true << "printhost.example";
    QTest::newRow("remote without printer uri: host of the device")
        << "ipps://alice:secret@server.example/printers/ferro"
        << "" << true << "server.example";
    QTest::newRow("remote, nothing to tell the host by") << ""
                                                         << "" << true << "";
}

void TestConnectionText::connectionOfQueue()
{
    QFETCH(QString, deviceUri);
    QFETCH(QString, printerUri);
    QFETCH(bool, remote);
    QFETCH(QString, expected);
    const std::string device = deviceUri.toStdString();
    const std::string printer = printerUri.toStdString();
    QCOMPARE(QString::fromStdString(kbs::connectionText({device, printer, remote})), expected);
}

QTEST_APPLESS_MAIN(TestConnectionText)
#include "tst_connection_text.moc"
