// The update check's reader fed any bytes as the body of an answer (and, as
// text, as a waiting text of any kind). Reading must end without a fault, and
// what it makes of an answer must hold together.
#include "Require.h"
#include "about/VersionFile.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QUrl address(QStringLiteral("https://kolvenda.org/Ombrik/NtVers/Kolvenda_V.txt"));
    const QString running = QStringLiteral("1.7.0");

    // An answer always keeps its address, so it is never taken for a failure.
    const VersionAnswer answer = readVersionAnswer(versionAnswerText(address, body), running);
    require(answer.outcome != VersionAnswer::Outcome::Failure);
    require(answer.address == address.toString());
    require(!answer.notes.endsWith(QLatin1Char('\n')));
    switch (answer.outcome) {
    case VersionAnswer::Outcome::Malformed:
        require(answer.explanation.isEmpty());
        break;
    case VersionAnswer::Outcome::SameVersion:
        require(answer.versionLine.compare(QStringLiteral("v.1.7.0"), Qt::CaseInsensitive) == 0);
        require(answer.explanation == answer.versionLine);
        break;
    case VersionAnswer::Outcome::AnotherVersion:
        require(answer.downloadPage.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
        require(answer.explanation == answer.versionLine + QLatin1Char('\n') + answer.notes);
        break;
    case VersionAnswer::Outcome::Failure:
        break;
    }
    require(versionHistoryPage(answer.address).endsWith(QLatin1String("/Kolvenda_AffV.html")));

    // Any text at all as the waiting text: an error text has no line end.
    const QString text = QString::fromUtf8(body);
    const VersionAnswer any = readVersionAnswer(text, running);
    if (any.outcome == VersionAnswer::Outcome::Failure)
        require(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')));
    return 0;
}
