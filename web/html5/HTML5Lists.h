// The overview pages of the HTML5 site: the exported persons grouped by the
// places of their events ("places.html", with a page of its own for each
// place that has a note), by occupation ("occupations.html") and by cause of
// death ("causes_of_death.html"). Each writer returns whether its page was
// written; a page without groups is not.
#pragma once

#include <QString>

namespace Tolvhus {

class CAVLTree;
class CPersons;
class CPlace;
class CPlaces;
class CProgressDialog;
struct ExportOptionsType;

// Each stops, writing nothing, once the run is cancelled. The places page
// sorts the place list itself.
bool WriteHtml5PlacesPage(const ExportOptionsType& job, CPlaces& places, const CPersons& exportList,
                          CAVLTree& written, const CProgressDialog* progress = nullptr);
// "l" + the place's stem + ".html".
void WriteHtml5PlacePage(const ExportOptionsType& job, const CPlace& place, CAVLTree& written);
bool WriteHtml5OccupationsPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written,
                               const CProgressDialog* progress = nullptr);
bool WriteHtml5CausesOfDeathPage(const ExportOptionsType& job, const CPersons& exportList, CAVLTree& written,
                                 const CProgressDialog* progress = nullptr);

// Fills the chart and list slots of the generator.
void InstallHtml5ChartsAndLists();

} // namespace Tolvhus
