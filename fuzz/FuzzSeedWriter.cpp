// The seeds a target makes in code, written as files for libFuzzer's corpus:
// a target started with OVL_FUZZ_WRITE_SEEDS=<folder> writes them there and
// ends (scripts/fuzz does this before each run).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <vector>

std::vector<QByteArray> MakeFuzzSeeds();

void WriteFuzzSeedsWhenAsked()
{
    const QString folder = qEnvironmentVariable("OVL_FUZZ_WRITE_SEEDS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const std::vector<QByteArray> seeds = MakeFuzzSeeds();
    for (size_t i = 0; i < seeds.size(); ++i) {
        QFile file(folder + QStringLiteral("/seed-%1").arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(seeds[i]);
    }
    std::exit(0);
}
