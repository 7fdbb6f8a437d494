// For tst_commandline: started with a command line, writes to standard
// output the documents the program reads in it, then what a QApplication on
// the platform in use leaves of it, made absolute as the program makes its
// documents; both as QStringList in a QDataStream. One command line per
// process: Qt makes one application object of a process's arguments.
#include "shell/platform/CommandLine.h"
#include "shell/platform/QtPlatform.h"
#include "support/FileItems.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>

int main(int argc, char **argv)
{
    // As the program: its choice of platform, then the command line read
    // first, as the application takes its options out of argv.
    QtPlatform::ProgramChoice platform;
    const QStringList documents = CommandLine::documents(argc, argv);
    const QApplication application(argc, argv);
    QStringList left;
    for (int i = 1; i < argc; ++i)
        left << Fncts::FromCurrentFolder(QFile::decodeName(argv[i]));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&out);
    stream << documents << left;
    return 0;
}
