#include "TestMain.h"

#include <QMetaMethod>

namespace {

// What Qt Test runs around the test functions, not as one of them.
bool isTestFunction(const QMetaMethod &method)
{
    static const QList<QByteArray> Around{"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
    const QByteArray name = method.name();
    return method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
           && method.parameterCount() == 0 && !name.endsWith("_data") && !Around.contains(name);
}

} // namespace

int runTests(QObject *test, int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const qsizetype but = arguments.indexOf(QStringLiteral("-all-but"));
    if (but == -1)
        return QTest::qExec(test, arguments);
    const QStringList others = arguments.mid(but + 1);
    arguments.erase(arguments.begin() + but, arguments.end());
    const QMetaObject *meta = test->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (isTestFunction(method) && !others.contains(name))
            arguments << name;
    }
    return QTest::qExec(test, arguments);
}
