// The preferences file and saved games: the exact lines written, what a
// write and a read give back, and what damaged files do.
#include "GameBoard.h"
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TempFiles.h"
#include "TestMain.h"
#include "board/BoardGeometry.h"
#include "board/DragCanvas.h"
#include "shell/App.h"
#include "shell/WinMain.h"
#include "storage/CoDec.h"
#include "storage/FileReplacement.h"
#include "storage/PrefsFormat.h"
#include "storage/PrefsWriter.h"
#include "storage/ScramblerKeys.h"
#include "support/Conversions.h"
#include "support/FileItems.h"
#include "support/Globals.h"
#include "support/Seams.h"

#include <QDir>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The whole text recorded when the preferences file is there but cannot be read. A missing file
// gives no message at all.
const QString ReadError = QStringLiteral("Error ! Please contact the authors.\nPrefsCharger, problem while reading file!");
const QString AlphaMessage =
    QStringLiteral("Error ! Please contact the authors, PrefsLire\nCan't select a color with transparency.");

// The flag lines of a saved game are tied to this date, so the exact lines expected in
// writtenLinesOfAKnownGame() hold for this value only.
const QDateTime SampleLaunch(QDate(2026, 3, 14), QTime(9, 26, 53));

// A 4-hole, 6-colour beginner game at try 1: secret 1 5 3 0, row 0 holding
// 3 7 1 0.
void setSampleGame(GameState &g)
{
    g.NbTrous = 4;
    g.NbCouleurs = 6;
    g.NoNiveau = NivDebutant;
    g.ModeFacile = false;
    // The twelve colours in the player's order. The first NbCouleurs of them are in play, here 3 7
    // 1 0 5 2; several damaged files below use 4, the seventh, as a colour that is not in play.
    g.CoulPions = {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
    g.NoSkin = SknGris;
    g.NoTypPawn = PwnCoul;
    g.NoCoup = 1;
    g.Gagne = false;
    g.Perdu = false;
    g.JoueurAtriche = false;
    g.CombVue = false;
    g.CasesChecked = {};
    // A row has six positions. With 4 holes, positions 1 to 4 are the holes and the two outer ones
    // hold -2, off the board; -1 is a hole on the board without a pawn.
    g.Combinaison = rowOf({-2, 1, 5, 3, 0, -2});
    for (int r = 0; r < RowCount; ++r) {
        g.Essai.setRow(r, rowOf({-2, -1, -1, -1, -1, -2}));
        g.EssaiReponse.setRow(r, rowOf({-2, -1, -1, -1, -1, -2}));
    }
    // The pegs agree with the secret 1 5 3 0: the try 3 7 1 0 has 0 in its place, 3 and 1
    // elsewhere and 7 not at all, hence one 1, two 0 and one -1. Pegs of a 4-hole try take the
    // last four positions.
    g.Essai.setRow(0, rowOf({-2, 3, 7, 1, 0, -2}));
    g.EssaiReponse.setRow(0, rowOf({-2, -2, 0, -1, 1, 0}));
    // The row now being played has its pegs laid out like a played one, with -2 in the first two
    // positions, and so differs from the untouched rows after it.
    g.EssaiReponse.setRow(1, rowOf({-2, -2, -1, -1, -1, -1}));
}

// The sample's settings, given to the application's own: there is one set
// of settings in a program.
AppSettings &sampleSettings()
{
    // This writes into the running application. A test that calls it, directly or through
    // sampleText(), must do so before setNonDefaults(), or the values set there are lost.
    AppSettings &s = app();
    s.DateDuJour = SampleLaunch;
    s.AutoCheckUpdt = false;
    s.WinCtrlOpen = false;
    s.CoulFondFctrl = QColor(0xCC, 0xCC, 0xCC);
    s.FichPartie = QFileInfo();
    s.CoulLettr = 0;
    s.CoulSymb = 1;
    s.Sfx = true;
    return s;
}

// One entry for each colour in play, as "colour,x,y". They stand in the order in which they are
// written, which is not the order of CoulPions.
const QStringList SampleReserve{"3,214,330", "0,245,331", "7,212,297", "5,243,300", "1,217,262", "2,248,268"};

// Builds the text afresh at every call from a volume of 80 and a fixed window rectangle, without
// touching a file. It goes through sampleSettings(), so it also resets the application's settings.
// The functions below cut and change this text to make damaged files.
QByteArray sampleText()
{
    GameState g;
    setSampleGame(g);
    return Prefs::fileText(sampleSettings(), g, 80, QRect(267, 172, 266, 456), SampleReserve);
}

// A text that ends with a line end gives an empty last piece when split, and that piece is
// dropped. A text without a final line end would lose its last real line here.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    return lines;
}

// The reverse of linesOf(). Another line end can be given, which is how the CR and CR LF files are
// made.
QByteArray textOf(const QList<QByteArray> &lines, const QByteArray &end = "\n")
{
    return lines.join(end) + end;
}

// The sample with the value of a key line replaced (the line removed when
// `value` is null, added before "Positions Pions" when the key is not there).
QByteArray withValue(const QByteArray &key, const QByteArray &value, QByteArray text = sampleText())
{
    // A null value and an empty one differ: {} removes the line, while "" keeps the key with
    // nothing after the separator. Calls can be nested to change several keys, the innermost being
    // applied first.
    QList<QByteArray> lines = linesOf(text);
    const QByteArray prefix = key + " :@: ";
    qsizetype at = -1;
    // The search stops at the first line with the key, so a later line with the same key stays as
    // it is.
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
        if (lines[i].startsWith(prefix))
            at = i;
    if (at < 0)
        lines.insert(lines.indexOf("Positions Pions :@: True"), prefix + value);
    else if (value.isNull())
        lines.removeAt(at);
    else
        lines[at] = prefix + value;
    return textOf(lines);
}

// The value of a "Combinaison" line for a secret's text.
QByteArray scrambledSecret(const char *plain)
{
    // The secret is scrambled with the same key and arguments the reader has to undo. Its fields
    // therefore reach the reader's checks as written, and a refusal is due to their content, not
    // to a line that cannot be decoded.
    return Fncts::CoDec(QLatin1String(plain), QLatin1String(Scrambler::KeyCombinaison), true, 1).toUtf8();
}

// Keeps the first lines of the sample and puts others after them. 26 keeps the key lines up to
// "Positions Pions" and drops the rows; 41 keeps everything but the sixteenth row.
QByteArray withLines(const QList<QByteArray> &lines, qsizetype keep)
{
    return textOf(linesOf(sampleText()).mid(0, keep) + lines);
}

QByteArray sampleRow(int r)
{
    return linesOf(sampleText()).at(26 + r);
}

// The sample with row r (0..15) replaced.
QByteArray withRow(int r, const QByteArray &row, QByteArray text = sampleText())
{
    // The row is found by its line number, so the text given must still have its 26 key lines:
    // values may have been replaced in it, but no line added or removed before the rows.
    QList<QByteArray> lines = linesOf(text);
    lines[26 + r] = row;
    return textOf(lines);
}

// One line of the file as the game holds it: six positions of the try, then the six of its pegs,
// separated by blanks where the file uses tabs.
QString rowText(const GameState &g, int r)
{
    QStringList values;
    for (qint8 v : g.Essai.row(r))
        values << QString::number(v);
    for (qint8 v : g.EssaiReponse.row(r))
        values << QString::number(v);
    return values.join(u' ');
}

// Takes lists of numbers and of flags alike; a flag comes out as 0 or 1, which is why the expected
// check marks read "0 0 0 0 0 0" and not False.
template <typename Values>
QString listText(const Values &values)
{
    QStringList texts;
    for (auto v : values)
        texts << QString::number(v);
    return texts.join(u' ');
}

// Puts the main window's own area (its frame left out) at (x, y).
void placeWindow(int x, int y)
{
    // setGeometry() places the window without its frame, whereas move() would place the frame. The
    // stored place is also the window's own, so the two can be compared directly.
    WinMain &w = winMain();
    w.setGeometry(QRect(QPoint(x, y), w.size()));
}

// Everything a reading sets, as "name=value".
QMap<QString, QString> observed(bool restored)
{
    // The value returned by the reading is put in the map with the rest, so one comparison covers
    // both. Texts are used so that a difference names the field, and so that a damaged file can
    // list just the fields it is about.
    const WinMain &w = winMain();
    const App &a = app();
    auto b = [](bool v) { return Fncts::MyCstr(v, 0); };
    return {
        {"restored", b(restored)},
        {"NoCoup", QString::number(w.NoCoup)},
        {"NbTrous", QString::number(w.NbTrous)},
        {"NbCouleurs", QString::number(w.NbCouleurs)},
        {"NoNiveau", QString::number(w.NoNiveau)},
        {"ModeFacile", b(w.ModeFacile)},
        {"CoulPions", listText(w.CoulPions)},
        {"Combinaison", listText(w.Combinaison)},
        {"Gagne", b(w.Gagne)},
        {"Perdu", b(w.Perdu)},
        {"JoueurAtriche", b(w.JoueurAtriche)},
        {"CombVue", b(w.CombVue)},
        {"CasesChecked", listText(w.CasesChecked)},
        {"CoordPionsPioch", w.CoordPionsPioch.join(u' ')},
        {"row0", rowText(w, 0)},
        {"row2", rowText(w, 2)},
        {"row3", rowText(w, 3)},
        {"NoSkin", QString::number(w.NoSkin)},
        {"NoTypPawn", QString::number(w.NoTypPawn)},
        {"CoulLettr", QString::number(a.CoulLettr)},
        {"CoulSymb", QString::number(a.CoulSymb)},
        {"Sfx", b(a.Sfx)},
        {"AutoCheckUpdt", b(a.AutoCheckUpdt)},
        {"WinCtrlOpen", b(a.WinCtrlOpen)},
        {"colour", Fncts::ColConvEcrire(a.CoulFondFctrl)},
        {"volume", QString::number(app().DefVolSon(-1, false))},
        {"window", QStringLiteral("%1,%2").arg(w.geometry().x()).arg(w.geometry().y())},
        {"AffHelpTag", b(Fncts::AffHelpTag)},
        {"DateDerLaunch", a.DateDerLaunch.toString(Prefs::DateTimeFormat)},
    };
}

