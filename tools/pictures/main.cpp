// Draws every named picture at 1x and 2x into a folder, as <Name>.png and
// <Name>@2x.png; with --contact-sheet FILE it also writes a sheet of them all.
#include "Catalogue.h"
#include "ContactSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QtConcurrent>
#include <atomic>
#include <numeric>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    QString sheetFile;
    const int option = args.indexOf(QStringLiteral("--contact-sheet"));
    if (option >= 0 && option + 1 < args.size()) {
        sheetFile = args.at(option + 1);
        args.remove(option, 2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_pictures FOLDER [--contact-sheet FILE.png]\n");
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
        if (!r.one.save(folder.filePath(art.name + QStringLiteral(".png")))
            || !r.two.save(folder.filePath(art.name + QStringLiteral("@2x.png")))) {
            std::fprintf(stderr, "cannot write the picture %s\n", qPrintable(art.name));
            written = false;
        }
    });
    if (!written)
        return 1;
    QMap<QString, Rendered> pictures;
    for (size_t i = 0; i < arts.size(); ++i)
        pictures.insert(arts[i].name, rendered[i]);
    if (!sheetFile.isEmpty() && !contactSheet(arts, pictures).save(sheetFile)) {
        std::fprintf(stderr, "cannot write the contact sheet %s\n", qPrintable(sheetFile));
        return 1;
    }
    return 0;
}
