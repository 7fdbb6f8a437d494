// The About window: its controls, its texts by code point, the copy of the
// build information, the addresses its links open and the logo of each
// appearance. Pages and mails are caught by URL handlers, so nothing leaves
// the test.
#include "ModalAnswerer.h"
#include "SeamRecorder.h"
#include "SilentSounds.h"
#include "TestMain.h"
#include "UrlRecorder.h"
#include "about/WinInfos.h"
#include "dialogs/Canvas.h"
#include "support/AppSettings.h"
#include "support/Controls.h"
#include "support/Conversions.h"
#include "support/Localisation.h"
#include "support/LockedLabel.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

// The macro has to expand to a string literal, since QStringLiteral pastes it at compile time. The
// same text serves as the label's expected text and, through QUrl, as the address it opens.
const QString MakersSite = QStringLiteral(KOLVENDA_WEB_HOST);
const QString AuthorsMail = QStringLiteral("contact@kolvenda.org");
const QUrl BuildToolSite(QStringLiteral("https://www.qt.io"));

// The picture colours the test gives the icon and the two logos.
const QColor IconColour(0, 0, 200);
// The logos differ plainly from each other and from the icon, so one pixel read from a grabbed
// control tells which picture was drawn.
const QColor LightLogo(200, 0, 0);
const QColor DarkLogo(0, 160, 0);

// This test is built as at SOURCE_DATE_EPOCH 1700000000 (tests/CMakeLists.txt):
// its build stamp is that moment in UTC, the parts joined by no-break spaces.
QString expectedBuildInformation()
{
    return QStringLiteral("Kolvenda v.1.7.0 built for Linux ") + QSysInfo::buildCpuArchitecture()
        + (QSysInfo::WordSize == 64 ? QStringLiteral(" 64-bit") : QStringLiteral(" 32-bit"))
        + QStringLiteral(" with Qt" QT_VERSION_STR " on 2023-11-14\u00a022:13\u00a0UTC");
}

