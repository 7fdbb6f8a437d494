// Pictures read from a folder of the test's own: missing pictures, pictures
// that appear later, kept pictures, and the fallbacks of the cover. The
// getters keep what they open for the program's life, so the steps build on
// each other in order.
#include "SeamRecorder.h"
#include "TestMain.h"
#include "imagery/CoverPicture.h"
#include "imagery/PictureResources.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "support/Modules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QImage filled(QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The colours of the pixels of a representation that differ from `plain`.
QSet<QRgb> writtenColours(const QImage &rep, const QColor &plain)
{
    QSet<QRgb> colours;
    for (int y = 0; y < rep.height(); ++y)
        for (int x = 0; x < rep.width(); ++x)
            if (rep.pixelColor(x, y) != plain)
                colours << rep.pixelColor(x, y).rgba();
    return colours;
}

} // namespace

class TestPictureFolder : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;
    SeamRecorder *mSeams = nullptr;
    QString mReal;

    void write(const QString &name, const QImage &one, const QImage &two = QImage())
    {
        QVERIFY(one.save(mDir.filePath(name + QStringLiteral(".png"))));
        if (!two.isNull())
            QVERIFY(two.save(mDir.filePath(name + QStringLiteral("@2x.png"))));
    }
    void copyReal(const QString &file)
    {
        QVERIFY(QFile::copy(mReal + QLatin1Char('/') + file, mDir.filePath(file)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mSeams = new SeamRecorder;
        mReal = mSeams->resourceFolder;
        mSeams->resourceFolder = mDir.path();
    }
    void cleanupTestCase()
    {
        delete mSeams;
    }

    // A missing picture is no picture, asked for again at every call; once
    // it can be opened it is kept, even if its files go away.
    void missingThenFoundThenKept()
    {
        QVERIFY(!Pictures::Ombrik_Logo_Dm());
        QVERIFY(!Pictures::Ombrik_Logo_Dm());
        copyReal(QStringLiteral("Ombrik_Logo_Dm.png"));
        copyReal(QStringLiteral("Ombrik_Logo_Dm@2x.png"));
        const PictureRef logo = Pictures::Ombrik_Logo_Dm();
        QVERIFY(logo);
        QCOMPARE(logo->size(), QSize(148, 22));
        QCOMPARE(logo->count(), 2);
        QCOMPARE(logo->representation(1).devicePixelRatio(), 2.0);
        QVERIFY(QFile::remove(mDir.filePath(QStringLiteral("Ombrik_Logo_Dm.png"))));
        QVERIFY(QFile::remove(mDir.filePath(QStringLiteral("Ombrik_Logo_Dm@2x.png"))));
        QCOMPARE(Pictures::Ombrik_Logo_Dm(), logo);
        QCOMPARE(mSeams->beeps, 0);
        QVERIFY(mSeams->messages.isEmpty());
    }

    void onlyTheRepresentationsThereAre()
    {
        copyReal(QStringLiteral("TrouFiche.png"));
        const PictureRef hole = Pictures::TrouFiche();
        QVERIFY(hole);
        QCOMPARE(hole->count(), 1);
        QCOMPARE(hole->size(), QSize(10, 10));
    }

    // The 2x file is read only once something asks for that density, so a
    // screen of scale 1 never reads it; by then a file that cannot be read
    // gives the 1x picture scaled up. An opaque picture keeps no alpha.
    void theOtherDensityIsReadWhenAskedFor()
    {
        write(QStringLiteral("FondVert"), filled({266, 456}, Qt::red).convertToFormat(QImage::Format_RGB32),
              filled({532, 912}, Qt::blue).convertToFormat(QImage::Format_RGB32));
        const PictureRef board = Pictures::FondVert();
        QVERIFY(board);
        QCOMPARE(board->count(), 2);
        QCOMPARE(board->bestFor(1).pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(board->bestFor(1).format(), QImage::Format_RGB32);
        QVERIFY(QFile::remove(mDir.filePath(QStringLiteral("FondVert@2x.png"))));
        const QImage &two = board->bestFor(2);
        QCOMPARE(two.size(), QSize(532, 912));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        QCOMPARE(two.pixelColor(300, 500), QColor(Qt::red));
    }

    // Without the skin's cover nor the grey one, the cover is a plain opaque
    // slab, still written on: the secret never shows.
    void coverWithoutAnyCoverPicture()
    {
        const PictureRef cover = Pictures::CoverPicture(1, QStringLiteral("Normal"), 1);
        QVERIFY(cover);
        QCOMPARE(cover->size(), QSize(165, 60));
        QCOMPARE(cover->count(), 2);
        const QImage &rep = cover->representation(0);
        for (int y = 0; y < rep.height(); ++y)
            for (int x = 0; x < rep.width(); ++x)
                QCOMPARE(qAlpha(rep.pixel(x, y)), 255);
        QVERIFY(!writtenColours(rep, rep.pixelColor(0, 0)).isEmpty());
        QCOMPARE(mSeams->beeps, 0);
        QVERIFY(mSeams->messages.isEmpty());
    }

    // Without the skin's cover, the grey one; the text colour comes from the
    // representation of the screen scale: (100, 150, 20) at 1x gives
    // (70, 120, 0), (200, 100, 50) at 2x gives (170, 70, 20).
    void coverFallsBackToTheGreyOne_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QColor>("text");
        QTest::newRow("1x") << 1 << QColor(70, 120, 0);
        QTest::newRow("2x") << 2 << QColor(170, 70, 20);
    }
    void coverFallsBackToTheGreyOne()
    {
        QFETCH(int, scale);
        QFETCH(QColor, text);
        if (!Pictures::CapotGris())
            write(QStringLiteral("CapotGris"), filled({165, 60}, QColor(100, 150, 20)),
                  filled({330, 120}, QColor(200, 100, 50)));
        const PictureRef cover = Pictures::CoverPicture(1, QStringLiteral("Normal"), qint8(scale));
        const QColor plain[2] = {QColor(100, 150, 20), QColor(200, 100, 50)};
        for (int i = 0; i < 2; ++i) {
            const QSet<QRgb> written = writtenColours(cover->representation(i), plain[i]);
            QVERIFY(written.contains(text.rgba()));
            QCOMPARE(cover->representation(i).pixelColor(0, 0), plain[i]);
        }
    }

    void coverOfItsOwnSkinOnceThere()
    {
        write(QStringLiteral("CapotBleu"), filled({165, 60}, QColor(40, 60, 200)), filled({330, 120}, QColor(40, 60, 200)));
        const PictureRef cover = Pictures::CoverPicture(1, QStringLiteral("Normal"), 1);
        QVERIFY(writtenColours(cover->representation(0), QColor(40, 60, 200)).contains(QColor(10, 30, 170).rgba()));
    }

    // On a screen of scale 1 the cover is written at 1x only: the 2x file is
    // not read until that density is asked for (here it is gone by then, so
    // its 2x is the 1x written cover scaled up).
    void coverOfScale1LeavesThe2xFileUnread()
    {
        write(QStringLiteral("CapotViolet"), filled({165, 60}, QColor(120, 40, 160)),
              filled({330, 120}, QColor(20, 200, 20)));
        const PictureRef cover = Pictures::CoverPicture(5, QStringLiteral("Normal"), 1);
        QVERIFY(writtenColours(cover->representation(0), QColor(120, 40, 160)).contains(QColor(90, 10, 130).rgba()));
        QVERIFY(QFile::remove(mDir.filePath(QStringLiteral("CapotViolet@2x.png"))));
        const QImage &two = cover->representation(1);
        QCOMPARE(two.size(), QSize(330, 120));
        QCOMPARE(two.pixelColor(0, 0), QColor(120, 40, 160));
        QVERIFY(!writtenColours(two, QColor(120, 40, 160)).isEmpty());
    }

    // A picture is read as the PNG its name says, never guessed from its
    // content: another format under that name is no picture.
    void onlyPngIsRead_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("read");
        QTest::newRow("png") << QByteArray("png") << true;
        QTest::newRow("bmp") << QByteArray("bmp") << false;
        QTest::newRow("jpeg") << QByteArray("jpeg") << false;
    }
    void onlyPngIsRead()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, read);
        const QString name = QStringLiteral("Saved_") + QString::fromLatin1(format);
        QVERIFY(filled({12, 8}, Qt::blue).save(mDir.filePath(name + QStringLiteral(".png")), format.constData()));
        const PictureRef picture = Pictures::Open(name);
        QCOMPARE(bool(picture), read);
        if (read)
            QCOMPARE(picture->representation(0).pixelColor(3, 3), QColor(Qt::blue));
    }

    // Missing pawn pictures are empty pictures: no colour pawn is no picture;
    // a missing letter layer lays nothing on the body.
    void missingPawnPictures()
    {
        const qint8 letters = app().CoulLettr;
        app().CoulLettr = 12;
        QVERIFY(!winMain().RetPion(PwnCoul, 5));
        QVERIFY(!winMain().RetPion(PwnLettr, 5));
        write(QStringLiteral("PionCoul_F"), filled({22, 22}, Qt::darkMagenta), filled({44, 44}, Qt::darkMagenta));
        const PictureRef bare = winMain().RetPion(PwnLettr, 5);
        QVERIFY(bare && bare != Pictures::PionCoul_F());
        QCOMPARE(bare->representation(1), Pictures::PionCoul_F()->representation(1));
        // With the layer and the reference size, the letter shows.
        copyReal(QStringLiteral("PionLettr_F.png"));
        copyReal(QStringLiteral("PionLettr_F@2x.png"));
        write(QStringLiteral("PionCoul_A"), filled({22, 22}, Qt::red), filled({44, 44}, Qt::red));
        const PictureRef lettered = winMain().RetPion(PwnLettr, 5);
        QVERIFY(lettered->representation(0) != Pictures::PionCoul_F()->representation(0));
        QCOMPARE(mSeams->beeps, 0);
        QVERIFY(mSeams->messages.isEmpty());
        app().CoulLettr = letters;
    }

    // Where the program looks for its pictures and sounds: beside itself in
    // the build tree, in the data folder of the prefix it is installed in.
    void resourceFolderOfTheProgram()
    {
        QTemporaryDir tree;
        const QDir root(tree.path());
        QVERIFY(root.mkpath(QStringLiteral("build/bin/resources")));
        QVERIFY(root.mkpath(QStringLiteral("prefix/bin")));
        QVERIFY(root.mkpath(QStringLiteral("prefix/share/kolvenda/resources")));
        QCOMPARE(Seams::resourceFolderOf(root.filePath(QStringLiteral("build/bin"))),
                 root.filePath(QStringLiteral("build/bin/resources")));
        QCOMPARE(Seams::resourceFolderOf(root.filePath(QStringLiteral("prefix/bin"))),
                 root.filePath(QStringLiteral("prefix/share/kolvenda/resources")));
    }

    // The same for the program's modules: beside the program in the build
    // tree, in the library folder of the prefix it is installed in.
    void moduleOfTheProgram()
    {
        QTemporaryDir tree;
        const QDir root(tree.path());
        const QString module = QStringLiteral("kolvenda-module.so");
        QVERIFY(root.mkpath(QStringLiteral("build/bin")));
        QVERIFY(QFile(root.filePath(QStringLiteral("build/bin/")) + module).open(QIODevice::WriteOnly));
        QCOMPARE(Modules::fileOf(root.filePath(QStringLiteral("build/bin")), module),
                 root.filePath(QStringLiteral("build/bin/")) + module);
        QCOMPARE(Modules::fileOf(root.filePath(QStringLiteral("prefix/bin")), module),
                 root.filePath(QStringLiteral("prefix/lib/kolvenda/")) + module);
    }
};

KOLVENDA_TEST_MAIN(TestPictureFolder)
#include "tst_picture_folder.moc"
