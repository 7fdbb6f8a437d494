// Runs a fuzz target over files, as libFuzzer would over its corpus: every
// file of each folder given (sub-folders included) and every file given. The
// normal build links each target with this instead of libFuzzer, so that the
// corpus, crashes found earlier included, is replayed at every test run.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

bool replay(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const QString given = QFile::decodeName(argv[i]);
        QStringList paths;
        if (QFileInfo(given).isDir()) {
            QDirIterator it(given, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
            paths.sort();
        } else {
            paths << given;
        }
        for (const QString &path : paths) {
            if (!replay(path))
                return 1;
            ++files;
        }
    }
    std::printf("%d inputs replayed\n", files);
    // An empty corpus would prove nothing.
    return files > 0 ? 0 : 1;
}
