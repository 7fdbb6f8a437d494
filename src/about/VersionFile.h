#pragma once
// The version file and the texts of the update check, as plain functions of
// what the connection handed over: no window, no network, no global.
#include <QByteArray>
#include <QString>
#include <QUrl>

// What an answer of the version-file request tells the player.
struct VersionAnswer
{
    enum class Outcome {
        Failure,        // the request failed: no answer at all
        Malformed,      // an answer that is not a version file
        SameVersion,    // the file names the running version
        AnotherVersion, // the file names any other version, older ones included
    };
    Outcome outcome = Outcome::Failure;
    // The request address (answers only).
    QString address;
    // Line 2 of the file: where the version it names is downloaded.
    QString downloadPage;
    // The line that names the version, as written.
    QString versionLine;
    // The release notes as shown: one "• " item a line.
    QString notes;
    // The dialog's explanation: "Server Error " and the error text after a
    // failure, nothing for a malformed file, the version line when up to
    // date, the version line and the notes otherwise; at most a screenful of
    // it (30 lines, 3,000 characters), then "…".
    QString explanation;
};

// The waiting text of a received answer: the request address, a line end,
// then the body read as UTF-8, without the bytes that are not.
QString versionAnswerText(const QUrl &address, const QByteArray &body);
// The waiting text of a failed request: the number, a blank, the message,
// without any line end (which tells it apart from an answer).
QString versionErrorText(int number, const QString &message);

// Reads a waiting text (an answer or an error) against the running version.
VersionAnswer readVersionAnswer(const QString &text, const QString &runningVersion);

// The page of the version history: the version file's address with its
// "_V.txt" end turned into "_AffV.html".
QString versionHistoryPage(const QString &address);
