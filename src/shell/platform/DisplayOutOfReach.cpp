#include "DisplayOutOfReach.h"
#include "support/Localisation.h"
#include "support/TextPieces.h"

#include <QCoreApplication>
#include <cstdio>

namespace DisplayOutOfReach {

bool told(const QtPlatform::Choice &platform, bool refused, int &argc, char **argv)
{
    const std::optional<QStringList> displays = QtPlatform::displaysOutOfReach(platform);
    if (!displays)
        return false;
    if (refused)
        return true;
    const QCoreApplication application(argc, argv);
    Localisation::InstallTranslation();
    QString text = Localisation::Txt_LaunchNoDisplayNamed();
    if (!displays->isEmpty()) {
        text = Localisation::Txt_LaunchNoDisplay();
        text = Fncts::FracTexte(text, 1) + displays->join(QStringLiteral(", ")) + Fncts::FracTexte(text, 2);
    }
    std::fprintf(stderr, "kolvenda: %s\n", qPrintable(text));
    std::fflush(stderr);
    return true;
}

} // namespace DisplayOutOfReach
