// The writing, cleaning and index files that both web-site exports do alike:
// a site file is written only when its bytes change, every file a run writes
// or keeps is recorded in the run's written-files set, the folder can be
// emptied of an earlier site's kinds of files, gendex.txt lists the exported
// persons, revision.txt the files the run did not write, and each kind of
// site keeps the list of the files its exports wrote into the folder, so that
// the next cleaning tells them from the user's own files.
#pragma once

#include "foundation/AVLTree.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QFileInfo;

namespace Tolvhus {

class CEvent;
class CLanguage;
class CPerson;
class CPersons;
class CPlaces;
class CProgressDialog;

// A new written-files set: file names compared without regard to case.
std::unique_ptr<CAVLTree> NewWrittenFilesSet();

// The running export of a site into its folder, from its cleaning to its
// end. It runs the cleaning `clean` (none: no cleaning) as its first step,
// then takes the names of the files in the folder once, so that
// WriteSiteBytes into that folder writes a file that was not there and that
// the run has not written yet without first looking for an earlier file of
// that name; taking them removes the temporaries that a write cut short left
// in a process that is gone (IsLeftWholeFileTemporary: regular files only),
// and nothing else, so that another export running into the folder keeps
// its own. It notes whether the run changed the folder.
//
// revision.txt speaks only for a finished site: it goes (a file, or a link
// itself, whatever its permission bits) before the run's first change of the
// folder (the cleaning's first removal, or the first page, picture or
// document whose bytes are written), so that a run that ends in any way
// before its end, killed too, leaves none beside a site it changed; a
// finished run writes it again at its end, after the list. A page, a
// picture (foundation/pictures/JpegWriter.h) or a document is written when
// the file there does not hold its bytes (or none is there): revision.txt
// goes before its writer makes anything in the folder, and stays gone when
// that write then fails. Where it cannot go (a folder that lets its files be
// written but none removed), and where a folder stands at that name (which
// the run neither removes nor could write its revision.txt over), the run
// stops before that first change with CException code 2 (40133, naming
// revision.txt and the reason, for a folder the system's text for EISDIR).
// Every entry of the folder is then as the run's start left it (which
// removed only the leftover temporaries above), and so is the folder's
// modification time.
//
// A page is written whole or not at all: every file of the run replaces its
// earlier file whole (foundation/WholeFile.h), so a refused write leaves the
// file that was there as it was; and the builders of every page stop adding
// to it at a cancel, so once the run's progress is cancelled WriteSiteBytes
// writes nothing more into the folder. A page that reaches the writer before
// any cancel was built to its end, since a cancel, once raised, stays.
//
// The run's end runs once: EndSiteRun, or, when the run leaves before it (an
// exception: a file it cannot write), this object's going, which ends the run
// as a stopped run does (EndSiteRun with `finished` false, from the list
// `listName` and the set `written`); the exception goes on.
class CSiteRun {
public:
    CSiteRun(const QString& folder, const QString& listName, CAVLTree& written, const CProgressDialog* progress,
             const std::function<void()>& clean);
    ~CSiteRun();
    CSiteRun(const CSiteRun&) = delete;
    CSiteRun& operator=(const CSiteRun&) = delete;