// The settings and the game before a read: none of them a default.
void setNonDefaults()
{
    // The values are chosen so that a refused part can be recognised: a secret of six 4s, or rows
    // of 9s with pegs of 1s, still there after a reading means that the file's own were not taken
    // over.
    WinMain &w = winMain();
    App &a = app();
    w.NbTrous = 6;
    w.NbCouleurs = 12;
    w.NoNiveau = NivExpert;
    w.ModeFacile = true;
    w.CoulPions = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    w.NoSkin = SknViolet;
    w.NoTypPawn = PwnToons;
    w.NoCoup = 9;
    w.Combinaison = rowOf({4, 4, 4, 4, 4, 4});
    for (int r = 0; r < RowCount; ++r) {
        w.Essai.setRow(r, rowOf({9, 9, 9, 9, 9, 9}));
        w.EssaiReponse.setRow(r, rowOf({1, 1, 1, 1, 1, 1}));
    }
    w.Gagne = true;
    w.Perdu = false;
    w.JoueurAtriche = true;
    w.CombVue = true;
    w.CasesChecked = {true, true, true, true, true, true};
    w.CoordPionsPioch.clear();
    a.CoulLettr = 7;
    a.CoulSymb = 8;
    a.Sfx = false;
    a.AutoCheckUpdt = true;
    a.WinCtrlOpen = false;
    a.CoulFondFctrl = QColor(1, 2, 3);
    // The launch date of the present run. When a file has no usable date, the reading is expected
    // to put this one in DateDerLaunch, which is emptied on the next line so that the change can
    // be seen.
    a.DateDuJour = QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5));
    a.DateDerLaunch = QDateTime();
    a.DefVolSon(33, true);
    Fncts::AffHelpTag = false;
    // Lower than the limit of 68 tested below, and different from both the sample's place and the
    // centred one.
    placeWindow(300, 200);
}

// The reserve pawns (right of the rows) as "colour:x,y".
QStringList reserveOf(const DragCanvas &canvas)
{
    // A pawn reads "colour:x,y". For "3:214,330" the part after the colon is "214,330", whose
    // first field 214 is at least 207, so the pawn counts as one of the reserve.
    QStringList reserve;
    for (const QString &pawn : pawnsOf(canvas))
        if (pawn.section(u':', 1).section(u',', 0, 0).toInt() >= 207)
            reserve << pawn;
    return reserve;
}

// What stands at a place, as the tests of refused writes compare it.
QString describe(const QString &path)
{
    // lstat() looks at the entry itself. stat() would follow a link, and a link replaced by a
    // plain file could then look unchanged. Nothing is opened either, since opening a fifo can
    // wait for another process.
    struct stat own;
    if (::lstat(QFile::encodeName(path).constData(), &own) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(own.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(own.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(own.st_mode))
        return QStringLiteral("device %1,%2").arg(major(own.st_rdev)).arg(minor(own.st_rdev));
    if (S_ISREG(own.st_mode))
        return QStringLiteral("file of %1 bytes").arg(own.st_size);
    return QStringLiteral("other");
}

// The user "nobody" of every Linux system.
constexpr uid_t Nobody = 65534;

// The main window's place when it is centred on the 800 × 800 display: its
// whole frame, the menu bar above the board within it, and the frame once
// the window has been shown.
QString centred()
{
    // The frame is centred, but the result is the place of the window inside it, so the frame's
    // left and top widths are added back. A bare 266 by 456 frame would give (800 - 266) / 2 = 267
    // and (800 - 456) / 2 = 172.
    const WinMain &w = winMain();
    const QRect frame = w.frameGeometry();
    const QPoint own = w.geometry().topLeft() - frame.topLeft();
    return QStringLiteral("%1,%2").arg((800 - frame.width()) / 2 + own.x()).arg((800 - frame.height()) / 2 + own.y());
}

} // namespace

// Writes and reads preferences files and saved games through the application's own functions. The
// main window and the settings are shared by the tests, so a test begins by setting what it relies
// on, and those that read a game clear CoordPionsPioch at the end: a list left there would reach
// the next test. The flag given to PrefsEcrire() and PrefsLire() is true for the preferences and
// false for a document.
class TestPrefsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("Kolvenda Prefs.txt")); }

