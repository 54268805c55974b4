// The person lists with 100,000 persons: filling the owner-data list and
// painting one screen of it, and opening the new-partner dialog, which tests
// every person of the archive as a partner.
#include "BenchClock.h"
#include "dates/Date.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "person/NewFamilyDialog.h"
#include "person/PersonListCtrl.h"

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Fills an archive with generated persons, sorts and installs it, and then times two views of it.
// The list control is shown empty first, so its measurement covers handing over the persons and
// one rendering into an image. The dialog is then given a person and a new family, and the clock
// runs from its construction until it has been created. The family is made and deleted outside
// that measurement and must outlive the dialog.
constexpr uint32_t kPersons = 100000;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    static const char16_t* given[] = {u"Anna", u"Karl", u"Maria", u"Johan", u"Stina", u"Erik", u"Greta", u"Olof"};
    static const char16_t* surname[] = {u"Andersson", u"Berg", u"Dahl", u"Ek", u"Holm", u"Lund", u"Nyström", u"Öberg"};
    FamilyArchive archive;
    CPersons& persons = archive.Persons();
    for (uint32_t i = 0; i < kPersons; ++i) {
        auto* person = new CPerson(false);
        // The given name changes with each person and the surname after every eight, so person 100
        // is Stina100 Holm. The number repeats after 997 persons.
        person->SetGivenNames(QString::fromUtf16(given[i % 8]) + QString::number(i % 997));
        person->SetSurnames(QString::fromUtf16(surname[(i / 8) % 8]));
        person->SetSex(int32_t(i % 2));
        CEvent* birth = NewEvent(EventBirth);
        CDate date;
        date.Parse(QString::number(1600 + int(i % 400)));
        birth->SetDate(date);
        person->GetEvents().Add(birth);
        persons.Add(person);
    }
    persons.Sort(0, 1);
    archive.Install();

    CPersonListCtrl list;
    list.resize(500, 700);
    list.Reset(QStringLiteral("Person"), CPersonListCtrl::NoPersonNone, true, true, true);
    list.show();
    auto start = std::chrono::steady_clock::now();
    list.SetPersons(persons);
    // The image has the size of the control, 500 by 700, so one screen of rows is painted however
    // long the list is.
    QImage image(list.size(), QImage::Format_RGB32);
    // Renders at once, without waiting for a paint event from the event loop.
    list.render(&image);
    std::printf("person list fill and paint (%u rows): %.3f s\n", kPersons, Seconds(start));

    CFamily* family = NewFamily();
    start = std::chrono::steady_clock::now();
    {
        CNewFamilyDialog dialog;
        // The list was sorted above, so this is the person in the middle of the sorted order, not
        // the 50,000th created.
        dialog.SetArgument1(persons.GetAt(kPersons / 2));
        dialog.SetArgument2(family);
        dialog.Create();
        std::printf("new-partner dialog opened (%d rows): %.3f s\n", dialog.GetList()->GetItemCount(),
                    Seconds(start));
    }
    // The dialog was handed this pointer, so its scope has to end before the family is deleted.
    delete family;
    return 0;
}
