// What the framed page tests share: a site object over a small archive with
// the page writers installed, pictures in a picture folder of the test's
// own, events, places and citations made in code, and answers to the boxes.
#pragma once

#include "tests/web/frames/FramedTestSupport.h"

#include "app/DiagramSettings.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/MessageBoxService.h"
#include "web/frames/FramedPedigree.h"
#include "web/frames/FramedPersonPage.h"
#include "web/frames/FramedPlaces.h"
#include "web/frames/SiteFiles.h"

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <deque>
#include <functional>

namespace FramedTest {

// A site with the framed pages installed over the archive's persons.
struct PageRun {
    SiteScope site;
    SiteArchive archive;
    DiagramTest::SettingsScope diagram;
    QTemporaryDir pictureDir;
    CHTMLExport html;

    PageRun()
    {
        SetPhotoFolder(pictureDir.path());
        InstallFramedPages();
    }
    // Stems for the marked persons and every place, as the run makes them.
    void Prepare()
    {
        AssignPersonStems(*GetPersons(), true);
        AssignPlaceStems(*GetPlaces());
    }
    QString Page(CPerson* person)
    {
        Prepare();
        EXPECT_TRUE(WritePersonPage(html, archive.job, *person));
        return site.Text("p" + person->m_strTransientText + ".html");
    }
    // A picture file in the picture folder, w x h.
    CMultimedia* Picture(CPerson* person, const QString& name, int w = 40, int h = 30)
    {
        const QString path = pictureDir.filePath(name);
        if (!QFileInfo::exists(path)) {
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            EXPECT_TRUE(image.save(path, "BMP"));
        }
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

inline CPlace* AddPlace(const QString& name, const CNote& note = CNote())
{
    CPlace* place = NewPlace();
    place->SetName(name);
    place->SetNote(note);
    GetPlaces()->Add(place);
    return place;
}

inline void Cite(CEvent* event, const QString& sourceName, const CNote& note = CNote(), int32_t quality = -1)
{
    CSource* source = NewSource();
    source->SetName(sourceName);
    GetSources()->Add(source);
    CSourceCitation citation;
    citation.SetSource(source);
    citation.SetNote(note);
    if (quality >= 0)
        citation.SetQuality(quality);
    event->SetCitation(citation);
}

// Answers the message boxes with the buttons given, in order, and keeps
// their texts.
struct BoxAnswers {
    QWidget main;
    std::deque<Platform::BoxButton> answers;
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    // Whether each box had No as its default button.
    QList<bool> defaultNo;
    std::function<void()> beforeAnswer;
    BoxAnswers()
    {
        Platform::SetMainWindow(&main);
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            texts << box.text();
            icons << box.icon();
            defaultNo << (static_cast<QAbstractButton*>(box.defaultButton()) ==
                          Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::No));
            if (beforeAnswer)
                beforeAnswer();
            ASSERT_FALSE(answers.empty()) << "an unexpected box: " << box.text().toStdString();
            Platform::CMessageBoxService::FindButton(box, answers.front())->click();
            answers.pop_front();
        });
    }
    ~BoxAnswers()
    {
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        EXPECT_TRUE(answers.empty());
    }
};

} // namespace FramedTest
