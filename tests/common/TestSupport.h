// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace OvlTest {

// Path of a fixture in tests/data/.
inline QString DataPath(const QString& name)
{
    return QStringLiteral(OVL_TESTDATA_DIR "/") + name;
}

// Path of a file in the shared test data from outside the project.
inline QString SharedDataPath(const QString& name)
{
    return QStringLiteral(OVL_SHARED_TESTDATA_DIR "/") + name;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace OvlTest
