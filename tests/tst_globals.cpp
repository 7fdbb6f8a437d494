#include "TestMain.h"
#include "support/Globals.h"

class TestGlobals : public QObject
{
    Q_OBJECT
private slots:
    // The readers of the files and of the update check rely on the
    // application object having set these before any window opens.
    void applicationOpeningSetsEncodingAndLocale()
    {
        QCOMPARE(Fncts::DefAppEncod, std::optional(QStringConverter::Utf8));
        QVERIFY(!Fncts::AlocaleProg.has_value());
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(!Fncts::AinitProg);
        QVERIFY(!Fncts::AffHelpTag);
        QVERIFY(Fncts::DossierPref.filePath().isEmpty());
    }
};

KOLVENDA_TEST_MAIN(TestGlobals)
#include "tst_globals.moc"
