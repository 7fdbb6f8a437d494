/*
 * Checks the interface texts against a reviewed list, against spelled-out samples and under
 * translation. allEntries turns the KOLVENDA_LOCALISATION list into rows of key, stored literal
 * and getter, and reviewedTexts reads the expected wording from a file, so the first tests can set
 * one against the other. Later tests install a translator, look at the texts and at Qt's own
 * dialogs, then remove it, because the tests share one application and a translator left behind
 * would change what the next one reads. The last pair cuts texts at their separator through
 * Fncts::FracTexte and checks the error message as well as the piece.
 */
#include "SeamRecorder.h"
#include "TestMain.h"
#include "support/Localisation.h"
#include "support/TextPieces.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <functional>

namespace {

// One row of the text table. stored is the literal as written in the list, marker included, while
// get fetches the text when called and so follows whichever translator is installed at that
// moment.
struct Entry {
    const char *key;
    const char *stored;
    std::function<QString()> get;
};

const QList<Entry> &allEntries()
{
// One list line gives the name, the literal and the getter together: Btn_Ok becomes
// Entry{"Btn_Ok", text, &Localisation::Btn_Ok}. The name and the function therefore cannot drift
// apart.
#define KOLVENDA_ENTRY(key, text) Entry{#key, text, &Localisation::key},
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<Entry> entries{KOLVENDA_LOCALISATION(KOLVENDA_ENTRY)};
#undef KOLVENDA_ENTRY
    return entries;
}

// A translator that answers one key and notes every question it is asked.
class OneKeyTranslator : public QTranslator
{
public:
    OneKeyTranslator(QString key, QString text) : mKey(std::move(key)), mText(std::move(text)) {}
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Qt itself asks for its layout direction when a translator comes or goes.
        if (QLatin1String(context) == QLatin1String("Localisation"))
            asked << QString::fromUtf8(context) + QLatin1Char('.') + QString::fromUtf8(sourceText);
        // A null string means "no answer" to Qt, which then asks the translators installed earlier
        // and at last falls back on the source text. An empty but non-null string would count as a
        // translation.
        return mKey == QLatin1String(sourceText) ? mText : QString();
    }
    // The base class calls itself empty as long as no file is loaded, and installTranslator
    // returns false for an empty translator.
    bool isEmpty() const override { return false; }
    // Mutable because translate is const in QTranslator, yet has to add to the list.
    mutable QStringList asked;

private:
    QString mKey;
    QString mText;
};

// The reviewed texts of tests/data/interface_texts.txt, by key, in file order.
QList<std::pair<QString, QString>> reviewedTexts()
{
    QFile file(QStringLiteral(KOLVENDA_TEST_TEXTS));
    // Without the file there is nothing to compare with, so the run is aborted instead of passing
    // with no rows.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", KOLVENDA_TEST_TEXTS);
    QList<std::pair<QString, QString>> texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Blank lines and lines that begin with # carry no text.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The key ends at the first tab; later tabs belong to the text. With no tab the index is
        // -1, so the loop starts at 0 and left(-1) gives the whole line as the key.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        QString text;
        for (qsizetype i = tab + 1; i < line.size(); ++i) {
            // A backslash that ends the line has nothing to escape and is kept as an ordinary
            // character.
            if (line.at(i) != QLatin1Char('\\') || i + 1 == line.size()) {
                text += line.at(i);
                continue;
            }
            // Stepping over the escaped character here keeps it from being read again as the start
            // of an escape: two backslashes followed by n give one backslash and the letter n, not
            // a line feed.
            const QChar escaped = line.at(++i);
            // After a backslash, r gives a carriage return and n a line feed; another character
            // stands for itself.
            text += escaped == QLatin1Char('r') ? QChar(u'\r') : escaped == QLatin1Char('n') ? QChar(u'\n') : escaped;
        }
        texts.append({line.left(tab), text});
    }
    return texts;
}

// Spells a text as hexadecimal code points, "Ok" as "4F 6B", so that a failed comparison shows
// differences the eye misses, such as CR against LF. Going through UCS-4 makes a surrogate pair
// one number.
QString codePoints(const QString &text)
{
    QStringList hex;
    for (const char32_t c : text.toUcs4())
        hex << QString::number(c, 16).toUpper();
    return hex.join(QLatin1Char(' '));
}

} // namespace

