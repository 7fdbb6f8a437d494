#include "VersionFile.h"
#include "support/Conversions.h"

#include <QStringDecoder>

namespace {

QString withLineFeeds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Release notes as the dialog shows them: no line end at their end, each
// " -- " a new line that begins with a bullet, and the first item too.
QString shownNotes(QString notes)
{
    while (notes.endsWith(QLatin1Char('\n')))
        notes.chop(1);
    notes.replace(QLatin1String(" -- "), QStringLiteral("\n\u2022 "));
    const qsizetype first = notes.indexOf(QLatin1String("-- "));
    if (first >= 0)
        notes.replace(first, 3, QStringLiteral("\u2022 "));
    return notes;
}

// The most of an explanation the dialog shows: a screenful, so that the
// dialog fits the display and comes up at once whatever the server sent.
constexpr int shownLines = 30;
constexpr qsizetype shownCharacters = 3000;

// The explanation cut to its first lines and characters, with "…" where it
// was cut: on a line of its own after a whole line, else at the cut.
QString screenful(QString text)
{
    qsizetype lineCut = text.size();
    qsizetype lineEnd = -1;
    for (int line = 0; line < shownLines; ++line) {
        lineEnd = text.indexOf(QLatin1Char('\n'), lineEnd + 1);
        if (lineEnd < 0)
            break;
    }
    if (lineEnd >= 0)
        lineCut = lineEnd;
    qsizetype cut = qMin(lineCut, shownCharacters);
    if (cut == text.size())
        return text;
    const bool wholeLines = cut == lineCut;
    // Never half a character.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    text.truncate(cut);
    text += wholeLines ? QStringLiteral("\n\u2026") : QStringLiteral("\u2026");
    return text;
}

bool beginsWith(const QString &line, QLatin1String prefix)
{
    return line.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

QString versionAnswerText(const QUrl &address, const QByteArray &body)
{
    const QByteArray bytes = address.toString().toUtf8() + '\n' + body;
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    // The decoder would put replacement characters in place of broken
    // bytes, and "v.1.7.0" with one of them would name another version.
    if (decoder.hasError())
        return Fncts::NettoiBadEncod(bytes, QStringConverter::Utf8);
    return text;
}

QString versionErrorText(int number, const QString &message)
{
    QString text = QString::number(number) + QLatin1Char(' ') + message;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

VersionAnswer readVersionAnswer(const QString &waiting, const QString &runningVersion)
{
    VersionAnswer answer;
    const QString text = withLineFeeds(waiting);
    const qsizetype addressEnd = text.indexOf(QLatin1Char('\n'));
    if (addressEnd < 0) {
        answer.outcome = VersionAnswer::Outcome::Failure;
        answer.explanation = screenful(QStringLiteral("Server Error ") + text);
        return answer;
    }
    answer.address = text.left(addressEnd);
    QString body = text.mid(addressEnd + 1);
    const qsizetype older = body.indexOf(QLatin1String("Older versions"), 0, Qt::CaseInsensitive);
    if (older >= 0)
        body.truncate(older);

    const QStringList lines = body.split(QLatin1Char('\n'));
    const auto line = [&lines](qsizetype number) {
        return number <= lines.size() ? lines.at(number - 1) : QString();
    };
    // A "NextVers:" line announces a version to come; it and the line after
    // it are not the current version.
    const qsizetype versionLineNumber = beginsWith(line(3), QLatin1String("NextVers:")) ? 5 : 3;
    answer.downloadPage = line(2);
    answer.versionLine = line(versionLineNumber);
    if (versionLineNumber < lines.size())
        answer.notes = shownNotes(lines.mid(versionLineNumber).join(QLatin1Char('\n')));

    const bool valid = beginsWith(line(1), QLatin1String("Release Notes"))
        && beginsWith(answer.downloadPage, QLatin1String("https://"))
        && beginsWith(answer.versionLine, QLatin1String("v."));
    if (!valid) {
        answer.outcome = VersionAnswer::Outcome::Malformed;
        return answer;
    }
    // Versions are not ordered: any other one is offered, an older one too.
    if (answer.versionLine.compare(QStringLiteral("v.") + runningVersion, Qt::CaseInsensitive) == 0) {
        answer.outcome = VersionAnswer::Outcome::SameVersion;
        answer.explanation = screenful(answer.versionLine);
    } else {
        answer.outcome = VersionAnswer::Outcome::AnotherVersion;
        answer.explanation = screenful(answer.versionLine + QLatin1Char('\n') + answer.notes);
    }
    return answer;
}

QString versionHistoryPage(const QString &address)
{
    return address.left(qMax<qsizetype>(0, address.size() - 6)) + QStringLiteral("_AffV.html");
}
