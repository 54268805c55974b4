/*
 * Builds one example person through the setters of the model's own person class, so that pages can
 * show it like any other. Fill() does the work and may be called at each refresh of a page.
 */
#include "app/SamplePerson.h"

#include "model/Event.h"
#include "model/EventType.h"
#include "model/ModelIds.h"
#include "model/Multimedia.h"

namespace Tolvhus {

CSamplePerson::CSamplePerson() : CPerson(true)
{
    SetSex(0);
}

// The events and the picture are the person's own (its destructor deletes
// them); the places are members and only shared by the events.
CSamplePerson::~CSamplePerson() = default;

void CSamplePerson::AddEvent(CEvent* event)
{
    GetEvents().Add(event);
}

void CSamplePerson::Fill()
{
    // The title doubles as the mark that the person is filled, so the text set below must not be
    // empty; otherwise each refresh would add another birth, death and portrait.
    if (!GetTitle().isEmpty())
        return;
    SetTitle(QStringLiteral("Herr"));
    SetGivenNames(QStringLiteral("Carl Johan*"));
    SetSurnames(QStringLiteral("Lindqvist"));
    SetOccupation(QStringLiteral("Rusthållare"));

    CDate born;
    born.SetExact(1867, 10, 7);
    m_birthPlace.SetName(QStringLiteral("Borrby Nr 6"));
    CEvent* birth = NewEvent(EventBirth);
    birth->SetDate(born);
    birth->SetPlace(&m_birthPlace);
    AddEvent(birth);

    CDate died;
    died.SetExact(1932, 5, 24);
    m_deathPlace.SetName(QStringLiteral("Hagesta"));
    CEvent* death = NewEvent(EventDeath);
    death->SetDate(died);
    death->SetPlace(&m_deathPlace);
    death->SetExtraText(QStringLiteral("Lungsot"));
    AddEvent(death);

    SetReferenceNumber(QStringLiteral("156"));

    CMultimedia* portrait = NewMultimedia();
    portrait->SetDocumentFlag(0);
    portrait->m_nBuiltInBitmap = int32_t(IDB_SAMPLE_PORTRAIT);
    GetMultimedias().Add(portrait);
}

} // namespace Tolvhus
