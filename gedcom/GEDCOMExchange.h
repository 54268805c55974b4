// The GEDCOM side of copying and pasting events and links: scratch archives
// written by the GEDCOM writer and read by the GEDCOM reader.
#pragma once

#include "person/PersonExchange.h"

namespace Tolvhus {

class CGEDCOMExchange : public CPersonExchange {
public:
    void WriteScratchArchive(const QString& path, const ExportOptionsType& options, CPersons* persons,
                             CFamilies* families, CSources* sources, bool withMedia) override;
    void ReadScratchArchive(const QString& path, const FamilyArchive* archive, FamilyArchive& incoming,
                            bool keepDocumentPaths) override;
};

} // namespace Tolvhus
