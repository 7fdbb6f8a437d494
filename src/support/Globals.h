#pragma once
// The values the whole program shares and that belong to no window.
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QStringConverter>
#include <functional>
#include <optional>

namespace Fncts {

// Reverse-domain identifier of the program, its document type and its data
// folder; the build gives the desktop files the same.
inline constexpr const char *Identifier = KOLVENDA_IDENTIFIER;
// The rights notice the About window shows.
inline constexpr const char *Copyright = "© 2026 Kolvenda.";

// A flag that tells a listener each time its value changes. A copy takes
// the value alone, so the flag is used as a Boolean is.
class WatchedFlag
{
public:
    WatchedFlag() = default;
    WatchedFlag(const WatchedFlag &other) : mValue(other.mValue) {}
    WatchedFlag &operator=(const WatchedFlag &other) { return *this = bool(other); }

    WatchedFlag &operator=(bool value)
    {
        const bool changed = value != mValue;
        mValue = value;
        if (changed && onChange)
            onChange(value);
        return *this;
    }
    operator bool() const { return mValue; }

    // Called with the new value after each change.
    std::function<void(bool)> onChange;

private:
    bool mValue = false;
};

// The idle lock: True when nothing runs and the user may start something.
// A plain flag, not a counter: the end of a sequence sets it True, while
// modal windows and utility dialogs put back the value they found. The menu
// bar follows each change: a shortcut acts without opening a menu first.
inline WatchedFlag DrapMenu;
// Encoding of the program's text files and downloaded texts.
inline std::optional<QStringConverter::Encoding> DefAppEncod;
// The running update check reports every outcome (True) or only a newer version.
inline bool AlertVerAjour = false;
// The last answer of the update connection, waiting to be interpreted.
inline QString TexteVerMaJ;
// A utility dialog or the colour picker is on screen.
inline bool DrapDiagBox = false;
// Emergency stop of the recursive delete.
inline bool ArretUrg = false;
// The program's data folder; empty when none.
inline QFileInfo DossierPref;
// Start-up has finished and the program is not quitting.
inline bool AinitProg = false;
// Controls show their tooltips.
inline bool AffHelpTag = false;
// Locale of text searches and prefix tests; none, so they ignore case.
inline std::optional<QLocale> AlocaleProg;

} // namespace Fncts
