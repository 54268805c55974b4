// A standalone mutation loop for compilers without libFuzzer: seeds are the
// target's own (MakeFuzzSeeds) plus any files given on the command line; each iteration mutates one seed and runs it
// through LLVMFuzzerTestOneInput. Run under AddressSanitizer.
//
//   fuzz_picture_readers [--iterations N] [--seed S] [--write-seeds DIR] [files...]
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// The target linked in defines these two functions, which libFuzzer would otherwise call; main
// calls them in the same order, the first once and the second for each input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

// The seeds of the target, made in code (one definition per target).
std::vector<QByteArray> MakeFuzzSeeds();

namespace {

// Works on a copy: QByteArray shares its data until the first write, so the seed in the caller's
// list stays as it was. One to six mutations are applied on top of each other.
QByteArray Mutate(const QByteArray& seed, std::mt19937& random)
{
    QByteArray data = seed;
    const int nMutations = 1 + int(random() % 6);
    for (int m = 0; m < nMutations; ++m) {
        const qsizetype nSize = data.size();
        // Gives an index inside the current data, or 0 when it is empty, so a case that writes
        // through it must check nSize first. nSize is read anew for each mutation because the one
        // before may have changed the length.
        const auto at = [&] { return nSize > 0 ? qsizetype(random() % uint32_t(nSize)) : 0; };
        switch (random() % 8) {
        case 0: // flip a bit
            if (nSize > 0)
                data[at()] = char(data[at()] ^ (1 << (random() % 8)));
            break;
        case 1: // an interesting byte
            if (nSize > 0) {
                static const uint8_t s_values[] = {0, 1, 2, 7, 8, 9, 0x10, 0x20, 0x2C, 0x3B, 0x21, 0x7F, 0x80, 0xFE, 0xFF};
                data[at()] = char(s_values[random() % sizeof s_values]);
            }
            break;
        case 2: // an interesting 16- or 32-bit number, either byte order
            if (nSize > 4) {
                static const uint32_t s_values[] = {0, 1, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 26, 40};
                const uint32_t v = s_values[random() % (sizeof s_values / sizeof *s_values)];
                // The start lies in 0..nSize-4, so even four bytes fit: with 5 bytes it is 0 or 1
                // and the last byte written is at most index 4.
                const qsizetype i = at() % (nSize - 3);
                const bool bBig = random() & 1;
                const int nBytes = (random() & 1) ? 2 : 4;
                // Big-endian puts the high byte first: 0x100 in two bytes becomes 01 00, or 00 01
                // the other way. Two bytes keep the low half only, so 0x10000 is written as zeros.
                for (int k = 0; k < nBytes; ++k)
                    data[i + k] = char(bBig ? v >> (8 * (nBytes - 1 - k)) : v >> (8 * k));
            }
            break;
        case 3: // truncate
            // The new length is below nSize, so data that is not empty loses at least one byte and
            // may become empty.
            data.truncate(at());
            break;
        case 4: // delete a piece
            if (nSize > 0)
                data.remove(at(), 1 + qsizetype(random() % 16));
            break;
        case 5: // duplicate a piece
            if (nSize > 0) {
                const qsizetype i = at();
                // mid() returns a copy cut off at the end of the data, so the piece may be shorter
                // than asked for.
                data.insert(at(), data.mid(i, 1 + qsizetype(random() % 32)));
            }
            break;
        case 6: // random bytes
            for (int k = 0; k < 4 && nSize > 0; ++k)
                data[at()] = char(random());
            break;
        default: // append garbage
            // Adds 0 to 19 bytes, and is the one case that can make empty data grow again.
            for (int k = int(random() % 20); k > 0; --k)
                data.append(char(random()));
            break;
        }
    }
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come first: it creates the Qt application, which may take its own options out of argc
    // and argv before the loop below reads them.
    LLVMFuzzerInitialize(&argc, &argv);
    long nIterations = 20000;
    unsigned nSeed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    QString seedFolder;
    std::vector<QByteArray> seeds = MakeFuzzSeeds();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--iterations") && i + 1 < argc)
            nIterations = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            nSeed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--write-seeds") && i + 1 < argc)
            seedFolder = QString::fromLocal8Bit(argv[++i]);
        else {
            // An option standing last without its value also lands here as a file name. A file
            // that cannot be opened is passed over.
            QFile file(QString::fromLocal8Bit(argv[i]));
            if (file.open(QIODevice::ReadOnly))
                seeds.push_back(file.readAll());
        }
    }
    // Done after all arguments are read, so files from the command line are written along with the
    // target's own seeds.
    if (!seedFolder.isEmpty()) {
        QDir().mkpath(seedFolder);
        for (size_t i = 0; i < seeds.size(); ++i) {
            QFile file(seedFolder + QStringLiteral("/seed-%1").arg(i));
            if (file.open(QIODevice::WriteOnly))
                file.write(seeds[i]);
        }
        return 0;
    }
    std::printf("fuzzing %zu seeds, %ld iterations, seed %u\n", seeds.size(), nIterations, nSeed);
    // Flushed at once, since an abort in the target would lose buffered output and with it the
    // seed number needed to repeat the run.
    std::fflush(stdout);
    std::mt19937 random(nSeed);
    // Each seed first runs unchanged, so --iterations 0 tests just the seeds.
    for (const QByteArray& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.constData()), size_t(seed.size()));
    for (long n = 0; n < nIterations; ++n) {
        // Mutations do not build up from one iteration to the next, as each starts from a seed in
        // the list. The list must not be empty, because its size is the divisor.
        const QByteArray input = Mutate(seeds[random() % seeds.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        if ((n + 1) % 5000 == 0) {
            std::printf("%ld iterations\n", n + 1);
            std::fflush(stdout);
        }
    }
    std::printf("done\n");
    return 0;
}
