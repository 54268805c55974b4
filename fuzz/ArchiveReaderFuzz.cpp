// One fuzz input is opened as an archive file by the document. Opening must
// end either refused, with one of the document's messages and a new empty
// archive, or with an archive in which every record that the graph reaches
// stands once in its collection; such an archive is saved, opened again and
// saved again, and the two files must be equal. Clearing it afterwards frees
// every record once (AddressSanitizer watches).
#include "app/Doc.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

using namespace Tolvhus;

namespace {

QStringList g_messages;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "archive reader contract broken: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

QString FuzzFolder()
{
    static const QString s_folder = [] {
        QString folder = QDir::tempPath() + QStringLiteral("/ovl-fuzz-archive-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        return folder;
    }();
    return s_folder;
}

bool WriteFile(const QString& path, const char* data, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data, size) == size;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every record that the graph reaches stands in its collection, and every
// collection holds each record once and no empty slot.
void CheckOwnership()
{
    std::unordered_set<const void*> persons;
    std::unordered_set<const void*> families;
    std::unordered_set<const void*> places;
    std::unordered_set<const void*> sources;
    for (const CPerson* p : *GetPersons())
        Check(p && persons.insert(p).second, "a person twice or an empty slot in the persons");
    for (const CFamily* f : *GetFamilies())
        Check(f && families.insert(f).second, "a family twice or an empty slot in the families");
    for (const CPlace* p : *GetPlaces())
        Check(p && places.insert(p).second, "a place twice or an empty slot in the places");
    for (const CSource* s : *GetSources())
        Check(s && sources.insert(s).second, "a source twice or an empty slot in the sources");
    auto checkEvents = [&](const CEvents& events) {
        for (const CEvent* e : events) {
            if (!e)
                continue;
            Check(!e->GetPlace() || places.contains(e->GetPlace()), "an event's place is in no list");
            Check(!e->GetSource() || sources.contains(e->GetSource()), "a citation's source is in no list");
        }
    };
    for (const CPerson* p : *GetPersons()) {
        Check(!p->GetFamilyAsChild() || families.contains(p->GetFamilyAsChild()), "a family as child is in no list");
        if (p->GetOwnFamilies())
            for (const CFamily* f : *p->GetOwnFamilies())
                Check(!f || families.contains(f), "an own family is in no list");
        checkEvents(p->GetEvents());
    }
    for (const CFamily* f : *GetFamilies()) {
        Check(!f->GetHusband() || persons.contains(f->GetHusband()), "a husband is in no list");
        Check(!f->GetWife() || persons.contains(f->GetWife()), "a wife is in no list");
        for (const CPerson* c : f->GetChildren())
            Check(!c || persons.contains(c), "a child is in no list");
        checkEvents(f->GetEvents());
    }
    Check(!GetMainPerson() || persons.contains(GetMainPerson()), "the main person is in no list");
    Check(!GetCurrentPerson() || persons.contains(GetCurrentPerson()), "the current person is in no list");
    for (const CPerson* p : *GetBookmarks())
        Check(!p || persons.contains(p), "a bookmark is in no list");
}

bool IsEmptyArchive()
{
    return GetPersons()->IsEmpty() && GetFamilies()->IsEmpty() && GetPlaces()->IsEmpty() && GetSources()->IsEmpty()
           && GetBookmarks()->IsEmpty() && !GetMainPerson();
}

CDoc& Document()
{
    static CDoc* s_doc = [] {
        CDoc* doc = new CDoc;
        doc->OnNewDocument();
        return doc;
    }();
    return *s_doc;
}

} // namespace

void WriteFuzzSeedsWhenAsked();

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteFuzzSeedsWhenAsked();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* s_pApp = new QApplication(*argc, *argv);
    (void)s_pApp;
    Platform::CInstanceRegistry::SetFolder(FuzzFolder() + QStringLiteral("/instances"));
    // Every box is answered with its default button and remembered; the
    // conversion log is written but not shown.
    Platform::CMessageBoxService::SetResponder([](QMessageBox& box) {
        g_messages.append(box.text());
        QAbstractButton* button = box.defaultButton();
        if (button == nullptr)
            button = box.buttons().value(0);
        if (button != nullptr)
            button->click();
    });
    CDoc::SetConversionLogViewer([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CDoc& doc = Document();
    const QString input = FuzzFolder() + QStringLiteral("/input.ovl");
    const QString first = FuzzFolder() + QStringLiteral("/first.ovl");
    const QString second = FuzzFolder() + QStringLiteral("/second.ovl");
    if (!WriteFile(input, reinterpret_cast<const char*>(pData), qint64(nSize)))
        return 0;
    doc.SetModifiedFlag(false);
    g_messages.clear();
    if (!doc.OpenDocumentFile(input)) {
        Check(g_messages.size() == 1, "a refused archive shows one message");
        Check(IsEmptyArchive(), "a refused archive leaves records behind");
        return 0;
    }
    CheckOwnership();
    // The archive as the program holds it goes through a save and an open
    // unchanged.
    g_messages.clear();
    doc.SetModifiedFlag(false);
    Check(doc.DoSave(first), "an opened archive cannot be saved");
    Check(doc.OpenDocumentFile(first), "a saved archive does not open");
    CheckOwnership();
    Check(doc.DoSave(second), "an opened archive cannot be saved again");
    Check(ReadFile(first) == ReadFile(second), "an archive changes on its way through save and open");
    doc.SetModifiedFlag(false);
    doc.OnNewDocument();
    return 0;
}
