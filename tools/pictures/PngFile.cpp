#include "PngFile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <array>

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

bool writePng(const QImage &image, const QString &path)
{
    // As Qt's writer: colour and alpha when the picture has an alpha
    // channel, not premultiplied; colour alone otherwise.
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int channels = alpha ? 4 : 3;
    const qsizetype rowBytes = qsizetype(pixels.width()) * channels;

    QByteArray rows;
    rows.reserve((rowBytes + 1) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar *row = pixels.constScanLine(y);
        rows.append(char(1));
        for (qsizetype i = 0; i < rowBytes; ++i)
            rows.append(char(row[i] - (i >= channels ? row[i - channels] : 0)));
    }

    QByteArray header = bigEndian(quint32(pixels.width())) + bigEndian(quint32(pixels.height()));
    header += char(8);
    header += char(alpha ? 6 : 2);
    header += QByteArray(3, '\0');
    const QByteArray density = bigEndian(quint32(image.dotsPerMeterX())) + bigEndian(quint32(image.dotsPerMeterY()))
                               + char(1);
    // qCompress gives a zlib stream after the length it puts first.
    const QByteArray compressed = qCompress(rows, 6).mid(4);

    const QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("pHYs", density)
                             + chunk("IDAT", compressed) + chunk("IEND", QByteArray());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}