// QTest runs the private slots in the order they are declared, and calls a slot once for each row
// that its _data partner adds.
class TestLocalisation : public QObject
{
    Q_OBJECT
private slots:
    void everyKeyGivesItsDefaultWithoutTheMarker()
    {
        // The count is pinned, so adding or removing a key means changing this number too.
        QCOMPARE(allEntries().size(), 98);
        for (const Entry &e : allEntries()) {
            const QString stored = QString::fromUtf8(e.stored);
            // The stored literal must begin with the marker U+2021. The getter is expected to drop
            // that one character and nothing else, hence mid(1) below.
            QVERIFY2(stored.startsWith(QChar(0x2021)), e.key);
            const QString shown = e.get();
            QCOMPARE(shown, stored.mid(1));
            // The emptiness test comes first because at(0) may not be called on an empty string. A
            // second marker behind the first would also be caught here.
            QVERIFY2(!shown.isEmpty() && shown.at(0) != QChar(0x2021), e.key);
            // A typographer's no-break space before ":" "?" "!" would change the texts.
            QVERIFY2(!shown.contains(QChar(0x00A0)) && !shown.contains(QChar(0x202F)), e.key);
            // Three full stops are refused; the texts write the ellipsis as the single character
            // U+2026.
            QVERIFY2(!shown.contains(QStringLiteral("...")), e.key);
        }
    }

    void everyKeyHasAReviewedText()
    {
        QStringList table;
        for (const Entry &e : allEntries())
            table << QString::fromUtf8(e.key);
        QStringList reviewed;
        for (const auto &[key, text] : reviewedTexts())
            reviewed << key;
        // Sorting both sides makes the order of the file irrelevant, while a key that is missing,
        // extra or doubled on one side still makes the lists differ.
        table.sort();
        reviewed.sort();
        QCOMPARE(table, reviewed);
    }

