// The catalog list with 100,000 persons: filling it, sorting it by a column,
// painting a screenful of rows and jumping to a row by typing.
#include "BenchClock.h"
#include "app/CatalogListCtrl.h"
#include "dates/Date.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept, so the list can also be run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    static const char16_t* given[] = {u"Anna", u"Karl", u"Maria", u"Johan", u"Stina", u"Erik", u"Greta", u"Olof"};
    static const char16_t* surname[] = {u"Andersson", u"Berg", u"Dahl", u"Ek", u"Holm", u"Lund", u"Nyström", u"Öberg"};
    CPersons persons;
    for (uint32_t i = 0; i < kPersons; ++i) {
        auto* person = new CPerson(false);
        // The given name changes with each person and the surname with every eighth: person 9 is
        // "Karl9" "Berg". Any 64 persons in a row thus cover all pairings of the two tables.
        person->SetGivenNames(QString::fromUtf16(given[i % 8]) + QString::number(i % 997));
        person->SetSurnames(QString::fromUtf16(surname[(i / 8) % 8]));
        CEvent* birth = NewEvent(EventBirth);
        CDate date;
        // Years run from 1600 to 1999, so 250 persons share each birth year and the sort by birth
        // meets many equal keys.
        date.Parse(QString::number(1600 + int(i % 400)));
        birth->SetDate(date);
        person->GetEvents().Add(birth);
        persons.Add(person);
    }
    auto start = std::chrono::steady_clock::now();
    // Sorted before the list is filled, so the fill below starts from persons in name order.
    persons.Sort(0, 1);
    std::printf("archive sort by name:        %.3f s\n", Seconds(start));

    CCatalogListCtrl list;
    for (int c = 0; c < kCatalogColumns; ++c)
        list.InsertCatalogColumn(c, QString::number(c), 90);
    // The size decides how many rows the painting below has to draw.
    list.resize(900, 700);
    list.show();

    start = std::chrono::steady_clock::now();
    list.SetPersons(persons);
    std::printf("fill (%u rows):          %.3f s\n", kPersons, Seconds(start));

    start = std::chrono::steady_clock::now();
    // The image has the size of the widget, so one screenful is painted, not 100,000 rows;
    // creating the image is part of the time.
    QImage image(list.size(), QImage::Format_RGB32);
    list.render(&image);
    std::printf("paint one screen:            %.3f s\n", Seconds(start));

    start = std::chrono::steady_clock::now();
    list.SelectItem(int(kPersons / 2));
    std::printf("select and scroll to middle: %.3f s\n", Seconds(start));

    start = std::chrono::steady_clock::now();
    list.SortByColumn(2);
    std::printf("sort by birth column:        %.3f s\n", Seconds(start));

    start = std::chrono::steady_clock::now();
    // Searches from row 0 after the sort by birth, so the row printed is a position in that order,
    // not in the name order.
    const int row = list.FindItem(QStringLiteral("Öberg"), 0);
    std::printf("type-ahead (row %d):     %.3f s\n", row, Seconds(start));

    // The persons were created with new above and the list was filled from them, so this stays the
    // last step.
    persons.DeleteAll();
    return 0;
}
