// Draws every named picture at 1x and 2x into a folder, as <Name>.png and
// <Name>@2x.png; with --contact-sheet FILE it also writes a sheet of them all,
// with --icons FOLDER NAME the program's icon as a hicolor theme of that name.
#include "Catalogue.h"
#include "ContactSheet.h"
#include "PngFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>

namespace {

// The sizes desktops look for in the hicolor theme.
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Takes "option value…" out of the arguments; empty when absent.
QStringList takeOption(QStringList &args, const QString &option, int values)
{
    const int at = int(args.indexOf(option));
    if (at < 0 || at + values >= args.size())
        return {};
    const QStringList taken = args.mid(at + 1, values);
    args.remove(at, values + 1);
    return taken;
}

// The icon drawn afresh at each size, so that none is a blurred copy.
bool writeIcons(const Art &icon, const QString &folder, const QString &name)
{
    for (const int size : IconSizes) {
        const QString sized = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sized)
            || !render(icon, double(size) / icon.points.width()).save(sized + QLatin1Char('/') + name + QStringLiteral(".png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    const QStringList sheet = takeOption(args, QStringLiteral("--contact-sheet"), 1);
    const QStringList icons = takeOption(args, QStringLiteral("--icons"), 2);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_pictures FOLDER [--contact-sheet FILE.png] [--icons FOLDER NAME]\n");
        return 2;
    }
    const QDir folder(args.first());
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder.path()));
        return 1;
    }

    // Each picture is drawn and written on its own: spread over the cores,
    // a clean build waits for the slowest picture rather than for all of them.
    const std::vector<Art> arts = catalogue();
    std::vector<Rendered> rendered(arts.size());
    std::atomic<bool> written = true;
    QList<int> indices(int(arts.size()));
    std::iota(indices.begin(), indices.end(), 0);
    QtConcurrent::blockingMap(indices, [&](int i) {
        const Art &art = arts[i];
        Rendered &r = rendered[i];
        r = {render(art, 1), render(art, 2)};
        if (!writePng(r.one, folder.filePath(art.name + QStringLiteral(".png")))
            || !writePng(r.two, folder.filePath(art.name + QStringLiteral("@2x.png")))) {
            std::fprintf(stderr, "cannot write the picture %s\n", qPrintable(art.name));
            written = false;
        }
    });
    if (!written)
        return 1;
    QMap<QString, Rendered> pictures;
    for (size_t i = 0; i < arts.size(); ++i)
        pictures.insert(arts[i].name, rendered[i]);
    if (!sheet.isEmpty() && !contactSheet(arts, pictures).save(sheet.first())) {
        std::fprintf(stderr, "cannot write the contact sheet %s\n", qPrintable(sheet.first()));
        return 1;
    }
    if (!icons.isEmpty()) {
        const auto icon = std::find_if(arts.begin(), arts.end(),
                                       [](const Art &art) { return art.name == QLatin1String("IconApp_128"); });
        if (!writeIcons(*icon, icons.at(0), icons.at(1))) {
            std::fprintf(stderr, "cannot write the icons in %s\n", qPrintable(icons.at(0)));
            return 1;
        }
    }
    return 0;
}
