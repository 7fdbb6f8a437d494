// The hand-over of documents from a later launch to the copy that runs.
#include "TestMain.h"
#include "shell/platform/SingleInstance.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    // Dealing with a document may run a dialog's event loop, during which
    // the later launch ends and its connection is deleted: the documents it
    // sent are all dealt with, and nothing touches the deleted connection.
    void connectionEndsWhileADocumentIsDealtWith()
    {
        SingleInstance first;
        QVERIFY(first.becomeFirst());
        QSignalSpy launched(&first, &SingleInstance::launched);
        QStringList received;
        connect(&first, &SingleInstance::documentReceived, this, [&](const QString &path) {
            received << path;
            if (received.size() > 1)
                return;
            QEventLoop dialog;
            connect(&first, &SingleInstance::launched, &dialog, [&dialog] {
                // A few more turns, for the connection's deferred deletion.
                QTimer::singleShot(100, &dialog, &QEventLoop::quit);
            });
            QTimer::singleShot(5000, &dialog, &QEventLoop::quit);
            dialog.exec();
        });

        const QStringList documents{QStringLiteral("/tmp/a.kolvenda"), QStringLiteral("/tmp/b.kolvenda")};
        QVERIFY(SingleInstance().handOver(documents));
        QTRY_COMPARE(received, documents);
        QCOMPARE(launched.size(), 1);
    }

private:
    QTemporaryDir runtime;
};

KOLVENDA_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
