// The place list of the framed site's catalog frame and the pages of the
// places whose notes are exported.
#pragma once

namespace Tolvhus {

class CHTMLExport;
class CPersons;
class CPlace;
class CPlaces;
struct ExportOptionsType;

// "placelist.html" with the places' pages that are due; the archive's place
// list keeps its order.
void WritePlaceList(CHTMLExport& site, const ExportOptionsType& job, CPlaces& places, CPersons& persons);
// "l" + the place's stem + ".html".
void WritePlacePage(CHTMLExport& site, const ExportOptionsType& job, const CPlace& place);

} // namespace Tolvhus
