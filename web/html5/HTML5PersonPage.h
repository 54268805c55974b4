// The person pages of the HTML5 site with their sections (relatives, events,
// families, notes, personal history, sources, pictures and documents), the
// picture files and the photo pages. Each section builder returns its lines
// with CR LF ends and the indentation the page writer strips; archive texts
// are escaped.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus {

class CAVLTree;
class CEvents;
class CFamily;
class CMultimedia;
class CMultimedias;
class CPerson;
class CSourceNoteList;
struct ExportOptionsType;
struct Html5RunType;
struct PhotoEntryType;

// Whether the person page shows one of the person's families: the partner it
// names (the husband of a woman, else the wife) is missing, exported, or shown
// as an excluded relative. The places page keeps to the same families.
bool IsHtml5FamilyShown(const CPerson& person, const CFamily& family);

QString MakeHtml5LeadParagraph(const CPerson& person);
// A link only to a chart this run writes: the common chart when it was
// written, a person's own chart when the chart writer is installed, at least
// two generations are asked and a parent or an ancestor of one is exported.
QString MakeHtml5PedigreeLink(Html5RunType& run, const CPerson* person);
QString MakeHtml5ParentsSection(const ExportOptionsType& job, const CPerson& person);
// Sorts a copy of the list; the archive's lists keep their order.
QString MakeHtml5EventsSection(const Html5RunType& run, const CEvents& events, CSourceNoteList* sources,
                               bool headingByType);
QString MakeHtml5FamiliesSection(const Html5RunType& run, const CPerson& person, CSourceNoteList* sources);
QString MakeHtml5ChildrenList(const ExportOptionsType& job, const CFamily* family);
QString MakeHtml5NotesSection(const ExportOptionsType& job, const CPerson& person);
QString MakeHtml5PersonalHistory(const ExportOptionsType& job, const CPerson& person, CSourceNoteList* sources);
QString MakeHtml5SourcesSection(const ExportOptionsType& job, const CSourceNoteList& sources);

// The picture's JPEG file name, written into the output folder the first
// time the picture is shown (under the proposed stem); empty for a built-in
// picture. A file that cannot be written throws CException code 2.
QString WriteHtml5Thumbnail(CMultimedia& picture, const QString& stem, CAVLTree& written, CAVLTree& pictureMap);
QString MakeHtml5Photo(const CPerson& person, const CMultimedias& pictures, int64_t index, CAVLTree& written,
                       CAVLTree& pictureMap);
QString MakeHtml5PhotosSection(const CPerson& person, const CMultimedias& pictures, CAVLTree& written,
                               CAVLTree& pictureMap);
// Copies the person's documents into the site and adds their list to `html`.
// A copy that fails is asked about: OK goes on, Retry copies again, Cancel
// cancels the run at once and gives false, with no later document copied or
// asked about. A name the site uses itself, or none, is listed without a link.
bool MakeHtml5DocumentsSection(Html5RunType& run, const CPerson& person, QString& html);
// Whether a document may not be copied under the (lower-case) name: empty,
// "." or "..", or a name of the site's own files and pages.
bool IsHtml5ReservedName(const Html5RunType& run, const QString& name);
QString MakeHtml5PhotoPageName(int32_t n);
QString MakeHtml5PhotoPagination(int32_t current, int32_t count);

// The person's pictures by the photo options.
CMultimedias GetHtml5PagePictures(const CPerson& person);
// "p" + stem + ".html"; false (nothing written) when the run was cancelled
// while the page was built.
bool WriteHtml5PersonPage(Html5RunType& run, CPerson& person);
// Page n of count with the entries given (pictures no page wrote are
// skipped); true when the page was written.
bool WriteHtml5PhotosPage(const ExportOptionsType& job, int32_t n, int32_t count,
                          const std::vector<const PhotoEntryType*>& entries, CAVLTree& written,
                          CAVLTree& pictureMap);
// Every photo page, 24 written pictures to a page; true when one was written.
bool WriteHtml5PhotoPages(Html5RunType& run);

// Fills the person page and photo page slots of the generator.
void InstallHtml5PersonPages();

} // namespace Tolvhus
