#include "cups/connection_text.h"

#include <QTest>

using namespace kbs;

// The text shown under "接続先" for what a queue reports; above all, no password in it.
class TestConnectionText : public QObject {
    Q_OBJECT

private slots:
    void connectionText_data()
    {
        QTest::addColumn<QString>("deviceUri");
        QTest::addColumn<QString>("printerUri");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("expected");

        const auto local = [](const char* tag, const char* deviceUri, const char* expected) {
            QTest::newRow(tag) << deviceUri << "" << false << expected;
        };
        local("plain", "socket://192.168.0.5:9100", "socket://192.168.0.5:9100");
        local("user and password", "ipp://alice:secret@printhost:631/ipp/print",
              "ipp://printhost:631/ipp/print");
        local("user only", "lpd://alice@printhost/queue", "lpd://printhost/queue");
        local("password with /", "ipp://alice:se/cret@printhost/ipp/print", "ipp://printhost/ipp/print");
        local("password with ?", "ipp://user:pa?ss@host/printers/q", "ipp://host/printers/q");
        local("password with #", "smb://user:p#ss@server/share", "smb://server/share");
        local("password with @", "ipp://user:p@ss@host/q", "ipp://host/q");
        local("password with ://", "ipp://user:a://b@host/q", "ipp://host/q");
        local("password percent-encoded", "ipp://user:p%2Fss%40x@host/q", "ipp://host/q");
        local("nothing after the password", "socket://user:pass@", "socket://");
        local("nested", "beh:/1/3/5/ipp://user:pa?ss@host/printers/q", "beh:/1/3/5/ipp://host/printers/q");
        local("nested twice", "beh:/1/3/5/ipp://a:b@relay/x?next=socket://c:d@printer:9100",
              "beh:/1/3/5/ipp://printer:9100");
        local("nested percent-encoded", "beh:/1/3/5/ipp%3A%2F%2Fuser%3Apass%40host%2Fprinters%2Fq",
              "beh:/1/3/5/ipp%3A%2F%2Fhost%2Fprinters%2Fq");
        local("nested percent-encoded in lower case", "beh:/0/1/1/ipp%3a%2f%2fuser%3apa%2fss%40host/q",
              "beh:/0/1/1/ipp%3a%2f%2fhost/q");
        local("nested encoded twice", "beh:/1/3/5/ipp%253A%252F%252Fuser%253Apass%2540host",
              "beh:/1/3/5/ipp%253A%252F%252Fhost");
        local("nested partly encoded", "beh:/1/3/5/ipp%3A//user:pass@host/q", "beh:/1/3/5/ipp%3A//host/q");
        // An encoded '@' inside a plainly written host is part of the host's name.
        local("service name with @", "dnssd://Office%20Printer%20%40%20server._ipp._tcp.local/?uuid=1234",
              "dnssd://Office%20Printer%20%40%20server._ipp._tcp.local/?uuid=1234");
        local("file", "file:///dev/null", "FILE:");
        local("file in capitals", "FILE:/tmp/settings.prn", "FILE:");
        local("file with credentials", "file://user:secret@host/tmp/out", "FILE:");

        QTest::newRow("remote") << "ipp://server.example/printers/q"
                                << "ipp://server.example:631/printers/q" << true << "server.example";
        QTest::newRow("remote with password in the printer URI")
            << ""
            << "ipp://admin:s/cret@server.example/printers/q" << true << "server.example";
        QTest::newRow("remote known by its device URI only") << "ipp://u:p?w@server2/printers/q"
                                                             << "" << true << "server2";
    }

    void connectionText()
    {
        QFETCH(QString, deviceUri);
        QFETCH(QString, printerUri);
        QFETCH(bool, remote);
        QFETCH(QString, expected);
        const std::string device = deviceUri.toStdString();
        const std::string printer = printerUri.toStdString();

        QCOMPARE(QString::fromStdString(
                     kbs::connectionText({.deviceUri = device, .printerUri = printer, .remote = remote})),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TestConnectionText)
#include "tst_connection_text.moc"
