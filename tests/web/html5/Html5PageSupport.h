// What the person page tests share: a run of the generator's kind over a
// small archive, pictures in a picture folder of the test's own, and
// events, places and citations made in code.
#pragma once

#include "tests/web/html5/Html5TestSupport.h"

#include "foundation/AVLTree.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Place.h"
#include "model/Source.h"
#include "web/html5/HTML5PersonPage.h"

#include <QImage>

namespace Html5Test {

// A run with the person page writers installed over the archive's persons.
struct PageRun {
    SiteScope site;
    SiteArchive archive;
    QTemporaryDir pictureDir;
    CProgressDialog progress;
    Html5RunType run;

    PageRun()
    {
        SetPhotoFolder(pictureDir.path());
        InstallHtml5PersonPages();
        run.Progress = &progress;
        run.Job = &archive.job;
        run.Options = &GetHTML5Options();
        run.Persons = GetPersons();
        run.Places = GetPlaces();
        run.Written = NewWrittenFilesSet();
        run.PictureMap = NewAVLTree(false, false);
    }
    ~PageRun()
    {
        CPointerArray<CAVLTree::CNode> nodes;
        run.PictureMap->GetNodes(nodes);
        for (CAVLTree::CNode* node : nodes)
            delete static_cast<QString*>(node->m_pData);
        run.PictureMap->RemoveAll();
    }
    // Stems for everybody and the export list, as the generator makes them.
    void Prepare()
    {
        AssignPersonStems(*GetPersons(), false);
        AssignPlaceStems(*GetPlaces());
        run.ExportList.RemoveAll();
        for (CPerson* p : *GetPersons())
            if (p->HasMark(CPerson::MarkExport))
                run.ExportList.Add(p);
    }
    QString Page(CPerson* person)
    {
        Prepare();
        EXPECT_TRUE(WriteHtml5PersonPage(run, *person));
        return site.Text("p" + person->m_strTransientText + ".html");
    }
    // A picture file in the picture folder, w x h, in the format asked.
    CMultimedia* Picture(CPerson* person, const QString& name, int w = 40, int h = 30, const char* format = "BMP")
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(pictureDir.filePath(name), format));
        CMultimedia* item = NewMultimedia();
        item->SetFile(name);
        person->GetMultimedias().Add(item);
        return item;
    }
    CMultimedia* Document(CPerson* person, const QString& path, const QString& title)
    {
        CMultimedia* item = NewMultimedia();
        item->SetFile(path);
        item->SetTitle(title);
        item->SetDocumentFlag(1);
        person->GetMultimedias().Add(item);
        return item;
    }
};

inline CNote Note(const QString& text, const QString& confidential = QString())
{
    CNote note;
    note.SetText(NotePublic, text);
    note.SetText(NoteConfidential, confidential);
    return note;
}

inline CEvent* AddEvent(CEvents& events, int32_t type, int16_t year = 0, CPlace* place = nullptr)
{
    CEvent* event = NewEvent(type);
    if (year != 0)
        event->GetDate().SetExact(year, 5, 1);
    event->SetPlace(place);
    events.Add(event);
    return event;
}

inline CPlace* AddPlace(const QString& name, const QString& note = QString())
{
    CPlace* place = NewPlace();
    place->SetName(name);
    if (!note.isEmpty())
        place->SetNote(Note(note));
    GetPlaces()->Add(place);
    return place;
}

inline CSource* AddSource(const QString& name)
{
    CSource* source = NewSource();
    source->SetName(name);
    GetSources()->Add(source);
    return source;
}

inline void Cite(CEvent* event, CSource* source, const QString& reference = QString(), const CNote& note = CNote())
{
    CSourceCitation citation;
    citation.SetSource(source);
    citation.SetReference(reference);
    citation.SetNote(note);
    event->SetCitation(citation);
}

} // namespace Html5Test
