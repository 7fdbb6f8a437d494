/*
 * While a refused launch lives, its message handler exits on a fatal message before Qt can abort.
 */
#include "RefusedWithoutDisplay.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's handler, which every other message still goes to.
QtMessageHandler qtHandler = nullptr;

void endOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // _Exit flushes no stdio buffers, so pending output is written first.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    qtHandler(type, context, message);
}

} // namespace

RefusedWithoutDisplay::RefusedWithoutDisplay(bool refused)
    : mRefused(refused)
{
    if (mRefused)
        qtHandler = qInstallMessageHandler(endOnFatal);
}

RefusedWithoutDisplay::~RefusedWithoutDisplay()
{
    // Unguarded, a null qtHandler would reset Qt to its default handler.
    if (mRefused)
        qInstallMessageHandler(qtHandler);
}
