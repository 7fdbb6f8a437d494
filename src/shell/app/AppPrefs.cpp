// The preferences file and saved games, seen from the application: the
// storage layer does the format; here are the window, the volume and what
// the player or the developer is told.
#include "shell/App.h"
#include "shell/WinMain.h"
#include "shell/platform/WindowSystem.h"
#include "storage/PrefsReader.h"
#include "storage/PrefsWriter.h"
#include "support/BackgroundWork.h"
#include "support/Conversions.h"
#include "support/Globals.h"
#include "support/Localisation.h"
#include "support/MessageDialog.h"
#include "support/MsgBox.h"
#include "support/Ticks.h"
#include "support/WindowBlocking.h"

namespace {

// A failure to read the preferences file is the program's own: three beeps
// and a developer message. One of a game file is the player's: one beep and
// a dialog.
void reportFileError(bool DrapPrefs, const QString &developerDetail, const QString &message)
{
    if (DrapPrefs) {
        Fncts::BeepNbT(3);
        Fncts::MsgBox(Fncts::DevErrorText(developerDetail));
    } else {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(message, QString(), Localisation::Btn_Ok(), QString(), QString(), 1, nullptr, true);
    }
}

// The reader's own inconsistencies.
void reportReaderError(const QString &detail)
{
    Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, PrefsLire\n") + detail);
}

} // namespace

bool App::PrefsEcrire(const QFileInfo &file, bool DrapPrefs)
{
    WinMain &w = winMain();
    CreerCoordPionsPioch();
    // The window's own area, without the frame: the place ReplaceWM gives back.
    QRect window = w.geometry();
    // On Wayland the compositor placed the window and told no one where:
    // the place it had stays for the next start, which may be on X11.
    if (!WindowSystem::tellsPlaces())
        window.moveTopLeft(mPlaceRead);
    const QByteArray text = Prefs::fileText(*this, w, DefVolSon(-1, false), window, w.CoordPionsPioch);
    w.CoordPionsPioch.clear();
    const QString path = file.absoluteFilePath();
    // A game the player saves may go to a slow or network disk: the windows
    // go on answering the desktop meanwhile, busy as during any sequence.
    // The preferences file is written at the quit, once the windows are off
    // the screen.
    const bool written = DrapPrefs ? Prefs::writeFile(path, text)
                                   : Fncts::runInBackground([&path, &text] { return Prefs::writeFile(path, text); });
    if (written)
        return true;
    // Only the quit writes the preferences file, and it tells the player
    // itself what the failure means for the game; errno still says why.
    if (!DrapPrefs)
        reportFileError(false, QString(), Localisation::Txt_ErreurEcritFich());
    return false;
}

bool App::PrefsLire(const QFileInfo &file, bool DrapPrefs)
{
    WinMain &w = winMain();
    const Prefs::FileLines read = Prefs::readLines(file.absoluteFilePath());
    if (read.failed) {
        reportFileError(DrapPrefs, QStringLiteral("PrefsCharger, problem while reading file!"),
                        Localisation::Txt_ErreurLectFich());
    }
    if (DrapPrefs)
        Fncts::CtrlFenetrOuv({&w});

    // Told at the line that finds the list still filled, before it is
    // replaced.
    const auto filledReserveList = [](qsizetype last) {
        Fncts::BeepNbT(1);
        reportReaderError(QStringLiteral("CoordPionsPioch.LastRowIndex should be -1 and not ")
                          + QString::number(last));
    };
    const Prefs::Reading reading = Prefs::interpret(read.lines, read.exists, DrapPrefs, *this, w, filledReserveList);
    // The places belong to the game that was read: without it, the new game
    // that follows would find them and take them for a fault of its own.
    if (!reading.restored)
        w.CoordPionsPioch.clear();
    if (!DrapPrefs)
        return reading.restored;

    Fncts::AffHelpTag = reading.helpTags;
    DefVolSon(reading.volume, true);
    mPlaceRead = QPoint(reading.left, reading.top);
    ReplaceWM(reading.left, reading.top);
    Fncts::ColConvLire(CoulFondFctrl, reading.colour);
    if (CoulFondFctrl.alpha() != 255) {
        reportReaderError(QStringLiteral("Can't select a color with transparency."));
        CoulFondFctrl.setAlpha(255);
    }
    return reading.restored;
}