    // Whether the folder held a file or folder of exactly this name.
    bool Holds(const QString& name) const;
    // The run is about to write, replace or remove a file of the folder: at
    // the first, an earlier revision.txt goes, or, where it cannot, this
    // throws (see above), and the folder holds what the run's start left
    // there.
    void BeforeChange();
    // Whether the run changed the folder: a change noted, or a name of the
    // written-files set that the folder did not hold.
    bool HasChanged() const;
    // Whether the run's progress is cancelled: no page is written any more.
    bool IsCancelled() const;
    // EndSiteRun has taken the run's end over.
    void NoteEnded() { m_bEnded = true; }
    // The running export that writes into the folder, or null.
    static CSiteRun* Find(const QString& folder);

private:
    QString m_folder;
    QString m_listName;
    CAVLTree& m_written;
    const CProgressDialog* m_pProgress;
    QSet<QString> m_names;
    bool m_bChanged = false;
    bool m_bEnded = false;
    CSiteRun* m_pOuter;
};

// Tells the running export into the folder, when there is one, that the run
// is about to write, replace or remove a file there (CSiteRun::BeforeChange).
// WriteSiteBytes tells it itself, and the document copy and the picture
// writer before they make anything in the folder.
void BeforeSiteChange(const QString& folder);

// Writes folder + "\" + name whole unless the file already holds exactly these
// bytes (an unchanged file keeps its time), and records the name; nothing,
// and no name, once the running export into the folder is cancelled (see
// CSiteRun). A file that cannot be written throws CException code 2 (40018 or
// 40051, naming the path in the system's form) and stays as it was.
void WriteSiteBytes(const QString& folder, const QString& name, const QByteArray& bytes, CAVLTree& written);
// The text as UTF-8 without byte-order mark. An empty text writes and records
// nothing unless writeEmpty asks for an empty file.
void WriteSiteText(const QString& folder, const QString& name, const QString& text, CAVLTree& written,
                   bool writeEmpty);

// A file of the kinds a site consists of: no folder, hidden (a leading ".")
// or read-only file, and an extension htm, html, gif, jpg, hhc, hhp, png, css
// or js, or the name gendex.txt (letter case aside). A symbolic link is
// judged by its own name and is itself the file.
bool IsSiteFile(const QFileInfo& entry);
// The list of the files that the exports of each kind of site wrote into
// their folder (one name a line, sorted), kept beside revision.txt.
QString FramedFileListName();
QString Html5FileListName();

// Deletes the site files directly in the folder (not in its subfolders),
// with the steps "Städar mappen" of 1 and then of their count; a missing
// folder counts none, a file that cannot be deleted stays. The files that the
// folder's list `listName` names, which an earlier export of the same kind of
// site wrote, go without a word; before any other site file goes (the user's
// own, another kind of site's), the user is asked with their number, No
// being the default, and on No they all stay. Before the first file goes, the
// running export into the folder is told (BeforeSiteChange). Answers whether
// any file went.
bool CleanSiteFolder(const QString& folder, const QString& listName, CProgressDialog* progress);

// Every person (or only those with the export mark) gets the stem of its
// name with years in its transient text; a stem already given is made anew
// from the text with "x" appended, until it is new. A text met again goes on
// from the "x" that its last stem took: every shorter one is taken already.
void AssignPersonStems(CPersons& persons, bool markedOnly);
// Every place gets the stem of its name, unique among the places.
void AssignPlaceStems(CPlaces& places);

// The GEDCOM form of the date of an event for gendex.txt ("5 JAN 1900",
// "JAN 1900", "1900"); empty without an event, with an empty date, or below
// the citation quality.
QString MakeGendexDate(int32_t quality, const CEvent* event);
// ";; Created by <product> <today>" in the language.
QString MakeGendexCreatedLine(const CLanguage& language);
// The two header lines and one line per person of the list that carries the
// export mark.
QString MakeGendexText(const CLanguage& language, int32_t quality, const CPersons& persons);
// The GENDEX line of a person (seven fields, each closed by "|"), with CR LF.
QString MakeGendexLine(const CPerson& person, int32_t quality);

// Writes the list `listName` (as WriteSiteFileList) and then revision.txt
// whole (UTF-16LE with byte-order mark, written every run): the four header
// lines, then the lower-case name of each file of the folder that the run
// did not write, leaving out folders, hidden and read-only files. A folder
// that cannot be listed gets neither.
void WriteRevisionList(const QString& folder, const QString& listName, CAVLTree& written,
                       const CLanguage& language);
// Writes the list `listName` whole (UTF-8, one name a line, only when its
// bytes change): the files of the folder that the run wrote, and those that
// the list named before and that are still there.
void WriteSiteFileList(const QString& folder, const QString& listName, CAVLTree& written);

// The end of a site's run; it runs once (see CSiteRun). A run that went
// through writes gendex.txt (the persons of the list with the export mark)
// and revision.txt, then asks whether to open the start page (the name in the
// folder) and opens it on Yes. A run that stopped early, cancelled or stopped
// by an answer, asks nothing and touches revision.txt and the list `listName`
// only when it changed the folder (as its CSiteRun tells; without one it
// counts as changed): then no revision.txt is left (its CSiteRun removed it
// at the first change), and the list names the files there that the exports
// wrote, so that the next cleaning knows them. A run that wrote and removed
// nothing leaves both as they were. A run whose end cannot write gendex.txt,
// revision.txt or the list ends as a stopped one, and the error goes on.
// The run's end writes its files also after a cancel. Answers whether the run
// went through.
bool EndSiteRun(bool finished, const QString& folder, const QString& listName, const QString& startPage,
                const CLanguage& language, int32_t quality, const CPersons& persons, CAVLTree& written);

} // namespace Tolvhus
