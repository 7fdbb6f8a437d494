/*
 * Cuts key lines and lists into their parts and turns those into numbers and flags. A missing
 * number reads as 0 and an absent field as empty text; splitKeyLine and readValues are the ones
 * that report a failure.
 */
#include "PrefsFormat.h"

#include <algorithm>

namespace Prefs {

Key keyOf(QStringView name)
{
    // The index found is the Key itself, so KeyNames must keep the order of the enum.
    for (std::size_t k = 0; k < KeyNames.size(); ++k) {
        if (name.compare(KeyNames[k], Qt::CaseInsensitive) == 0)
            return Key(k);
    }
    return Key::Unknown;
}

bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    const qsizetype at = line.indexOf(Separator);
    if (at < 0)
        return false;
    key = line.left(at);
    value = line.mid(at + Separator.size());
    return true;
}

bool readBoolean(QStringView value)
{
    return value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

qint64 readInteger(QStringView value)
{
    constexpr qint64 largest = 999'999'999'999'999'999;
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    qint64 number = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        // Tested before multiplying, so the result is at most 18 nines and cannot overflow; once
        // the limit is passed, further digits are skipped.
        if (number <= largest / 10)
            number = number * 10 + (value[i].unicode() - u'0');
    }
    return negative ? -number : number;
}

qint8 narrow8(qint64 value)
{
    // Going through the unsigned types keeps the low bits: 300 gives 44, 255 gives -1.
    return qint8(quint8(quint64(value)));
}

qint16 narrow16(qint64 value)
{
    return qint16(quint16(quint64(value)));
}

QStringList fieldsOf(const QString &value, QChar separator)
{
    if (value.isEmpty())
        return {};
    return value.split(separator);
}

QString fieldOf(const QString &value, QChar separator, int n)
{
    return n < 1 ? QString() : value.section(separator, n - 1, n - 1);
}

bool readValues(const QStringList &fields, qsizetype from, int count, int highest, qint8 *into)
{
    // The caller must make sure that `fields` holds from + count entries and that `count` does not
    // exceed the size of a Row.
    Row values{};
    for (int k = 0; k < count; ++k) {
        const qint64 v = readInteger(fields.at(from + k));
        if (v < PosHorsJeu || v > highest)
            return false;
        values[k] = qint8(v);
    }
    std::copy_n(values.begin(), count, into);
    return true;
}

} // namespace Prefs
