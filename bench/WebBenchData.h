// The archive of the web-site benchmarks: the royal file of the shared test
// data repeated to about 10,000 persons (or as often as asked), every tenth
// person with one of 200 pictures of 1200 x 900 pixels written by the
// program's JPEG writer.
#pragma once

#include "GedcomBenchData.h"

#include "foundation/SimpleFile.h"
#include "foundation/pictures/JpegWriter.h"
#include "gedcom/GEDCOMReader.h"
#include "model/Collections.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Source.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace WebBench {

struct Archive {
    Tolvhus::CGEDCOMInformation information;
    // Installed for the picture folder only; it holds no records.
    Tolvhus::FamilyArchive folderArchive;
    // The records read, owned by this archive (freed first); the lists are
    // its views.
    Tolvhus::FamilyArchive records;
    Tolvhus::CPersons& persons = records.Persons();
    Tolvhus::CFamilies& families = records.Families();
    Tolvhus::CPlaces& places = records.Places();
    Tolvhus::CSources& sources = records.Sources();

    // Reads the repeated royal file; the pictures go into the folder. False
    // when the royal file is not found or the import fails.
    bool Load(const char* argv0, const QString& pictureFolder, int copies = 3)
    {
        const QByteArray royal = GedcomBench::ReadRoyalFile(argv0);
        if (royal.isEmpty())
            return false;
        const QString path = pictureFolder + QStringLiteral("/bench.ged");
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write(GedcomBench::BuildLargeText(royal, copies, QStringLiteral("ANSEL")).toLatin1());
        }
        Tolvhus::CSimpleFile file;
        file.Open(path, Tolvhus::CSimpleFile::ModeBytes);
        Tolvhus::CGEDCOMReader reader;
        if (!reader.Read(&file, nullptr, &information, nullptr, records, Tolvhus::GEDCOMImportOptions()))
            return false;
        // 200 pictures with a gradient each, shared by every tenth person.
        const uint32_t width = 1200, height = 900;
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        QStringList pictures;
        for (int n = 0; n < 200; ++n) {
            for (uint32_t y = 0; y < height; ++y)
                for (uint32_t x = 0; x < width; ++x) {
                    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
                    p[0] = uint8_t(x + n);
                    p[1] = uint8_t(y + 3 * n);
                    p[2] = uint8_t((x + y) / 8 + n);
                }
            const QString picture = pictureFolder + QStringLiteral("/picture%1.jpg").arg(n);
            Tolvhus::WriteJpegFile(picture, pixels.data(), pixels.size(), 85, width, height);
            pictures << QStringLiteral("picture%1.jpg").arg(n);
        }
        // Pictures are files of the picture folder, named relative to it.
        folderArchive.SetPhotoFolder(pictureFolder);
        folderArchive.Install();
        for (int64_t i = 0; i < persons.GetCount(); i += 10) {
            Tolvhus::CMultimedia* picture = Tolvhus::NewMultimedia();
            picture->SetFile(pictures[int(i / 10) % pictures.size()]);
            persons.GetAt(i)->GetMultimedias().Add(picture);
        }
        return true;
    }
};

} // namespace WebBench