    void textIsTheReviewedOne_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // A key found on one side only gets no row here; everyKeyHasAReviewedText is the test that
        // reports it.
        for (const auto &[key, text] : reviewedTexts()) {
            for (const Entry &e : allEntries()) {
                if (key == QLatin1String(e.key))
                    QTest::newRow(qPrintable(key)) << e.get() << text;
            }
        }
    }

    void textIsTheReviewedOne()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(codePoints(actual), codePoints(expected));
    }

    void onlyTheFilledTextsHoldTheSeparator()
    {
        // Collected in the order of the table, so a new text with the separator must be added to
        // the expected list at its own place, not just at the end.
        QStringList withSeparator;
        for (const Entry &e : allEntries()) {
            if (e.get().contains(QStringLiteral("\u00BF%")))
                withSeparator << QString::fromUtf8(e.key);
        }
        QCOMPARE(withSeparator, (QStringList{QStringLiteral("Txt_CombinNonValide"),
                                             QStringLiteral("Txt_CopierCombinaison"),
                                             QStringLiteral("Txt_ErreurEcritQuit"),
                                             QStringLiteral("Txt_AideNonDispo"),
                                             QStringLiteral("Txt_LaunchFolderUnusable"),
                                             QStringLiteral("Txt_LaunchNotReachable"),
                                             QStringLiteral("Txt_LaunchNameTooLong"),
                                             QStringLiteral("Txt_LaunchNoDisplay")}));
    }

    void exactTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Btn_Ok") << Localisation::Btn_Ok() << QStringLiteral("Ok");
        QTest::newRow("ellipsis is one character")
            << Localisation::Menu_FichierNouvellePartie() << QStringLiteral("Nouvelle partie\u2026");
        QTest::newRow("Menu_AppleVMaJ") << Localisation::Menu_AppleVMaJ()
                                        << QStringLiteral("V\u00E9rifier les mises \u00E0 jour\u2026");
        QTest::newRow("carriage return") << Localisation::Txt_CombinNonValide()
            << QStringLiteral("La combinaison de votre essai n'est pas valide.\r"
                              "Elle doit \u00EAtre du niveau \u00BF%.");
        QTest::newRow("quotes and colon") << Localisation::Txt_CopierCombinaison()
            << QStringLiteral("Copiez le texte ci-dessous et s\u00E9lectionnez le menu "
                              "\u201C\u00BF%\u201D dans \u00BF% :");
        QTest::newRow("line of one space") << Localisation::Txt_AideNonDispo()
            << QStringLiteral("L'aide n'est pas disponible pour \u00BF%.\nVeuillez lire \u201C\u00BF%\u201D.\n \n"
                              "Cette version a \u00E9t\u00E9 compil\u00E9e pour \u00BF% avec \u00BF% le \u00BF%.");
        QTest::newRow("shift symbol") << Localisation::Txt_DeplCapot()
            << QStringLiteral("Vous avez failli d\u00E9voiler la combinaison en d\u00E9pla\u00E7ant le capot, "
                              "si vous tenez \u00E0 le faire, maintenez press\u00E9e la touche \u21E7 "
                              "(uniquement la premi\u00E8re fois de chaque partie).");
        QTest::newRow("option symbol") << Localisation::PushButtSelColFdFctrl_HT()
            << QStringLiteral("\u2325 clic sur le bouton pour r\u00E9initialiser la couleur par d\u00E9faut");
        QTest::newRow("leading line feed") << Localisation::Infos_StTextVersion()
            << QStringLiteral("\n(\u2325 clic pour copier dans le presse-papiers)");
        QTest::newRow("question mark") << Localisation::Txt_AbPartieEnCours()
            << QStringLiteral("Une partie est en cours, souhaitez-vous l'abandonner et d\u00E9voiler la combinaison ?");
        QTest::newRow("exclamation mark") << Localisation::Txt_OpEnCours()
            << QStringLiteral("Une op\u00E9ration est en cours, vous devez d'abord l'arr\u00EAter !");
        // Two texts joined in one row, which is why the expected string runs "dition" straight
        // into the next capital.
        QTest::newRow("capital accents") << Localisation::Menu_Edit() + Localisation::Menu_AppleApropos()
            << QStringLiteral("\u00C9dition\u00C0 propos de Kolvenda");
        QTest::newRow("label colon") << Localisation::StTexteColFdFctrl()
            << QStringLiteral("Couleur de fond de la fen\u00EAtre contr\u00F4le :");
        QTest::newRow("rights") << Localisation::Infos_StTextCopRight()
                                << QStringLiteral("Tous droits r\u00E9serv\u00E9s.");
    }
    void exactTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(codePoints(actual), codePoints(expected));
    }

    void helpTextLayout()
    {
        const QString help = Localisation::Infos_Texte();
        QVERIFY(!help.contains(QLatin1Char('\r')));
        const QStringList lines = help.split(QLatin1Char('\n'));
        // QString() equals an empty line, so exactly one line may hold nothing at all. The other
        // blank-looking lines hold a single space and are counted separately below.
        QCOMPARE(lines.count(QString()), 1);
        QCOMPARE(lines.count(QStringLiteral(" ")), 5);
        QVERIFY(lines.contains(QStringLiteral("R\u00E8gles du jeu :")));
        for (const QChar key : {QChar(0x21E7), QChar(0x2325), QChar(0x2303)})
            QVERIFY(help.contains(key));
        // The items it names are named by their captions, between quotes.
        for (const QString &caption : {Localisation::Menu_EditCopiEss(), Localisation::Menu_FichierNouvPartEssai(),
                                       Localisation::Menu_FichierCombPressPap()})
            QVERIFY2(help.contains(QStringLiteral("\u201C") + caption + QStringLiteral("\u201D")), qPrintable(caption));
        QVERIFY(help.contains(QStringLiteral("\u201Corg.kolvenda.Kolvenda Datas\u201D")));
    }

    void translatorReplacesTextsAskedAnew()
    {
        QCOMPARE(Localisation::Btn_Ok(), QStringLiteral("Ok"));
        {
            // The translator lives in its own block because its destructor takes it out of the
            // application. The end of the block is thus the removal that the last comparison
            // relies on.
            OneKeyTranslator translator(QStringLiteral("Btn_Ok"), QStringLiteral("\u2021OK"));
            QVERIFY(QCoreApplication::installTranslator(&translator));
            // A translation comes back as it is, marker and all.
            QCOMPARE(Localisation::Btn_Ok(), QStringLiteral("\u2021OK"));
            // A key this translator does not answer falls back on the default, with the marker
            // removed.
            QCOMPARE(Localisation::Btn_Annuler(), QStringLiteral("Annuler"));
            // Two calls, two questions: each text is looked up once per call, under its key and
            // not under its French wording, and the earlier answer is not reused.
            QCOMPARE(translator.asked, (QStringList{QStringLiteral("Localisation.Btn_Ok"),
                                                    QStringLiteral("Localisation.Btn_Annuler")}));
        }
        QCOMPARE(Localisation::Btn_Ok(), QStringLiteral("Ok"));
    }

    void translationFileIsInstalledFromTheResourceFolder()
    {
        SeamRecorder seams;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        seams.resourceFolder = folder.path();
        // No translations folder exists yet, so nothing can be installed and the result is null.
        QVERIFY(!Localisation::InstallTranslation(QLocale(QLocale::German)));

        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("translations")));
        QVERIFY(QFile::copy(QStringLiteral(KOLVENDA_TEST_QM), folder.filePath(QStringLiteral("translations/kolvenda_de.qm"))));
        // A file for another language does not count as a match: with just the German file
        // present, Italian gets null.
        QVERIFY(!Localisation::InstallTranslation(QLocale(QLocale::Italian)));
        // The file is named for the language alone, so the Austrian locale has to fall back from
        // de_AT to de.
        QTranslator *translator = Localisation::InstallTranslation(QLocale(QLocale::German, QLocale::Austria));
        QVERIFY(translator);
        QCOMPARE(Localisation::Menu_Fichier(), QStringLiteral("Datei"));
        QCOMPARE(Localisation::Txt_CombinNonValide(),
                 QStringLiteral("Ihr Versuch ist keine g\u00FCltige Kombination.\rSie muss der Stufe \u00BF% entsprechen."));
        // This text still reads in French while the German translation is installed.
        QCOMPARE(Localisation::Menu_Edit(), QStringLiteral("\u00C9dition"));
        // The test deletes the translator itself. As in the block above, destroying it uninstalls
        // it, and the French text returns.
        delete translator;
        QCOMPARE(Localisation::Menu_Fichier(), QStringLiteral("Fichier"));
    }

    // Qt's own dialogs speak the interface's language: French, the texts'
    // own, when the program has no translation for the locale (none is in
    // the resource folder here), else the translation's language.
    // Qt's dialogs say what Qt's own translation in the interface's
    // language says, whichever Qt release it comes with.
    void qtDialogsSpeakTheInterfaceLanguage()
    {
        // Reads the expected caption from the translation shipped with the installed Qt. A missing
        // file or an untranslated source gives a bracketed note instead, which matches no caption,
        // so the comparison fails with its reason visible.
        const auto qtSays = [](const QString &language, const char *context, const char *source) {
            QTranslator qt;
            if (!qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                return QStringLiteral("(no translation of Qt in %1)").arg(language);
            const QString text = qt.translate(context, source);
            return text.isEmpty() || text == QLatin1String(source) ? QStringLiteral("(%1 untranslated)").arg(source)
                                                                   : text;
        };
        // Builds a new box on each call because a box takes its captions when its buttons are
        // made; one kept from before could show the earlier language. It is never shown.
        const auto yesOf = [] {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                            QMessageBox::Yes | QMessageBox::No);
            return box.button(QMessageBox::Yes)->text();
        };
        QCOMPARE(yesOf(), qtSays("fr", "QPlatformTheme", "&Yes"));
        {
            QFileDialog dialog;
            // The labels and buttons searched for below exist as child widgets in Qt's own dialog,
            // not in the platform's.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            // Must precede the button checks: in open mode the accept button would not be Save.
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(),
                     qtSays("fr", "QFileDialog", "Look in:"));
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(),
                     qtSays("fr", "QFileDialog", "File &name:"));
            const QDialogButtonBox *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            // The two buttons draw on different contexts of Qt's translation: Save on QFileDialog,
            // Cancel on QPlatformTheme.
            QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), qtSays("fr", "QFileDialog", "&Save"));
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), qtSays("fr", "QPlatformTheme", "Cancel"));
        }
        {
            QColorDialog dialog;
            dialog.setOption(QColorDialog::DontUseNativeDialog);
            // The label is found by its text among all those of the dialog, and the whole
            // collection is printed if it is not there.
            QStringList labels;
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                labels << label->text();
            QVERIFY2(labels.contains(qtSays("fr", "QColorDialog", "&Basic colors")), qPrintable(labels.join(u'|')));
        }

        SeamRecorder seams;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        seams.resourceFolder = folder.path();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("translations")));
        QVERIFY(QFile::copy(QStringLiteral(KOLVENDA_TEST_QM), folder.filePath(QStringLiteral("translations/kolvenda_de.qm"))));
        // Besides the program's texts, this call must also turn Qt's dialogs to German, and
        // deleting its result must bring their French back.
        QTranslator *translator = Localisation::InstallTranslation(QLocale(QLocale::German, QLocale::Austria));
        QVERIFY(translator);
        QCOMPARE(yesOf(), qtSays("de", "QPlatformTheme", "&Yes"));
        delete translator;
        QCOMPARE(yesOf(), qtSays("fr", "QPlatformTheme", "&Yes"));
    }

    void fracTexte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("complains");
        // Pieces are numbered from 1, and a text with k separators has k + 1 of them. The
        // complains column says whether an error message is expected.
        const QString sep = QStringLiteral("\u00BF%");
        QTest::newRow("no separator") << QStringLiteral("Plateau :") << 1 << QStringLiteral("Plateau :") << false;
        QTest::newRow("no separator, piece 2") << QStringLiteral("Plateau :") << 2 << QString() << true;
        QTest::newRow("piece 0") << Localisation::Txt_CombinNonValide() << 0 << QString() << true;
        QTest::newRow("piece -1") << Localisation::Txt_CombinNonValide() << -1 << QString() << true;
        QTest::newRow("first piece keeps the CR") << Localisation::Txt_CombinNonValide() << 1
            << QStringLiteral("La combinaison de votre essai n'est pas valide.\rElle doit \u00EAtre du niveau ") << false;
        QTest::newRow("last piece of two") << Localisation::Txt_CombinNonValide() << 2 << QStringLiteral(".") << false;
        // The text has two separators and so three pieces: up to the opening quote, then the
        // closing quote with " dans ", then " :". Piece 4, in the next row, is beyond the end.
        QTest::newRow("middle piece") << Localisation::Txt_CopierCombinaison() << 2 << QStringLiteral("\u201D dans ") << false;
        QTest::newRow("beyond the last") << Localisation::Txt_CopierCombinaison() << 4 << QString() << true;
        QTest::newRow("help piece 3") << Localisation::Txt_AideNonDispo() << 3
            << QStringLiteral("\u201D.\n \nCette version a \u00E9t\u00E9 compil\u00E9e pour ") << false;
        QTest::newRow("help piece 4") << Localisation::Txt_AideNonDispo() << 4 << QStringLiteral(" avec ") << false;
        QTest::newRow("help piece 6") << Localisation::Txt_AideNonDispo() << 6 << QStringLiteral(".") << false;
        // Cutting here gives "", "a" and "". Piece 3 exists and is empty, so no message is due,
        // unlike a piece that does not exist.
        QTest::newRow("empty pieces at the ends") << sep + QStringLiteral("a") + sep << 3 << QString() << false;
        QTest::newRow("adjacent separators") << QStringLiteral("a") + sep + sep + QStringLiteral("b") << 3
                                            << QStringLiteral("b") << false;
    }
    void fracTexte()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, piece);
        QFETCH(bool, complains);
        SeamRecorder seams;
        const QString got = Fncts::FracTexte(text, qint16(n));
        // QString treats null and empty as equal, so this line alone cannot tell an empty piece
        // from a missing one; the message check below does.
        QCOMPARE(got, piece);
        QCOMPARE(seams.beeps, 0);
        if (!complains) {
            QVERIFY(seams.messages.isEmpty());
            return;
        }
        // Exactly one message, giving the number asked for and the whole text.
        QCOMPARE(seams.messages, QStringList{QStringLiteral("Error ! Please contact the authors.\nFracTexte. Partie = ")
                                             + QString::number(n) + QStringLiteral("\n \n") + text});
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included after it, as the next line does.
KOLVENDA_TEST_MAIN(TestLocalisation)
#include "tst_localisation.moc"