private slots:
    void initTestCase()
    {
        useSilentSounds();
        QVERIFY(folder.isValid());
        // Places such as the centred one are worked out for an 800 by 800 display, so on another
        // size the tests stop here with the reason.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 800));
    }
    // Runs before each data row too, so a preferences file from an earlier row cannot be read by
    // mistake. Other files in the folder stay.
    void init() { QFile::remove(path()); }

    void writtenLinesOfAKnownGame()
    {
        // This is the file format itself: the order of the lines, the separator with its blanks,
        // the tabs and the spelling of True and False. A change here means that files already
        // saved may no longer be read the same way. The scrambled lines can be compared as fixed
        // text only because the same input gives the same result each time.
        const QByteArray expected =
            "Date Launch :@: 2026-03-14 09:26:53\n"
            "Auto Check Update :@: False\n"
            "Vol Son :@: 80\n"
            "Fenetre WinMain :@: 267,172,266,456\n"
            "Fenetre Ctrl Ouv :@: False\n"
            "Couleur Fenetre Controle :@: &cCCCCCC00\n"
            "Fichier Partie :@: \n"
            "Couleur Pion Lettre :@: 0\n"
            "Couleur Pion Symbole :@: 1\n"
            "Nb Trous :@: 4\n"
            "Nb Couleurs :@: 6\n"
            "No Niveau :@: 0\n"
            "Mode Facile :@: False\n"
            "Couleurs Pions :@: 3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t11\n"
            "Option Sons :@: True\n"
            "No Skin :@: 0\n"
            "No Pawn :@: 0\n"
            "No Coup :@: 1\n"
            "Partie Gagnee :@: i!/|/wi2/&/?izipiq/gi^/+/&///j/w/s/g/?\n"
            "Partie Perdue :@: iuiq/li1i3/9i!/./8iqi|/8/di1i^/)/]iz/5\n"
            "Joueur a Triche :@: i2/*/9/7/{/h/=i2i^i^i+i1/n/!i2/|/h/a/e\n"
            "Combinaison Vue :@: /d/o/9/ji2/f/8/f/e/)/_iq/b/c/d/?/h/y/]\n"
            "Coord Pions Pioche :@: 3,214,330\t0,245,331\t7,212,297\t5,243,300\t1,217,262\t2,248,268\n"
            "Cases Checked :@: False\tFalse\tFalse\tFalse\tFalse\tFalse\n"
            "Combinaison :@: /b/,i&/}/}/:i3/.i0/@iz/#i!\n"
            "Positions Pions :@: True\n"
            "-2\t3\t7\t1\t0\t-2\t-2\t-2\t0\t-1\t1\t0\n"
            "-2\t-1\t-1\t-1\t-1\t-2\t-2\t-2\t-1\t-1\t-1\t-1\n";
        // Rows 2 to 15, the tries not reached yet. They make fourteen lines, and with the 26 key
        // lines and the first two rows the file has 42. Their pegs have -1 in positions 1 to 4,
        // unlike those of rows 0 and 1.
        const QByteArray untouched = "-2\t-1\t-1\t-1\t-1\t-2\t-2\t-1\t-1\t-1\t-1\t-2\n";
        QCOMPARE(sampleText(), expected + untouched.repeated(14));
    }

    void theFlagsWrittenForEachState_data()
    {
        QTest::addColumn<bool>("set");
        QTest::newRow("all set") << true;
        QTest::newRow("none set") << false;
    }
    void theFlagsWrittenForEachState()
    {
        QFETCH(bool, set);
        GameState g;
        setSampleGame(g);
        g.Gagne = g.Perdu = g.JoueurAtriche = g.CombVue = set;
        AppSettings &s = sampleSettings();
        // An empty rectangle and an empty reserve list are enough here, since the flags do not
        // depend on them. The reserve line is still written, with nothing after the separator, as
        // the last check shows.
        const QList<QByteArray> lines = linesOf(Prefs::fileText(s, g, 80, QRect(), {}));
        // Takes the text after the separator of a given line and undoes the scrambling, which is
        // what false asks of CoDec() where scrambledSecret() gives true.
        auto decoded = [&lines](int at, const char *key) {
            return Fncts::CoDec(QString::fromUtf8(lines.at(at)).section(Prefs::Separator, 1), QLatin1String(key), false, 1);
        };
        const QString date = QStringLiteral("2026-03-14 09:26:53");
        const QString writer = QStringLiteral("1900-01-01 00:00:00");
        QCOMPARE(decoded(18, Scrambler::KeyPartieGagnee), set ? date : writer);
        QCOMPARE(decoded(19, Scrambler::KeyPartiePerdue), set ? writer : date);
        QCOMPARE(decoded(20, Scrambler::KeyJoueurATriche), set ? writer : date);
        QCOMPARE(decoded(21, Scrambler::KeyCombinaisonVue), set ? writer : date);
        QCOMPARE(lines.at(22), QByteArray("Coord Pions Pioche :@: "));
    }

    void writerTakesTheWindowAndTheReserveFromTheBoard()
    {
        SeamRecorder seams;
        WinMain &w = startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        placeWindow(267, 172);
        // The expected reserve is read from the board before the write. Its entries use a colon
        // after the colour where the file uses a comma, hence the replacement.
        QStringList reserve = reserveOf(*w.CanvPlateau());
        QCOMPARE(reserve.size(), 6);
        for (QString &pawn : reserve)
            pawn.replace(u':', u',');
        QVERIFY(app().PrefsEcrire(QFileInfo(path()), true));
        // The writer collects the reserve in CoordPionsPioch and must leave the list empty
        // afterwards.
        QVERIFY(w.CoordPionsPioch.isEmpty());
        const QList<QByteArray> lines = linesOf(contentOf(path()));
        QCOMPARE(lines.size(), 42);
        // The width and height are left out of the comparison: the height includes the menu bar,
        // which depends on the style.
        QVERIFY(lines.at(3).startsWith("Fenetre WinMain :@: 267,172,"));
        QCOMPARE(QString::fromUtf8(lines.at(22)), QStringLiteral("Coord Pions Pioche :@: ") + reserve.join(u'\t'));
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }

    void theWindowStaysWhereItWas()
    {
        // The window's frame must not count: the offscreen platform gives
        // windows one, and a frame origin read back as the window's own would
        // move it by the frame's size at every launch.
        SeamRecorder seams;
        WinMain &w = startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        // The window has to be shown for its frame to exist. The check that the frame's corner
        // differs from the window's own makes sure that the test can notice a mix-up of the two.
        w.show();
        placeWindow(120, 90);
        QTRY_COMPARE(w.geometry().topLeft(), QPoint(120, 90));
        QVERIFY(w.frameGeometry().topLeft() != w.geometry().topLeft());
        // Three rounds of writing and reading stand for three launches. A place off by the frame's
        // size would grow with each round, so it could not pass for rounding.
        for (int launch = 0; launch < 3; ++launch) {
            QVERIFY(app().PrefsEcrire(QFileInfo(path()), true));
            QVERIFY(linesOf(contentOf(path())).at(3).startsWith("Fenetre WinMain :@: 120,90,"));
            QVERIFY(app().PrefsLire(QFileInfo(path()), true));
            QTRY_COMPARE(w.geometry().topLeft(), QPoint(120, 90));
        }
        w.hide();
        w.CoordPionsPioch.clear();
    }

    // A place stored near the bottom of the display, where the board alone
    // would fit but not the menu bar above it (the window never shown, its
    // frame unknown), or the window's own area but not its frame below (the
    // frame known since it was shown): the window comes back whole on the
    // display, its OK button with it.
    void theWindowComesBackWhole_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("board fits, menu bar does not") << false;
        QTest::newRow("own area fits, frame does not") << true;
    }
    void theWindowComesBackWhole()
    {
        QFETCH(bool, shown);
        SeamRecorder seams;
        WinMain &w = startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        if (shown)
            w.show();
        // The menu bar makes the window higher than its board. Without this difference the first
        // row would test nothing.
        QVERIFY(w.height() > Board::Height);
        const QRect display(QPoint(0, 0), QSize(800, 800));
        // When shown, the window's own area ends exactly at the bottom of the display and the
        // frame below it falls outside. When not shown, the board's height would leave one point
        // free, but the window is higher than the board and reaches past the bottom.
        const int top = shown ? display.height() - w.height() : display.height() - Board::Height - 1;
        placeWindow(120, top);
        QTRY_COMPARE(w.geometry().topLeft(), QPoint(120, top));
        QVERIFY(app().PrefsEcrire(QFileInfo(path()), true));
        // The place is written as it is, even when the window does not fit. Bringing it back on
        // the display is left to the reading.
        QVERIFY(linesOf(contentOf(path())).at(3).startsWith(QStringLiteral("Fenetre WinMain :@: 120,%1,").arg(top).toUtf8()));
        QVERIFY(app().PrefsLire(QFileInfo(path()), true));
        QTRY_VERIFY2(display.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
            .arg(w.frameGeometry().x()).arg(w.frameGeometry().y()).arg(w.frameGeometry().width())
            .arg(w.frameGeometry().height())));
        // The board's rectangle on the screen: its place within the window plus the window's own
        // corner. The OK button's place is relative to the board, so it is added to the board's
        // corner below.
        const QRect board(w.CanvPlateau()->mapTo(&w, QPoint(0, 0)) + w.geometry().topLeft(), w.CanvPlateau()->size());
        QVERIFY(display.contains(board));
        QVERIFY(board.contains(board.topLeft() + Board::BoutonOkPos));
        w.hide();
        w.CoordPionsPioch.clear();
    }

    void documentAndPreferencesHoldTheSameLines()
    {
        SeamRecorder seams;
        startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        const QString document = folder.filePath(QStringLiteral("partie.kolvenda"));
        // Two writes follow each other without a change to the game. The first one empties the
        // reserve list, so the second has to collect it again from the board to give the same
        // lines.
        QVERIFY(app().PrefsEcrire(QFileInfo(path()), true));
        QVERIFY(app().PrefsEcrire(QFileInfo(document), false));
        QCOMPARE(contentOf(document), contentOf(path()));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("easy");
        QTest::addColumn<int>("tries");
        for (int holes : {4, 6}) {
            for (int level : {NivDebutant, NivNormal, NivExpert}) {
                // Integer division makes holes / 6 equal to 0 for 4 holes and 1 for 6. The levels
                // 0, 1 and 2 thus give 6, 8 and 10 colours with 4 holes, and 8, 10 and 12 with 6.
                const int colours = 6 + 2 * (level + holes / 6);
                // The number of tries changes as well: 1 + level * 4 + holes / 2 gives 3, 7 and 11
                // with 4 holes, and 4, 8 and 12 with 6. These stay within the 0 to 15 allowed for
                // NoCoup. Easy mode is on for the normal level only.
                QTest::addRow("%d holes, %d colours, level %d", holes, colours, level)
                    << holes << colours << level << (level == NivNormal) << 1 + level * 4 + holes / 2;
            }
        }
    }
    void roundTrip()
    {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, easy);
        QFETCH(int, tries);
        SeamRecorder seams;
        const QString lastGame = folder.filePath(QStringLiteral("derniere.kolvenda"));
        // The file has to exist, because the writer leaves the "Fichier Partie" line empty for a
        // game file that is not there.
        makeFile(lastGame, "x");

        // A game in progress with every setting away from its default.
        const QList<int> secret = holes == 4 ? QList<int>{-2, 1, 5, 3, 0, -2} : QList<int>{1, 5, 3, 0, 2, 4};
        WinMain &w = startGame(secret, holes, colours, level, easy);
        App &a = app();
        // Exchanging two colours keeps the list a permutation of the twelve, which the reading
        // requires, and still makes it differ from the default order.
        std::swap(w.CoulPions[0], w.CoulPions[3]);
        for (int r = 0; r < tries; ++r) {
            // The outer positions follow the number of holes: -2 with 4 holes, a pawn or a peg
            // with 6. The pawns stay within 0 to 5, so they fit the smallest number of colours
            // used, which is 6.
            w.Essai.setRow(r, rowOf({holes == 4 ? -2 : r % 6, 2, 1, 0, r % 4, holes == 4 ? -2 : 3}));
            w.EssaiReponse.setRow(r, rowOf({holes == 4 ? -2 : 1, holes == 4 ? -2 : 0, 1, 0, -1, 0}));
        }
        w.NoCoup = qint16(tries);
        w.JoueurAtriche = true;
        w.CasesChecked = {false, true, false, false, true, false};
        w.NoSkin = SknJaune;
        w.NoTypPawn = PwnSymb;
        placeWindow(150 + level, 100 + holes);
        a.DateDuJour = QDateTime(QDate(2026, 5, 1 + level), QTime(20, 15, holes));
        a.AutoCheckUpdt = true;
        a.WinCtrlOpen = level == NivExpert;
        a.CoulFondFctrl = QColor(0x33, 0x66, 0x99);
        a.FichPartie = QFileInfo(lastGame);
        a.CoulLettr = 12;
        a.CoulSymb = 5;
        a.Sfx = false;
        a.DefVolSon(qint16(40 + level), true);
        // Reading puts the file's launch date in DateDerLaunch. Setting it beforehand to the date
        // about to be written makes the state before and after comparable.
        a.DateDerLaunch = a.DateDuJour;
        Fncts::AffHelpTag = true;
        QMap<QString, QString> before = observed(true);
        // The reserve list is left out of the map: it is empty before the write and filled by the
        // read. The board is compared by its pawns instead, at the end.
        before.remove(QStringLiteral("CoordPionsPioch"));
        QStringList reserve = reserveOf(*w.CanvPlateau());
        reserve.sort();
        // Copies the game's part of the window, so the rows can still be compared after
        // setNonDefaults() has overwritten the window's.
        const GameState game = w;

        QVERIFY(a.PrefsEcrire(QFileInfo(path()), true));
        setNonDefaults();
        a.FichPartie = QFileInfo();
        // A third date, found neither in the file nor in setNonDefaults(). DateDerLaunch must come
        // from the file, so a reading that used the present launch date would be noticed.
        a.DateDuJour = QDateTime(QDate(2026, 6, 1), QTime(8, 0));
        const bool restored = a.PrefsLire(QFileInfo(path()), true);

        QMap<QString, QString> after = observed(restored);
        after.remove(QStringLiteral("CoordPionsPioch"));
        QCOMPARE(after, before);
        QCOMPARE(a.FichPartie.absoluteFilePath(), QFileInfo(lastGame).absoluteFilePath());
        for (int r = 0; r < RowCount; ++r) {
            QCOMPARE(w.Essai.row(r), game.Essai.row(r));
            QCOMPARE(w.EssaiReponse.row(r), game.EssaiReponse.row(r));
        }
        // The reserve pawns go back where they stood.
        a.WinCtrlOpen = false;
        // The board is laid out anew from the list that was read. Both lists of pawns are sorted
        // because the order in which the board holds them may differ while the places are the
        // same.
        w.Initialisation(false, TireCombHasard);
        QStringList rebuilt = reserveOf(*w.CanvPlateau());
        rebuilt.sort();
        QCOMPARE(rebuilt, reserve);
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
    }

    void eachFlagRoundTrips_data()
    {
        QTest::addColumn<bool>("gagne");
        QTest::addColumn<bool>("perdu");
        QTest::addColumn<bool>("triche");
        QTest::addColumn<bool>("vue");
        QTest::newRow("running") << false << false << false << false;
        QTest::newRow("won") << true << false << false << false;
        QTest::newRow("lost") << false << true << false << false;
        QTest::newRow("cheated") << false << false << true << false;
        QTest::newRow("seen") << false << false << false << true;
        QTest::newRow("won, cheated and seen") << true << false << true << true;
    }
    void eachFlagRoundTrips()
    {
        QFETCH(bool, gagne);
        QFETCH(bool, perdu);
        QFETCH(bool, triche);
        QFETCH(bool, vue);
        SeamRecorder seams;
        WinMain &w = startGame({1, 2, 3, 4, 5, 0}, 6, 6, NivNormal, false);
        w.Gagne = gagne;
        w.Perdu = perdu;
        w.JoueurAtriche = triche;
        w.CombVue = vue;
        const QString document = folder.filePath(QStringLiteral("drapeaux.kolvenda"));
        QVERIFY(app().PrefsEcrire(QFileInfo(document), false));
        setNonDefaults();
        // setNonDefaults() leaves a won game, which is the right answer in some rows. Turning both
        // values round makes sure that the reading has to set them. JoueurAtriche and CombVue are
        // left at true, so the rows that expect false test those.
        w.Gagne = !gagne;
        w.Perdu = !perdu;
        QVERIFY(app().PrefsLire(QFileInfo(document), false));
        QCOMPARE(w.Gagne, gagne);
        QCOMPARE(w.Perdu, perdu);
        QCOMPARE(w.JoueurAtriche, triche);
        QCOMPARE(w.CombVue, vue);
        // The secret was replaced by six 4s above, so this also shows that the game itself was
        // read and not just its flags.
        QCOMPARE(w.Combinaison, rowOf({1, 2, 3, 4, 5, 0}));
        w.CoordPionsPioch.clear();
    }

    void documentTakesOnlyTheGame()
    {
        SeamRecorder seams;
        const QString document = folder.filePath(QStringLiteral("partie.kolvenda"));
        // The file is made before setNonDefaults() because sampleText() writes the application's
        // settings.
        makeFile(document, sampleText());
        setNonDefaults();
        const QMap<QString, QString> before = observed(true);
        QVERIFY(app().PrefsLire(QFileInfo(document), false));
        const QMap<QString, QString> after = observed(true);
        // The game and its board settings come from the document...
        const QMap<QString, QString> game{
            {"NoCoup", "1"}, {"NbTrous", "4"}, {"NbCouleurs", "6"}, {"NoNiveau", "0"}, {"ModeFacile", "False"},
            {"CoulPions", "3 7 1 0 5 2 4 6 8 9 10 11"}, {"Combinaison", "-2 1 5 3 0 -2"}, {"Gagne", "False"},
            {"Perdu", "False"}, {"JoueurAtriche", "False"}, {"CombVue", "False"}, {"CasesChecked", "0 0 0 0 0 0"},
            {"row0", "-2 3 7 1 0 -2 -2 -2 0 -1 1 0"}, {"row2", "-2 -1 -1 -1 -1 -2 -2 -1 -1 -1 -1 -2"}};
        for (auto it = game.cbegin(); it != game.cend(); ++it)
            QCOMPARE(it.key() + u'=' + after.value(it.key()), it.key() + u'=' + it.value());
        // The list stays filled after a successful reading, for the board to be laid out from it.
        // This test does not lay it out, and so clears the list at the end.
        QCOMPARE(winMain().CoordPionsPioch, SampleReserve);
        // ...the player's settings stay as they were.
        for (const char *name : {"NoSkin", "NoTypPawn", "CoulLettr", "CoulSymb", "Sfx", "AutoCheckUpdt", "WinCtrlOpen",
                                 "colour", "volume", "window", "AffHelpTag", "DateDerLaunch"})
            QVERIFY2(after.value(name) == before.value(name), name);
        QVERIFY(seams.messages.isEmpty());
        QCOMPARE(seams.beeps, 0);
        winMain().CoordPionsPioch.clear();
    }

    void documentWithoutBoardSettingsKeepsTheRunningOnes()
    {
        // A missing key means different things for the two kinds of file: the preferences start
        // from the defaults, while a document keeps the running value, here the 6 holes from
        // setNonDefaults(). The colour count is in the file, so it does change from 12 to 6.
        SeamRecorder seams;
        const QString document = folder.filePath(QStringLiteral("partie.kolvenda"));
        makeFile(document, withValue("Nb Trous", {}));
        setNonDefaults();
        // Its 4-hole game does not fit the 6 holes kept: it is not restored.
        QVERIFY(!app().PrefsLire(QFileInfo(document), false));
        QCOMPARE(winMain().NbTrous, qint16(6));
        QCOMPARE(winMain().NbCouleurs, qint16(6));
        winMain().CoordPionsPioch.clear();
    }

    void damagedFiles_data()
    {
        // "kind" tells what to put at the path, "prefs" how to read it, and "expect" lists just
        // the fields a row is about, as "name=value". Fields that are not listed are not compared.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("prefs");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("expect");

        // What a reading of the preferences gives when there is nothing to use. A game that was
        // not restored counts as lost, and the launch date falls back to the present one from
        // setNonDefaults().
        const QStringList defaults{"restored=False",  "NoCoup=0",        "NbTrous=4",   "NbCouleurs=6",
                                   "NoNiveau=0",      "ModeFacile=False", "CoulPions=0 1 2 3 4 5 6 7 8 9 10 11",
                                   "Perdu=True",      "Gagne=False",      "CasesChecked=0 0 0 0 0 0",
                                   "NoSkin=0",        "NoTypPawn=0",      "CoulLettr=0",  "CoulSymb=1",
                                   "Sfx=True",        "AutoCheckUpdt=False", "WinCtrlOpen=False",
                                   "colour=&cCCCCCC00", "volume=80",      "window=" + centred(),
                                   "AffHelpTag=True", "DateDerLaunch=2030-01-02 03:04:05", "CoordPionsPioch="};
        const QStringList sample{"restored=True",  "NoCoup=1",        "Combinaison=-2 1 5 3 0 -2",
                                 "Gagne=False",    "Perdu=False",     "JoueurAtriche=False", "CombVue=False",
                                 "CoulPions=3 7 1 0 5 2 4 6 8 9 10 11", "row0=-2 3 7 1 0 -2 -2 -2 0 -1 1 0",
                                 "DateDerLaunch=2026-03-14 09:26:53", "window=267,172"};
        const QStringList none;
        // The flags as read when their lines do not match the launch date: not won, but lost,
        // cheated and seen. This follows from the two senses in which they are written.
        const QStringList lostCheatedSeen{"restored=True", "Gagne=False", "Perdu=True", "JoueurAtriche=True",
                                          "CombVue=True"};

        // A missing or empty file is the normal case of a first launch: defaults, and neither a
        // beep nor a message. A folder or a fifo in its place is told with three beeps and one
        // message.
        QTest::newRow("missing") << "missing" << QByteArray() << true << 0 << none << defaults;
        QTest::newRow("empty") << "file" << QByteArray() << true << 0 << none << defaults;
        QTest::newRow("a folder") << "folder" << QByteArray() << true << 3 << QStringList{ReadError} << defaults;
        QTest::newRow("a fifo") << "fifo" << QByteArray() << true << 3 << QStringList{ReadError} << defaults;
        // The added part is 1 << 20 = 1048576 bytes. The file begins with a whole valid sample, so
        // the defaults show that it is refused for its size before any line counts.
        QTest::newRow("larger than any real file")
            << "file" << sampleText() + QByteArray(1 << 20, 'x') << true << 3 << QStringList{ReadError} << defaults;
        QTest::newRow("the sample") << "file" << sampleText() << true << 0 << none << sample;
        QTest::newRow("CR LF line ends") << "file" << textOf(linesOf(sampleText()), "\r\n") << true << 0 << none
                                         << sample;
        QTest::newRow("CR line ends") << "file" << textOf(linesOf(sampleText()), "\r") << true << 0 << none
                                      << sample;
        // The three bytes before the first key must be dropped, or "Date Launch" would not be
        // recognised and the flags would read as in lostCheatedSeen.
        QTest::newRow("byte-order mark") << "file" << "\xEF\xBB\xBF" + sampleText() << true << 0 << none << sample;
        // Bytes that are not valid UTF-8 are removed before keys and values are looked at. The
        // literal "\xC3" "3" is in two parts because a hexadecimal escape takes in every
        // hexadecimal digit that follows it, and the 3 would become part of it.
        QTest::newRow("broken bytes cleaned")
            << "file"
            << withValue("No Pawn", "2\xFF", withValue("No Skin", "\xC3" "3"))
                   .replace("No Coup :@: 1", "No C\xFFoup :@: 1\xE9")
            << true << 0 << none << QStringList{"restored=True", "NoCoup=1", "NoSkin=3", "NoTypPawn=2"};
        // An unknown key, a line without a separator and an empty key are passed over without a
        // message, and the rest of the file is read as usual.
        QTest::newRow("unknown keys and lines")
            << "file" << "Hello\nCouleur du ciel :@: bleu\n :@: \n" + withValue("Pas une cle", "3")
            << true << 0 << none << sample;
        // Gagne and Perdu are both expected to be False, which needs the launch date: they show
        // that "DATE launch" was taken as the date line.
        QTest::newRow("keys in any case, values with blanks")
            << "file" << withValue("Option Sons", "  TRUE ", withValue("Mode Facile", "true"))
                             .replace("Date Launch", "DATE launch")
            << true << 0 << none << QStringList{"restored=True", "Sfx=True", "ModeFacile=True", "Gagne=False",
                                                "Perdu=False"};
        QTest::newRow("a key given twice: the later wins")
            << "file"
            << withValue("No Skin", "2").replace("Positions Pions :@: True", "No Skin :@: 4\nPositions Pions :@: True")
            << true << 0 << none << QStringList{"restored=True", "NoSkin=4"};
        // The values refused are just outside their ranges: 13 for letters, 6 for the skin, -1 for
        // the pawn set. Symbols at 12 is the highest one accepted. A refused value leaves the
        // default and not what was set before the reading.
        QTest::newRow("out-of-range settings ignored")
            << "file"
            << withValue("Couleur Pion Lettre", "13",
                         withValue("No Skin", "6", withValue("No Pawn", "-1", withValue("Couleur Pion Symbole", "12"))))
            << true << 0 << none << QStringList{"restored=True", "CoulLettr=0", "NoSkin=0", "NoTypPawn=0", "CoulSymb=12"};
        // The number is first cut to 16 bits: 65541 - 65536 = 5, which lies within the range and
        // is taken. A test of the range before the cut would refuse it.
        QTest::newRow("16-bit wrap before the range") << "file" << withValue("Couleur Pion Lettre", "65541") << true
                                                      << 0 << none << QStringList{"CoulLettr=5"};
        // The try number is brought to the nearest limit, 22 to 15 and -4 to 0, unlike the
        // settings above, which are ignored when out of range.
        QTest::newRow("try number above 15") << "file" << withValue("No Coup", "22") << true << 0 << none
                                             << QStringList{"NoCoup=15"};
        QTest::newRow("try number below 0") << "file" << withValue("No Coup", "-4") << true << 0 << none
                                            << QStringList{"NoCoup=0"};
        // 150 is not brought down to 100 but dropped, and the default of 80 applies, just as when
        // the line is missing.
        QTest::newRow("volume out of range") << "file" << withValue("Vol Son", "150") << true << 0 << none
                                             << QStringList{"volume=80"};
        QTest::newRow("no volume") << "file" << withValue("Vol Son", {}) << true << 0 << none
                                   << QStringList{"volume=80"};
        // 68 is the smallest top accepted; at 67 the whole place is refused and the window is
        // centred. The row after this one also shows that the first two fields are enough.
        QTest::newRow("window above the limit")
            << "file" << withValue("Fenetre WinMain", "100,67,266,456") << true << 0 << none
            << QStringList{"window=" + centred()};
        QTest::newRow("window at the limit") << "file" << withValue("Fenetre WinMain", "100,68") << true << 0 << none
                                             << QStringList{"window=100,68"};
        QTest::newRow("window with one field") << "file" << withValue("Fenetre WinMain", "300") << true << 0 << none
                                               << QStringList{"window=" + centred()};
        // The last two digits are the transparency, with 00 for opaque. FF is told with a message
        // but no beep, and the colour itself is kept. A malformed colour, in the next row, gives
        // the default without a word.
        QTest::newRow("transparent colour") << "file" << withValue("Couleur Fenetre Controle", "&c336699FF") << true
                                            << 0 << QStringList{AlphaMessage} << QStringList{"colour=&c33669900"};
        QTest::newRow("malformed colour") << "file" << withValue("Couleur Fenetre Controle", "&c3366") << true << 0
                                          << none << QStringList{"colour=&cCCCCCC00"};
        // The list must hold each of the twelve colours once. Eleven entries, or twelve with 3
        // given twice and 11 missing, bring back the default order, and the saved game is then not
        // restored.
        QTest::newRow("colour list of 11")
            << "file" << withValue("Couleurs Pions", "3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10") << true << 0 << none
            << QStringList{"restored=False", "CoulPions=0 1 2 3 4 5 6 7 8 9 10 11", "Perdu=True"};
        QTest::newRow("a colour twice")
            << "file" << withValue("Couleurs Pions", "3\t7\t1\t0\t5\t2\t4\t6\t8\t9\t10\t3") << true << 0 << none
            << QStringList{"restored=False", "CoulPions=0 1 2 3 4 5 6 7 8 9 10 11"};
        // A refused secret is not taken over in part: the six 4s from setNonDefaults() stand
        // unchanged, although the first fields of the line were valid.
        QTest::newRow("secret of 5")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t1\t5\t3\t0"))
            << true << 0 << none << QStringList{"restored=False", "Combinaison=4 4 4 4 4 4", "Perdu=True"};
        QTest::newRow("secret out of range")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t1\t12\t3\t0\t-2"))
            << true << 0 << none << QStringList{"restored=False", "Combinaison=4 4 4 4 4 4"};
        QTest::newRow("no secret") << "file" << withValue("Combinaison", {}) << true << 0 << none
                                   << QStringList{"restored=False"};
        // Rows are stored as they are read, so row 0 already holds the file's values when the
        // missing sixteenth row makes the reading fail. The caller learns it from the returned
        // value alone.
        QTest::newRow("15 rows") << "file" << withLines({}, 41) << true << 0 << none
                                 << QStringList{"restored=False", "row0=-2 3 7 1 0 -2 -2 -2 0 -1 1 0"};
        // The reading stops at the first row that does not fit: row 2 has been taken over, while
        // row 3, with 11 fields in place of 12, keeps the 9s and 1s set beforehand.
        QTest::newRow("fourth row of 11 fields")
            << "file" << withLines({sampleRow(0), sampleRow(0), sampleRow(0), "1\t2\t3\t4\t5\t6\t1\t1\t1\t1\t1"}, 26)
            << true << 0 << none
            << QStringList{"restored=False", "row2=-2 3 7 1 0 -2 -2 -2 0 -1 1 0", "row3=9 9 9 9 9 9 1 1 1 1 1 1"};
        // Colours go from 0 to 11, so 12 is one too many. In the next row a peg of 2 is refused in
        // the same way, its values being -2 to 1.
        QTest::newRow("a pawn out of range")
            << "file" << withLines({sampleRow(0), "-2\t12\t-1\t-1\t-1\t-2\t-2\t-2\t-1\t-1\t-1\t-1"}, 26) << true << 0
            << none << QStringList{"restored=False", "row0=-2 3 7 1 0 -2 -2 -2 0 -1 1 0"};
        QTest::newRow("a peg out of range")
            << "file" << withLines({sampleRow(0), "-2\t1\t-1\t-1\t-1\t-2\t-2\t-2\t2\t-1\t-1\t-1"}, 26) << true << 0
            << none << QStringList{"restored=False"};
        // The board the settings lay out: 4 holes (positions 1 to 4), the
        // colours 3 7 1 0 5 2 in play, beginner level.
        const QStringList rowRefused{"restored=False", "row0=-2 3 7 1 0 -2 -2 -2 0 -1 1 0",
                                     "row2=9 9 9 9 9 9 1 1 1 1 1 1"};
        // The second half of a row, with its leading tab, to be joined to six positions of a try.
        // This is the layout of an untouched row, which is accepted, so in the rows that use it
        // the refusal is due to the first half.
        const QByteArray clearedPegs = "\t-2\t-1\t-1\t-1\t-1\t-2";
        QTest::newRow("off the board in a hole of a try")
            << "file" << withRow(1, "-2\t-2\t-1\t-1\t-1\t-2" + clearedPegs) << true << 0 << none << rowRefused;
        QTest::newRow("a pawn beside the holes of a try")
            << "file" << withRow(1, "3\t-1\t-1\t-1\t-1\t-2" + clearedPegs) << true << 0 << none << rowRefused;
        QTest::newRow("a colour not in play in a try")
            << "file" << withRow(1, "-2\t4\t-1\t-1\t-1\t-2" + clearedPegs) << true << 0 << none << rowRefused;
        // Pegs of a 4-hole try need -2 in the first two positions, as in the sample's row 0. Here
        // the first one is -1; in the row below, the third position, which is in play, is -2.
        // Neither is the layout of an untouched row.
        QTest::newRow("a peg beside the holes")
            << "file" << withRow(1, "-2\t-1\t-1\t-1\t-1\t-2\t-1\t-2\t-1\t-1\t-1\t-1") << true << 0 << none
            << rowRefused;
        QTest::newRow("off the board in a peg slot in play")
            << "file" << withRow(1, "-2\t-1\t-1\t-1\t-1\t-2\t-2\t-2\t-2\t-1\t-1\t-1") << true << 0 << none
            << rowRefused;
        const QStringList secretRefused{"restored=False", "Combinaison=4 4 4 4 4 4", "Perdu=True"};
        QTest::newRow("off the board in a hole of the secret")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t-2\t5\t3\t0\t-2")) << true << 0 << none
            << secretRefused;
        QTest::newRow("a pawn beside the holes of the secret")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t1\t5\t3\t0\t2")) << true << 0 << none
            << secretRefused;
        // The same check as for the tries: 4 stands seventh in the sample's colour order and six
        // colours are in play.
        QTest::newRow("a colour not in play in the secret")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t1\t5\t3\t4\t-2")) << true << 0 << none
            << secretRefused;
        QTest::newRow("an empty hole in the secret below the expert level")
            << "file" << withValue("Combinaison", scrambledSecret("-2\t1\t-1\t3\t0\t-2")) << true << 0 << none
            << secretRefused;
        // At the expert level the secret may have an empty hole, so the same secret as in the row
        // above is accepted once "No Niveau" is 2.
        QTest::newRow("an empty hole in the secret at the expert level")
            << "file" << withValue("No Niveau", "2", withValue("Combinaison", scrambledSecret("-2\t1\t-1\t3\t0\t-2")))
            << true << 0 << none << QStringList{"restored=True", "Combinaison=-2 1 -1 3 0 -2"};
        // With 8 colours, 4 and 6, the seventh and eighth of the order, come into play, so a try
        // that uses them is accepted.
        QTest::newRow("more colours in play")
            << "file" << withValue("Nb Couleurs", "8", withRow(1, "-2\t4\t6\t-1\t-1\t-2" + clearedPegs)) << true << 0
            << none << QStringList{"restored=True", "NbCouleurs=8"};
        // With 6 holes, the outer positions of the secret are holes too, and the -2 they hold is
        // not allowed there.
        QTest::newRow("a 4-hole game on 6 holes")
            << "file" << withValue("Nb Trous", "6") << true << 0 << none << secretRefused;
        // Sizes no board has are kept as read; the options menu's check
        // marks then bring them to 4 holes, 6 colours and the beginner
        // level, which is the board the game must fit.
        QTest::newRow("a board size no game has")
            << "file" << withValue("Nb Trous", "5") << true << 0 << none
            << QStringList{"restored=True", "NbTrous=5", "Combinaison=-2 1 5 3 0 -2"};
        // The count stays at 7 as read, but the game is checked against six colours. The sample
        // fits, whereas a later row with 4, the seventh colour, in a try is refused.
        QTest::newRow("a colour count no game has")
            << "file" << withValue("Nb Couleurs", "7") << true << 0 << none
            << QStringList{"restored=True", "NbCouleurs=7", "Combinaison=-2 1 5 3 0 -2"};
        QTest::newRow("a level no game has")
            << "file" << withValue("No Niveau", "3") << true << 0 << none
            << QStringList{"restored=True", "NoNiveau=3", "Combinaison=-2 1 5 3 0 -2"};
        QTest::newRow("a colour count no game has, a try beyond six colours")
            << "file" << withValue("Nb Couleurs", "7", withRow(1, "-2\t4\t6\t-1\t-1\t-2" + clearedPegs)) << true
            << 0 << none << rowRefused;
        // Level 3 is checked as the beginner level, where an empty hole in the secret is not
        // allowed.
        QTest::newRow("a level no game has, an empty hole in the secret")
            << "file" << withValue("No Niveau", "3", withValue("Combinaison", scrambledSecret("-2\t1\t-1\t3\t0\t-2")))
            << true << 0 << none << secretRefused;
        QTest::newRow("lines after the 16th row are not read")
            << "file" << sampleText() + "No Skin :@: 5\nrubbish\n" << true << 0 << none
            << QStringList{"restored=True", "NoSkin=0"};
        // With False the reading ends at this line, so the skin given after it is not seen.
        // Settings already read, such as NoCoup, are kept, while the colour order and the reserve
        // go back to their defaults.
        QTest::newRow("Positions Pions False ends the key lines")
            << "file" << withValue("Positions Pions", "False") + "No Skin :@: 5\n" << true << 0 << none
            << QStringList{"restored=False", "NoSkin=0", "NoCoup=1", "CoulPions=0 1 2 3 4 5 6 7 8 9 10 11",
                           "CoordPionsPioch="};
        // The first 18 lines run from "Date Launch" to "No Coup". They count even though nothing
        // of the saved game follows.
        QTest::newRow("settings only")
            << "file" << textOf(linesOf(withValue("No Skin", "3")).mid(0, 18)) << true << 0 << none
            << QStringList{"restored=False", "NoSkin=3", "window=267,172", "NoCoup=1"};
        // The flags stand before the date in this file and still come out right, so they have to
        // be compared once the key lines are read, not at their own lines.
        QTest::newRow("Date Launch below the flags")
            << "file"
            << withValue("Date Launch", {}).replace("Positions Pions :@: True",
                                                    "Date Launch :@: 2026-03-14 09:26:53\nPositions Pions :@: True")
            << true << 0 << none << sample;
        // One second is enough: the four lines no longer match the launch date, so each flag takes
        // its value for no match. The game itself is still restored.
        QTest::newRow("Date Launch edited") << "file" << withValue("Date Launch", "2026-03-14 09:26:54") << true << 0
                                            << none << lostCheatedSeen;
        QTest::newRow("Date Launch not a date")
            << "file" << withValue("Date Launch", "hier") << true << 0 << none
            << QStringList{"DateDerLaunch=2030-01-02 03:04:05", "Perdu=True"};
        QTest::newRow("no Date Launch") << "file" << withValue("Date Launch", {}) << true << 0 << none
                                        << lostCheatedSeen;
        // Missing marks count as False, and in the next row the seventh is ignored, so a line of
        // any length gives six marks.
        QTest::newRow("one check mark") << "file" << withValue("Cases Checked", "True") << true << 0 << none
                                        << QStringList{"CasesChecked=1 0 0 0 0 0"};
        QTest::newRow("check marks beyond six")
            << "file" << withValue("Cases Checked", "False\tTrue\tFalse\tFalse\tFalse\tTRUE\tTrue") << true << 0
            << none << QStringList{"CasesChecked=0 1 0 0 0 1"};
        QTest::newRow("no reserve places") << "file" << withValue("Coord Pions Pioche", "") << true << 0 << none
                                           << QStringList{"CoordPionsPioch="};
        QTest::newRow("tooltips off") << "file" << "afficher helptag :@: False\n" + sampleText() << true << 0
                                      << none << QStringList{"AffHelpTag=False", "restored=True"};
        // Here the first of two lines counts, the opposite of the other keys, where the later
        // wins. This key is also found before the first key line and after the rows, where other
        // keys are no longer read.
        QTest::newRow("the first tooltip line counts")
            << "file" << sampleText() + "Afficher HelpTag :@: False\nAfficher HelpTag :@: True\n" << true << 0 << none
            << QStringList{"AffHelpTag=False"};

        // A document changes no player's setting, so the 6 holes and the skin 5 from
        // setNonDefaults() stay. The game still counts as lost and the colour order is put back to
        // its default.
        QTest::newRow("document: missing") << "missing" << QByteArray() << false << 0 << none
                                           << QStringList{"restored=False", "NbTrous=6", "NoSkin=5", "Perdu=True",
                                                          "CoulPions=0 1 2 3 4 5 6 7 8 9 10 11"};
        // The sample's list has six entries, so its last index is 5, the number told in the
        // message. The later list then takes its place.
        QTest::newRow("document: two reserve lists")
            << "document"
            << withValue("Cases Checked", "False").replace("Cases Checked", "Coord Pions Pioche :@: 1,2,3\nCases Checked")
            << false << 1
            << QStringList{"Error ! Please contact the authors, PrefsLire\n"
                           "CoordPionsPioch.LastRowIndex should be -1 and not 5"}
            << QStringList{"restored=True", "CoordPionsPioch=1,2,3"};
        QTest::newRow("document: a pawn beside the holes of a try")
            << "document" << withRow(1, "-2\t-1\t-1\t-1\t-1\t0" + clearedPegs) << false << 0 << none
            << QStringList{"restored=False", "row0=-2 3 7 1 0 -2 -2 -2 0 -1 1 0"};
        // Without the five lines the two kinds of file are expected to differ. In a document the
        // flags read as if the date had matched: won, and neither lost, cheated nor seen. The same
        // content read as preferences, in the next row, gives the values for no match.
        QTest::newRow("document: no flags and no Date Launch")
            << "document"
            << withValue("Date Launch", {},
                         withValue("Partie Gagnee", {},
                                   withValue("Partie Perdue", {},
                                             withValue("Joueur a Triche", {}, withValue("Combinaison Vue", {})))))
            << false << 0 << none
            << QStringList{"restored=True", "Gagne=True", "Perdu=False", "JoueurAtriche=False", "CombVue=False"};
        QTest::newRow("preferences: no flags and no Date Launch")
            << "file"
            << withValue("Date Launch", {},
                         withValue("Partie Gagnee", {},
                                   withValue("Partie Perdue", {},
                                             withValue("Joueur a Triche", {}, withValue("Combinaison Vue", {})))))
            << true << 0 << none << lostCheatedSeen;
    }
    void damagedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, prefs);
        QFETCH(int, beeps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, expect);

        QTemporaryDir here;
        const QString file = here.filePath(QStringLiteral("fichier"));
        // "file" and "document" both end in the last branch and are written in the same way; how
        // the file is read depends on the prefs column.
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(file));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind != QLatin1String("missing"))
            makeFile(file, content);

        // The state is set after the rows have been built, since building them calls sampleText(),
        // which writes the settings. The recorder comes after this, so it counts what the reading
        // causes.
        setNonDefaults();
        SeamRecorder seams;
        const bool restored = app().PrefsLire(QFileInfo(file), prefs);
        const QMap<QString, QString> state = observed(restored);
        for (const QString &e : expect) {
            const QString name = e.section(u'=', 0, 0);
            // A misspelt name in a row would otherwise be compared with an empty value and give a
            // misleading difference.
            QVERIFY2(state.contains(name), qPrintable(name));
            QCOMPARE(name + u'=' + state.value(name), e);
        }
        QCOMPARE(seams.beeps, beeps);
        QCOMPARE(seams.messages, messages);
        winMain().CoordPionsPioch.clear();
    }

    // A document's second reserve list is told at its own line, one beep
    // and then the message, while the list before it still stands and the
    // lines after it are not read yet; a third list is told at its line too.
    void aSecondReserveListIsToldAtItsLine()
    {
        // Between the second and the third list stands a colour count of 8, and the check marks
        // come after them. They act as markers: their values at the moment of a message tell how
        // far the reading has come.
        const QByteArray document = withValue("Cases Checked", "True").replace(
            "Coord Pions Pioche :@: 3,214,330\t0,245,331\t7,212,297\t5,243,300\t1,217,262\t2,248,268\n",
            "Coord Pions Pioche :@: 1,2,3\t4,5,6\nCoord Pions Pioche :@: 7,8,9\nNb Couleurs :@: 8\n"
            "Coord Pions Pioche :@: 10,11,12\n");
        QTemporaryDir here;
        const QString file = here.filePath(QStringLiteral("partie.kolvenda"));
        makeFile(file, document);
        setNonDefaults();
        WinMain &w = winMain();
        SeamRecorder seams;
        QStringList seen;
        // This replaces the recorder's message hook in order to look at the game while the message
        // is being given. Beeps are still counted by the recorder.
        Seams::plainMessage = [&](const QString &text) {
            seen << QStringLiteral("%1 | beeps %2 | list %3 | colours %4 | check %5")
                        .arg(text.section(u'\n', 1))
                        .arg(seams.beeps)
                        .arg(w.CoordPionsPioch.join(u' '))
                        .arg(w.NbCouleurs)
                        .arg(int(w.CasesChecked[0]));
        };
        QVERIFY(app().PrefsLire(QFileInfo(file), false));
        // At the first message the list has two entries, so its last index is 1, and the colour
        // count is still 6. At the second there is one entry, index 0, and the count is already 8.
        // The check mark is 0 in both, as its line has not been reached.
        QCOMPARE(seen, (QStringList{
                           "CoordPionsPioch.LastRowIndex should be -1 and not 1 | beeps 1 | list 1,2,3 4,5,6 | colours 6 | check 0",
                           "CoordPionsPioch.LastRowIndex should be -1 and not 0 | beeps 2 | list 7,8,9 | colours 8 | check 0"}));
        // Each list replaces the one before, so the third one is left and nothing is joined
        // together.
        QCOMPARE(w.CoordPionsPioch, QStringList{"10,11,12"});
        QCOMPARE(w.CasesChecked[0], true);
        QCOMPARE(seams.beeps, 2);
        w.CoordPionsPioch.clear();
    }

    void theColourCheckWorksOnTheRunningGame()
    {
        WinMain &w = winMain();
        // Twelve entries with 3 twice and 11 missing: the check puts back the default order in the
        // running game itself, besides returning false. A valid order, tried next, is left as it
        // is.
        w.CoulPions = {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 3};
        QVERIFY(!app().VerifCouleurs(true));
        QCOMPARE(listText(w.CoulPions), QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11"));
        w.CoulPions = {3, 7, 1, 0, 5, 2, 4, 6, 8, 9, 10, 11};
        QVERIFY(app().VerifCouleurs(true));
        QCOMPARE(listText(w.CoulPions), QStringLiteral("3 7 1 0 5 2 4 6 8 9 10 11"));
    }

    void documentReadErrorIsToldToThePlayer()
    {
        SeamRecorder seams;
        QTemporaryDir here;
        ModalAnswerer answerer;
        // The answer is queued first, because the message box blocks PrefsLire() until a button is
        // pressed.
        answerer.press(QStringLiteral("Ok"));
        QVERIFY(!app().PrefsLire(QFileInfo(here.path()), false));
        QVERIFY(answerer.waitDone());
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Il y a eu une erreur pendant la lecture du fichier."));
        QCOMPARE(answerer.seen.at(0).icon, int(QMessageBox::Warning));
        QCOMPARE(answerer.seen.at(0).buttons, QStringList{"Ok"});
        // A document that cannot be read gives one beep and a message box, whereas the preferences
        // give three beeps and a plain message for the same cause, a folder in place of the file.
        QCOMPARE(seams.beeps, 1);
        QVERIFY(seams.messages.isEmpty());
    }

    void randomBytesNeverRestoreAGame()
    {
        // A fixed seed gives the same fifty files in each run, so a failure can be repeated. Their
        // length is 0 to 3999 bytes, an empty file included.
        QRandomGenerator random(17);
        for (int i = 0; i < 50; ++i) {
            QByteArray bytes(int(random.bounded(4000)), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            makeFile(path(), bytes);
            SeamRecorder seams;
            setNonDefaults();
            // Even rounds read the bytes as preferences and odd ones as a document, 25 of each
            // kind.
            QVERIFY(!app().PrefsLire(QFileInfo(path()), i % 2 == 0));
            QCOMPARE(seams.beeps, 0);
            winMain().CoordPionsPioch.clear();
        }
    }

    // A place the writer cannot or must not write: a document's failure is
    // told to the player; the preferences file's is left to the quit, which
    // learns why from errno; what stands there stays as it was. Only a
    // regular file, or links that end at one, is ever replaced.
    void writeFailures_data()
    {
        QTest::addColumn<bool>("prefs");
        QTest::addColumn<QString>("place");
        // Eight places for each of the two kinds of file give sixteen rows. The names also steer
        // the test, which looks for words such as "fifo", "device" or "link to a link" in them, so
        // rewording one can change what is built.
        for (bool prefs : {true, false}) {
            for (const char *place : {"a file for a folder", "a fifo", "a device", "a link to a fifo",
                                      "a link to a device", "a link to a link to a fifo", "a link to nothing",
                                      "a link in a loop"})
                QTest::addRow("%s: %s", prefs ? "preferences" : "document", place) << prefs << QString::fromLatin1(place);
        }
    }
    void writeFailures()
    {
        QFETCH(bool, prefs);
        QFETCH(QString, place);
        QTemporaryDir here;
        const auto at = [&here](const char *name) { return here.filePath(QString::fromLatin1(name)); };
        QString target;
        if (place == QLatin1String("a file for a folder")) {
            // A file where a folder should be: not even root can write below it.
            makeFile(at("bloque"), "x");
            target = at("bloque/Kolvenda Prefs.txt");
        } else if (place.contains(QLatin1String("fifo"))) {
            QCOMPARE(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
            target = at("fifo");
        } else if (place.contains(QLatin1String("device"))) {
            // The numbers of /dev/null, on a node of the test's own.
            if (::mknod(QFile::encodeName(at("device")).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
            target = at("device");
        } else if (place == QLatin1String("a link to nothing")) {
            target = at("nothing");
        } else {
            target = at("loop");
        }
        // target is the thing at the end and chosen is the path given to the writer. They differ
        // when the place is a link: chosen leads to target, through a second link where the name
        // says so.
        QString chosen = target;
        if (place.startsWith(QLatin1String("a link"))) {
            chosen = at("lien");
            QVERIFY(QFile::link(target, chosen));
            if (place.contains(QLatin1String("link to a link"))) {
                QVERIFY(QFile::link(chosen, at("lien2")));
                chosen = at("lien2");
            }
            // Here target is a link back to chosen, which already leads to target, so following
            // either of them does not end.
            if (place.contains(QLatin1String("loop")))
                QVERIFY(QFile::link(chosen, target));
        }
        const QString before = describe(target);
        // QDir::System is needed for the fifo, the device and the links that lead nowhere; without
        // it they would be missing from both lists and their loss would not be noticed.
        const QStringList entries = QDir(here.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        SeamRecorder seams;
        startGame({-2, 1, 5, 3, 0, -2}, 4, 6, NivDebutant, false);
        ModalAnswerer answerer;
        if (!prefs)
            answerer.press(QStringLiteral("Ok"));
        // Below a file nothing can be seen: the write itself fails.
        QCOMPARE(FileReplacement::canReplace(chosen), place == QLatin1String("a file for a folder"));
        // errno is not cleared by calls that succeed, so it is set to 0 first and copied right
        // after the write, before another call can change it.
        errno = 0;
        QVERIFY(!app().PrefsEcrire(QFileInfo(chosen), prefs));
        const int error = errno;
        // The reserve list has to be emptied after a failed write as well; left filled, it would
        // be taken for places read from a file.
        QVERIFY(winMain().CoordPionsPioch.isEmpty());
        if (prefs) {
            QVERIFY(error != 0);
            QCOMPARE(seams.beeps, 0);
            QVERIFY(seams.messages.isEmpty());
        } else {
            QVERIFY(answerer.waitDone());
            QCOMPARE(seams.beeps, 1);
            QVERIFY(seams.messages.isEmpty());
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Il y a eu une erreur pendant l'écriture du fichier."));
            QCOMPARE(answerer.seen.at(0).icon, int(QMessageBox::Warning));
        }
        // The place itself is unchanged and the folder holds the same names, so neither a
        // replacement nor a temporary file has been left.
        QCOMPARE(describe(target), before);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
        if (place == QLatin1String("a file for a folder"))
            QCOMPARE(contentOf(at("bloque")), QByteArray("x"));
    }

    // A write that fails, for root too, leaves the old file whole and no
    // temporary file beside it.
    void aFailedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("larger than the process may write") << "file size limit";
        QTest::newRow("a folder that cannot be written") << "read-only folder";
    }
    void aFailedWriteLeavesTheOldFile()
    {
        QFETCH(QString, cause);
        QTemporaryDir here;
        const QString file = here.filePath(QStringLiteral("Kolvenda Prefs.txt"));
        makeFile(file, "ancien\n");
        // 8 bytes times 2000 make 16000, well past the limit of 4096 set below, so the write is
        // refused partway and not at its start.
        const QByteArray text = QByteArray("nouveau\n").repeated(2000);
        bool written = true;
        if (cause == QLatin1String("file size limit")) {
            // Every write past 4 KiB fails, whoever writes: the first part of
            // the text is written, the rest is refused.
            struct rlimit before;
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
            struct rlimit limit = before;
            limit.rlim_cur = 4096;
            // A write past the limit raises SIGXFSZ, which ends the process by default. When the
            // signal is ignored, the write fails with an error code and the writer can deal with
            // it.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            written = Prefs::writeFile(file, text);
            // The old limit comes back before the results are checked, because it holds for the
            // whole process, the test's own output to a file included.
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            QVERIFY(QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::ExeOwner));
            written = Prefs::writeFile(file, text);
            // The folder must be writable again for QTemporaryDir to be able to remove it with its
            // content.
            QVERIFY(QFile::setPermissions(here.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            // Root writes in a read-only folder all the same.
            if (::geteuid() == 0) {
                QVERIFY(written);
                QCOMPARE(contentOf(file), text);
                return;
            }
        }
        QVERIFY(!written);
        QCOMPARE(contentOf(file), QByteArray("ancien\n"));
        // QDir::Hidden is included so that a temporary file whose name begins with a dot would be
        // seen as well.
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Kolvenda Prefs.txt"});
    }

    // A file the player made read-only is replaced all the same, its folder
    // allowing it, and stays read-only. As root, permissions stop nothing:
    // the write is made by another user, for whom they count.
    void aReadOnlyFileIsReplaced_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only for all") << 0444;
        QTest::newRow("read-only, private") << 0400;
    }
    void aReadOnlyFileIsReplaced()
    {
        QFETCH(int, mode);
        QTemporaryDir here;
        const QString file = here.filePath(QStringLiteral("partie.kolvenda"));
        makeFile(file, "ancien\n");
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const bool asRoot = ::geteuid() == 0;
        // QTemporaryDir makes a folder for its owner alone, so it is handed to the other user, who
        // could not write in it otherwise. The file is not handed over: replacing it depends on
        // the folder's permissions, not on the file's.
        if (asRoot)
            QCOMPARE(::chown(QFile::encodeName(here.path()).constData(), Nobody, Nobody), 0);
        const QByteArray text = sampleText();
        bool written = false;
        if (asRoot) {
            // The change of user is made in a child process because it cannot be undone, and the
            // test itself needs to go on as root.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // The group has to change first, since the process no longer has the right to do
                // so once it has given up root. The child leaves by _exit() so that it does not
                // run the parent's cleanup, such as removing the temporary folder. Its exit code
                // is 0 for written, 1 for not written and 2 when the user could not be changed.
                if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                    ::_exit(2);
                ::_exit(Prefs::writeFile(file, text) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            written = WEXITSTATUS(status) == 0;
        } else {
            written = Prefs::writeFile(file, text);
        }
        QVERIFY(written);
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
        // The mask keeps the permission bits and leaves out the file type. A new file that took
        // the old one's place with ordinary permissions would give another mode here.
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(contentOf(file), text);
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"partie.kolvenda"});
    }

    // Links that end at a regular file are written through: the file they
    // lead to is replaced, and the links stay.
    void aLinkToAFileIsWrittenThrough()
    {
        QTemporaryDir here;
        const QString file = here.filePath(QStringLiteral("sub/Kolvenda Prefs.txt"));
        makeFile(file, "ancien\n");
        const QString link = here.filePath(QStringLiteral("lien"));
        // The first link is relative, so it has to be resolved from the folder it stands in and
        // not from the current one. The second link leads to the first by its full path, which
        // makes a chain of two.
        QVERIFY(QFile::link(QStringLiteral("sub/Kolvenda Prefs.txt"), link));
        const QString further = here.filePath(QStringLiteral("lien2"));
        QVERIFY(QFile::link(link, further));
        QVERIFY(FileReplacement::canReplace(further));
        QVERIFY(Prefs::writeFile(further, "nouveau\n"));
        // symLinkTarget() gives full paths, so the relative link can be compared with the file's
        // path. Both links still being links shows that the write did not put a file in their
        // place.
        QCOMPARE(QFileInfo(further).symLinkTarget(), link);
        QCOMPARE(QFileInfo(link).symLinkTarget(), file);
        QCOMPARE(contentOf(file), QByteArray("nouveau\n"));
        // The folder looked at is the one of the real file, where the old file is replaced;
        // nothing besides it may remain there.
        QCOMPARE(QDir(here.filePath(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Kolvenda Prefs.txt"});
    }

    void theGameFileLineIsEmptyWithoutAnExistingFile()
    {
        GameState g;
        setSampleGame(g);
        AppSettings &s = sampleSettings();
        const QString gone = folder.filePath(QStringLiteral("partie effacee.kolvenda"));
        s.FichPartie = QFileInfo(gone);
        QVERIFY(linesOf(Prefs::fileText(s, g, 80, QRect(), {})).contains("Fichier Partie :@: "));
        // A file name may contain a line end. Written as it is, this one would add a line that
        // begins like "Positions Pions", and the reader would take the key lines for finished. The
        // writer is expected to leave the value empty, and the count stays at 42 lines.
        const QString odd = folder.filePath(QStringLiteral("partie\nPositions Pions :@: True.kolvenda"));
        makeFile(odd, "x");
        s.FichPartie = QFileInfo(odd);
        const QList<QByteArray> lines = linesOf(Prefs::fileText(s, g, 80, QRect(), {}));
        QCOMPARE(lines.size(), 42);
        QVERIFY(lines.contains("Fichier Partie :@: "));
        makeFile(gone, "x");
        // The same path as at the start, now with a file there. A new QFileInfo is made because an
        // older one may have kept its first answer about the file's existence.
        s.FichPartie = QFileInfo(gone);
        QVERIFY(linesOf(Prefs::fileText(s, g, 80, QRect(), {}))
                    .contains("Fichier Partie :@: " + Fncts::AbsPath_f(QFileInfo(gone), true).toUtf8()));
    }
};

KOLVENDA_TEST_MAIN(TestPrefsFile)
#include "tst_prefsfile.moc"
