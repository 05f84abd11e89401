#include "printer/connection_text.h"

#include <QTest>

using kbs::connectionText;
using kbs::QueueLocation;

class TestConnectionText : public QObject {
    Q_OBJECT

private slots:
    void connectionOfQueue_data();
    void connectionOfQueue();
    void credentialsNeverShown_data();
    void credentialsNeverShown();
};

void TestConnectionText::connectionOfQueue_data()
{
    QTest::addColumn<QString>("deviceUri");
    QTest::addColumn<QString>("printerUri");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<QString>("expected");

    const QString local = QStringLiteral("ipp://localhost/printers/ferro");
    QTest::newRow("socket") << "socket://192.0.2.7:9100" << local << false << "socket://192.0.2.7:9100";
    QTest::newRow("file device") << "file:/dev/null" << local << false << "FILE:";
    QTest::newRow("file device with host part") << "file:///tmp/out.prn" << local << false << "FILE:";
    QTest::newRow("file scheme in capitals") << "FILE:/dev/null" << local << false << "FILE:";
    QTest::newRow("usb") << "usb://ZAV/Ferrostrike%20Q18RW?serial=42" << local << false
                         << "usb://ZAV/Ferrostrike%20Q18RW?serial=42";
    QTest::newRow("no device uri") << "" << local << false << "";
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
    QCOMPARE(QString::fromStdString(connectionText({device, printer, remote})), expected);
}

void TestConnectionText::credentialsNeverShown_data()
{
    QTest::addColumn<QString>("deviceUri");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "ipp://alice:secret@host.example/ipp/print"
                           << "ipp://host.example/ipp/print";
    QTest::newRow("user only") << "smb://alice@server/queue"
                               << "smb://server/queue";
    QTest::newRow("prefixed by a wrapper backend") << "tea4cups:ipps://u:p@host.example/printers/x"
                                                   << "tea4cups:ipps://host.example/printers/x";
    QTest::newRow("nested twice") << "beh:/1/3/5/socket://a:b@host:9100"
                                  << "beh:/1/3/5/socket://host:9100";
    QTest::newRow("'@' in the password") << "ipp://alice:p@ss@host/x"
                                         << "ipp://host/x";
    QTest::newRow("'@' only in the path") << "ipp://host/printers/a@b"
                                          << "ipp://host/printers/a@b";
    QTest::newRow("'@' only in the query") << "socket://host:9100?user=a@b"
                                           << "socket://host:9100?user=a@b";
    QTest::newRow("authority up to the end") << "socket://a:b@host"
                                             << "socket://host";
    QTest::newRow("no authority at all") << "serial:/dev/ttyS0?baud=9600"
                                         << "serial:/dev/ttyS0?baud=9600";
}

void TestConnectionText::credentialsNeverShown()
{
    QFETCH(QString, deviceUri);
    QFETCH(QString, expected);
    const std::string device = deviceUri.toStdString();
    QCOMPARE(QString::fromStdString(connectionText({device, "ipp://localhost/printers/x", false})), expected);
}

QTEST_APPLESS_MAIN(TestConnectionText)
#include "tst_connection_text.moc"