// Gives the application a palette and lets its widgets take it.
void usePalette(const QPalette &palette)
{
    // Changing the palette only starts the work: change events and repaints may still be queued,
    // so the loop runs once before a caller grabs a picture.
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// Only the window and its text change; the other roles come from the application's present
// palette. These two are what set a light appearance apart from a dark one in
// logoFollowsTheAppearance.
QPalette paletteOf(const QColor &window, const QColor &text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

void writePicture(const QString &folder, const QString &name, QSize size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // QVERIFY returns from this helper alone: the test is marked as failed, but the caller goes on
    // to its next line.
    QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// The event goes straight to the control, so the real pointer neither moves nor matters. A
// disabled control can be sent one too, as pointerShapes does.
void enter(QWidget *control)
{
    QEnterEvent event(QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), control->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(control, &event);
}

void leave(QWidget *control)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(control, &event);
}

// A release point named by a test row, in the control's own coordinates:
// its edges count as inside, one point past them as outside.
QPoint pointOf(const QString &where, const QWidget *control)
{
    // For a control of 100 by 16, "edge" is (100, 16), though the last pixel is (99, 15); "right"
    // is (101, 0) and "below" is (0, 17). A name not listed here, such as "middle", falls through
    // to the centre, so a misspelt row would silently test the centre.
    const QSize size = control->size();
    if (where == QLatin1String("edge"))
        return {size.width(), size.height()};
    if (where == QLatin1String("origin"))
        return {0, 0};
    if (where == QLatin1String("right"))
        return {size.width() + 1, 0};
    if (where == QLatin1String("left"))
        return {-1, 0};
    if (where == QLatin1String("below"))
        return {0, size.height() + 1};
    return control->rect().center();
}

// The text of the area as stored, paragraph ends as line ends.
QString storedText(const QTextEdit *area)
{
    // toPlainText would turn no-break spaces into ordinary ones, hiding a difference from the
    // expected text. The raw text keeps them, but marks paragraph ends with U+2029, which is
    // replaced here.
    return area->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

// Each test opens the window with opened(), drives it with click(), enter() and leave(), then
// reads what the recorders caught. The recorders outlive the single tests, so init() empties them
// before each row, and cleanup() closes the window and waits until it is destroyed, so that the
// next row starts with a new one.
class TestAboutWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir mPictures;
    // Made in initTestCase and deleted in cleanupTestCase. It feeds the program the modifier keys
    // and the picture folder, and collects its sounds, beeps and messages.
    SeamRecorder *mSeams = nullptr;
    UrlRecorder mUrls;
    // Becomes null by itself when the window is destroyed, which is how cleanup() knows that the
    // closing is complete.
    QPointer<WinInfos> mWindow;

    WinInfos &opened()
    {
        mWindow = &winInfos();
        mWindow->show();
        // Geometry, visibility and grabs are read after this wait. Running out of time is not a
        // failure in itself: the result is dropped, and the checks of the test decide.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(mWindow);
        return *mWindow;
    }

    // Presses at the middle of a control, then releases at `at`; the modifier
    // keys the program sees are `atPress`, then `atRelease`.
    void click(QWidget *control, QPoint at, Qt::KeyboardModifiers atPress = {}, Qt::KeyboardModifiers atRelease = {})
    {
        // The mouse events themselves carry no modifiers; the keys are given through the seam
        // alone. They can thus change between press and release, and are reset at the end so that
        // a later click starts with none. The release goes to the same control even when `at` lies
        // outside it.
        mSeams->modifiers = atPress;
        QTest::mousePress(control, Qt::LeftButton, {}, control->rect().center());
        mSeams->modifiers = atRelease;
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
        mSeams->modifiers = {};
    }

private slots:
    void initTestCase()
    {
        // The pictures have the exact sizes of the controls that show them, 128 by 128 and 148 by
        // 22, and are written before the seam is pointed at their folder.
        QVERIFY(mPictures.isValid());
        writePicture(mPictures.path(), QStringLiteral("IconApp_128"), {128, 128}, IconColour);
        writePicture(mPictures.path(), QStringLiteral("Ombrik_Logo_Lm"), {148, 22}, LightLogo);
        writePicture(mPictures.path(), QStringLiteral("Ombrik_Logo_Dm"), {148, 22}, DarkLogo);
        mSeams = new SeamRecorder;
        mSeams->resourceFolder = mPictures.path();
        useSilentSounds();
    }

    void cleanupTestCase()
    {
        delete mSeams;
    }

    void init()
    {
        // Runs before each data row, so the counts and lists a test compares hold only its own
        // events. The recorded messages are not emptied here: blockingLabelsAndPlaces expects none
        // from earlier tests either.
        mUrls.opened.clear();
        mSeams->sounds.clear();
        mSeams->beeps = 0;
    }

    void cleanup()
    {
        // Ok is the way out, because the window refuses close(), as shownModally checks. Its
        // destruction may come only with a later turn of the event loop, hence the retrying check.
        // The lock is then opened again, since a row of shownModally starts with it closed.
        if (mWindow)
            mWindow->BoutonOk()->click();
        QTRY_VERIFY(!mWindow);
        Fncts::DrapMenu = true;
    }

    void windowSettings()
    {
        WinInfos &w = opened();
        QCOMPARE(w.size(), QSize(430, 480));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                            Qt::WindowMaximizeButtonHint, Qt::WindowFullscreenButtonHint})
            QVERIFY(!(flags & button));
        QCOMPARE(w.windowModality(), Qt::ApplicationModal);
        QVERIFY(w.BoutonOk()->isDefault());
        QCOMPARE(w.CanvDevLogo()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w.CanvIcon()->focusPolicy(), Qt::NoFocus);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QColor>("colour");

        const QColor black(0, 0, 0);
        const QColor blue(0, 0, 255);
        // The alignments are kept as int to match the column's type, as QTest fetches a value only
        // under the exact type it was added with.
        const int right = Qt::AlignRight;
        const int centre = Qt::AlignHCenter;
        const int left = Qt::AlignLeft;
        QTest::newRow("version") << "StaticTextVersion" << QRect(310, 151, 100, 16) << true << 10 << true << false
                                 << right << black;
        QTest::newRow("rights") << "StTextCopRight" << QRect(20, 179, 390, 16) << true << 10 << false << false
                                << centre << black;
        QTest::newRow("name") << "StaticTextNomProg" << QRect(111, 139, 208, 36) << true << 16 << true << false
                              << centre << black;
        QTest::newRow("web") << "Web2" << QRect(20, 375, 190, 12) << true << 10 << false << true << left << blue;
        // A twin has the font, colour and size of its visible label but lies 15 pixels lower, at
        // 390 instead of 375, and must stay hidden.
        QTest::newRow("web twin") << "Web1" << QRect(20, 390, 190, 12) << false << 10 << false << true << left
                                  << blue;
        QTest::newRow("mail") << "Email2" << QRect(250, 375, 160, 12) << true << 10 << false << true << right
                              << blue;
        QTest::newRow("mail twin") << "Email1" << QRect(250, 390, 160, 12) << false << 10 << false << true << right
                                   << blue;
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, shown);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        QFETCH(int, alignment);
        QFETCH(QColor, colour);

        WinInfos &w = opened();
        auto *label = w.findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), place);
        // isVisible() is true only when the parents are shown too, so this holds only after
        // opened() has shown the window.
        QCOMPARE(label->isVisible(), shown);
        QCOMPARE(label->font().pixelSize(), size);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().underline(), underline);
        QVERIFY(!label->font().italic());
        // The alignment may also carry a vertical flag; the mask leaves just the horizontal part
        // that the row names.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void informationTextArea()
    {
        WinInfos &w = opened();
        QTextEdit *area = w.TexteInfo();
        // The places agree with the window's width of 430: the area ends at 20 + 390 = 410 and the
        // button at 336 + 74 = 410, both 20 from the right edge, while the icon has 151 on either
        // side of its 128.
        QCOMPARE(area->geometry(), QRect(20, 205, 390, 162));
        QVERIFY(area->isReadOnly());
        QVERIFY(area->tabChangesFocus());
        QCOMPARE(area->lineWrapMode(), QTextEdit::WidgetWidth);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(area->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(area->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(area->font().pixelSize(), 11);
        QCOMPARE(w.BoutonOk()->geometry(), QRect(336, 440, 74, 20));
        QCOMPARE(w.CanvDevLogo()->geometry(), QRect(20, 439, 148, 22));
        QCOMPARE(w.CanvIcon()->geometry(), QRect(151, 14, 128, 128));
    }

    void textsByCodePoint()
    {
        WinInfos &w = opened();
        QCOMPARE(w.windowTitle(), QStringLiteral("\u00C0 propos de Kolvenda"));
        QCOMPARE(w.BoutonOk()->text(), QStringLiteral("Ok"));
        QCOMPARE(w.StaticTextNomProg()->text(), QStringLiteral("Kolvenda"));
        QCOMPARE(w.StaticTextVersion()->text(), QStringLiteral("v.1.7.0"));
        QCOMPARE(w.StTextCopRight()->text(), QStringLiteral("\u00A9 2026 Kolvenda. Tous droits r\u00E9serv\u00E9s."));
        // The whole text is compared with its source, which would pass in any language; the check
        // of its first words after this one pins it to the French text.
        QCOMPARE(storedText(w.TexteInfo()), Localisation::Infos_Texte());
        QVERIFY(storedText(w.TexteInfo()).startsWith(QStringLiteral("Le but du jeu est de trouver")));
        QCOMPARE(w.Web2()->text(), MakersSite);
        QCOMPARE(w.Email2()->text(), AuthorsMail);

        const QString tip = w.StaticTextVersion()->toolTip();
        QCOMPARE(tip, expectedBuildInformation()
                     + QStringLiteral("\n(\u2325 clic pour copier dans le presse-papiers)"));
        // The build stamp keeps its two no-break spaces.
        const QString stamp = tip.section(QStringLiteral(" on "), 1).section(QLatin1Char('\n'), 0, 0);
        // The stamp is what stands between " on " and the line end. Joined by no-break spaces
        // alone, it cannot be split where a line wraps.
        QCOMPARE(stamp.count(QChar(0x00A0)), 2);
        QVERIFY(!stamp.contains(QLatin1Char(' ')));
    }

    void versionClick_data()
    {
        QTest::addColumn<int>("atPress");
        QTest::addColumn<int>("atRelease");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("copies");

        const int alt = Qt::AltModifier;
        QTest::newRow("plain click") << 0 << 0 << "middle" << false;
        QTest::newRow("Alt at both") << alt << alt << "middle" << true;
        // This row and the next show that the keys held at the release decide: Alt pressed late
        // copies, Alt let go early does not.
        QTest::newRow("Alt at the release only") << 0 << alt << "middle" << true;
        QTest::newRow("Alt let go before the release") << alt << 0 << "middle" << false;
        QTest::newRow("Shift") << 0 << int(Qt::ShiftModifier) << "middle" << false;
        // Alt need not be alone: a further key held with it does not prevent the copy.
        QTest::newRow("Alt and Shift") << 0 << int(Qt::AltModifier | Qt::ShiftModifier) << "middle" << true;
        QTest::newRow("bottom-right edge") << alt << alt << "edge" << true;
        QTest::newRow("just right of it") << alt << alt << "right" << false;
        QTest::newRow("just below it") << alt << alt << "below" << false;
    }

    void versionClick()
    {
        QFETCH(int, atPress);
        QFETCH(int, atRelease);
        QFETCH(QString, where);
        QFETCH(bool, copies);

        WinInfos &w = opened();
        // With the sound effects switched off, a copy must still record its "Bip".
        appSettings().Sfx = false;
        // A known text on the clipboard makes a click that copies nothing tell itself apart from
        // one that copies.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        click(w.StaticTextVersion(), pointOf(where, w.StaticTextVersion()), Qt::KeyboardModifiers(atPress),
              Qt::KeyboardModifiers(atRelease));

        QCOMPARE(QGuiApplication::clipboard()->text(), copies ? expectedBuildInformation() : QStringLiteral("before"));
        QCOMPARE(mSeams->sounds, copies ? QStringList{QStringLiteral("Bip")} : QStringList());
        QVERIFY(mUrls.opened.isEmpty());
        QVERIFY(w.isVisible());
    }

    void links_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QUrl>("opens");

        const QUrl site(MakersSite);
        // Built in encoded form, part by part, so the "@" is %40 and a space is %20, while the
        // colon, "?" and "=" stay as separators.
        const QUrl mail = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(AuthorsMail) + "?Subject="
                                            + QUrl::toPercentEncoding(QStringLiteral("About ")
                                                                      + expectedBuildInformation()));
        // Three controls with six points each give 18 rows. An empty URL stands for a release that
        // must open nothing.
        for (const auto &[name, url] : {std::pair{QStringLiteral("Web2"), site}, std::pair{QStringLiteral("Email2"), mail},
                                        std::pair{QStringLiteral("CanvDevLogo"), BuildToolSite}}) {
            QTest::addRow("%s middle", qPrintable(name)) << name << "middle" << url;
            QTest::addRow("%s bottom-right edge", qPrintable(name)) << name << "edge" << url;
            QTest::addRow("%s top-left corner", qPrintable(name)) << name << "origin" << url;
            QTest::addRow("%s just right of it", qPrintable(name)) << name << "right" << QUrl();
            QTest::addRow("%s just left of it", qPrintable(name)) << name << "left" << QUrl();
            QTest::addRow("%s just below it", qPrintable(name)) << name << "below" << QUrl();
        }
    }

    void links()
    {
        QFETCH(QString, name);
        QFETCH(QString, where);
        QFETCH(QUrl, opens);

        WinInfos &w = opened();
        auto *control = w.findChild<QWidget *>(name);
        QVERIFY(control);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Alt is held throughout, the very keys that copy on the version label; on a link they
        // must neither copy nor keep the address from opening.
        click(control, pointOf(where, control), Qt::AltModifier, Qt::AltModifier);

        QCOMPARE(mUrls.opened, opens.isEmpty() ? QList<QUrl>() : QList<QUrl>{opens});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(mSeams->sounds.isEmpty());
        QVERIFY(w.isVisible());
    }

    void mailIsPercentEncoded()
    {
        WinInfos &w = opened();
        click(w.Email2(), w.Email2()->rect().center());
        QCOMPARE(mUrls.opened.size(), 1);
        const QUrl mail = mUrls.opened.first();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(QUrl::FullyDecoded), AuthorsMail);
        const QByteArray encoded = mail.toEncoded();
        QVERIFY2(encoded.startsWith("mailto:contact%40kolvenda.org?Subject=About%20Kolvenda%20v.1.7.0%20built%20for%20Linux%20"),
                 encoded.constData());
        // The build stamp's no-break spaces, as UTF-8.
        QCOMPARE(encoded.count("%C2%A0"), 2);
        QVERIFY(!encoded.contains(' '));
        // Decoding the subject must give back the exact text, no-break spaces included, so the
        // encoding loses nothing.
        const QString subject = QUrlQuery(mail).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded);
        QCOMPARE(subject, QStringLiteral("About ") + expectedBuildInformation());
    }

    void onlyTheProgramsOwnAddresses()
    {
        WinInfos &w = opened();
        const QList<QUrl> own{QUrl(MakersSite), BuildToolSite};
        // The search is recursive, so parts inside the text area are clicked as well. Hidden
        // controls are passed over, and so is Ok, which would close the window in the middle of
        // the loop.
        for (QWidget *control : w.findChildren<QWidget *>()) {
            if (!control->isVisible() || control == w.BoutonOk())
                continue;
            for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)})
                click(control, control->rect().center(), keys, keys);
        }
        // Without this check the loop below would pass on an empty list and prove nothing.
        QVERIFY(!mUrls.opened.isEmpty());
        for (const QUrl &url : std::as_const(mUrls.opened)) {
            const bool mail = url.scheme() == QLatin1String("mailto")
                && url.path(QUrl::FullyDecoded) == AuthorsMail;
            QVERIFY2(own.contains(url) || mail, qPrintable(url.toString()));
        }
        // The hidden twins hold the same addresses.
        QCOMPARE(w.Web1()->text(), MakersSite);
        QCOMPARE(w.Email1()->text(), AuthorsMail);
    }

    void pointerShapes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("web") << "Web2";
        QTest::newRow("mail") << "Email2";
        QTest::newRow("logo") << "CanvDevLogo";
    }

    void pointerShapes()
    {
        QFETCH(QString, name);
        WinInfos &w = opened();
        auto *control = w.findChild<QWidget *>(name);
        // Before the pointer first enters, the control has no cursor of its own; from then on the
        // shape is changed by entering, leaving and releasing.
        QVERIFY(!control->testAttribute(Qt::WA_SetCursor));
        enter(control);
        QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
        leave(control);
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        enter(control);
        // Pressed at the centre but released outside: no link opens there, yet the hand must go
        // all the same. The next click, released inside, must drop it too.
        click(control, QPoint(-5, -5));
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        enter(control);
        click(control, control->rect().center());
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        leave(control);
        // The cursor is an arrow at this point, so finding an arrow after entering shows that a
        // disabled control does not take the hand.
        control->setEnabled(false);
        enter(control);
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
    }

    void versionLabelKeepsItsPointer()
    {
        WinInfos &w = opened();
        enter(w.StaticTextVersion());
        click(w.StaticTextVersion(), QPoint(1, 1));
        // Neither entering nor clicking may set a cursor here, unlike on the links.
        QVERIFY(!w.StaticTextVersion()->testAttribute(Qt::WA_SetCursor));
    }

    void logoFollowsTheAppearance()
    {
        const QPalette before = QApplication::palette();
        WinInfos &w = opened();
        // Half of 148 by 22, the centre of the logo, well away from its borders.
        const QPoint middle(74, 11);
        // Window 240 with text 20 is a light appearance; 40 with 230 below is a dark one. The
        // window stays open throughout, so the logo has to change in place.
        usePalette(paletteOf(QColor(240, 240, 240), QColor(20, 20, 20)));
        QCOMPARE(w.CanvDevLogo()->grab().toImage().pixelColor(middle), LightLogo);
        usePalette(paletteOf(QColor(40, 40, 40), QColor(230, 230, 230)));
        QCOMPARE(w.CanvDevLogo()->grab().toImage().pixelColor(middle), DarkLogo);
        // The colours of the window's own controls stay.
        QCOMPARE(w.StaticTextVersion()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QCOMPARE(w.TexteInfo()->palette().color(QPalette::Base), QColor(255, 255, 255));
        // Putting the first palette back cleans up for later tests and is also a step of this one:
        // the logo must return from dark to light, which expects the test to start in a light
        // appearance.
        usePalette(before);
        QCOMPARE(w.CanvDevLogo()->grab().toImage().pixelColor(middle), LightLogo);
        QCOMPARE(w.CanvIcon()->grab().toImage().pixelColor(64, 64), IconColour);
    }

    // Shown modally as the menu command and a first launch show it: the idle
    // lock stays closed while it is up, only its Ok button (or Return) closes
    // it, and the lock found at the opening comes back.
    void shownModally_data()
    {
        QTest::addColumn<bool>("lockBefore");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("idle, Ok") << true << false;
        QTest::newRow("idle, Return") << true << true;
        QTest::newRow("busy, Ok") << false << false;
    }

    void shownModally()
    {
        QFETCH(bool, lockBefore);
        QFETCH(bool, byReturn);
        Fncts::DrapMenu = lockBefore;
        // The starting values are those that fail the checks below, so an answerer that never ran
        // could not pass for a success.
        bool lockInside = true;
        int beepsOfRefusals = 0;
        bool stayedOpen = false;
        QString texts;
        ModalAnswerer answerer;
        // Set up before exec(), which does not return until the window closes. The answers are
        // stored in locals of this function, which stay alive because waitDone() is called before
        // it ends.
        answerer.act([&](QWidget *window) {
            auto *about = qobject_cast<WinInfos *>(window);
            QVERIFY(about);
            lockInside = Fncts::DrapMenu;
            texts = about->StaticTextVersion()->text() + QLatin1Char('|') + about->StTextCopRight()->text();
            const int before = mSeams->beeps;
            QVERIFY(!about->close());
            QTest::keyClick(about, Qt::Key_Escape);
            // A close event starts out accepted, so finding it not accepted shows that the window
            // turned it down.
            QCloseEvent quit;
            QApplication::sendEvent(about, &quit);
            QVERIFY(!quit.isAccepted());
            beepsOfRefusals = mSeams->beeps - before;
            stayedOpen = about->isVisible() && !Fncts::DrapMenu;
            // Return goes to whichever control has the focus, as a real key press would, rather
            // than to the button by name.
            if (byReturn)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                about->BoutonOk()->click();
        });
        // The guard is taken before exec(), as the window destroys itself after closing and a
        // plain pointer would then dangle.
        QPointer<WinInfos> shown(&winInfos());
        shown->exec();
        QVERIFY(answerer.waitDone());

        QVERIFY(!lockInside);
        QVERIFY(stayedOpen);
        // The close and the quit beep once each; Escape is no close here.
        QCOMPARE(beepsOfRefusals, 2);
        QCOMPARE(texts, QStringLiteral("v.1.7.0|\u00A9 2026 Kolvenda. Tous droits r\u00E9serv\u00E9s."));
        // Checked for both starting values: the window must put back the lock it found, not simply
        // open it.
        QCOMPARE(Fncts::DrapMenu, lockBefore);
        QTRY_VERIFY(!shown);
        QCOMPARE(answerer.seen.first().title, QStringLiteral("\u00C0 propos de Kolvenda"));
    }

    // Each showing is a new window with its own blocking labels, the last of
    // its controls; the opening moves none of them.
    void blockingLabelsAndPlaces()
    {
        // Two rounds show that a second showing starts afresh, with the places unchanged by the
        // first.
        for (int showing = 0; showing < 2; ++showing) {
            WinInfos &w = opened();
            LockedLabel *label0 = w.LabBlockUI(0);
            LockedLabel *label1 = w.LabBlockUI(1);
            // Only the indexes 0 and 1 have a label; the next one must give null.
            QVERIFY(label0 && label1 && !w.LabBlockUI(2));
            QCOMPARE(label1->objectName(), QStringLiteral("LabBlockUI1"));
            QVERIFY(label0->isHidden() && label1->isHidden());
            const QList<QWidget *> controls = Controls::ofWindow(&w);
            QCOMPARE(controls.indexOf(label0), controls.indexOf(w.CanvIcon()) + 1);
            QCOMPARE(w.StaticTextVersion()->geometry(), QRect(310, 151, 100, 16));
            QCOMPARE(w.TexteInfo()->geometry(), QRect(20, 205, 390, 162));
            QCOMPARE(w.BoutonOk()->geometry(), QRect(336, 440, 74, 20));
            QVERIFY(mSeams->messages.isEmpty());
            QPointer<WinInfos> gone(&w);
            w.BoutonOk()->click();
            // The next round has to wait for this: while the old window exists, winInfos() hands
            // out the same one.
            QTRY_VERIFY(!gone);
        }
    }

    void accessorGivesTheOpenWindow()
    {
        WinInfos &first = opened();
        QCOMPARE(&winInfos(), &first);
        QPointer<WinInfos> gone(&first);
        first.BoutonOk()->click();
        QTRY_VERIFY(!gone);
        // The accessor makes a new window once the old one is gone. Keeping it in mWindow leaves
        // its closing to cleanup(), though it was never shown.
        mWindow = &winInfos();
        QVERIFY(mWindow);
    }
};

// The class is declared in a source file, so its moc output has to be included after it.
KOLVENDA_TEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
