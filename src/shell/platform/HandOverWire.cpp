#include "HandOverWire.h"

namespace {

const QByteArray HelloStart = QByteArray(1, HandOver::HelloMark) + "kolvenda ";

} // namespace

namespace HandOver {

QByteArray hello(int version)
{
    return HelloStart + QByteArray::number(version) + '\0';
}

int versionOf(const QByteArray &hello)
{
    if (!hello.startsWith(HelloStart))
        return 0;
    const QByteArray number = hello.sliced(HelloStart.size());
    bool ok = false;
    const int version = number.toInt(&ok);
    // Only the form hello() writes: no sign, no leading zero, no space.
    return ok && version > 0 && number == QByteArray::number(version) ? version : 0;
}

} // namespace HandOver
