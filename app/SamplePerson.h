// CSamplePerson: the fixed example person of the settings pages (the
// catalog page's example name, the diagram page's sample box). It never
// enters the archive's collections: its events, places and picture live and
// die with it.
#pragma once

#include "model/Person.h"
#include "model/Place.h"

namespace Tolvhus {

class CEvent;

class CSamplePerson : public CPerson {
public:
    CSamplePerson();
    ~CSamplePerson() override;

    // Gives the person its names, occupation, birth, death, reference number
    // and portrait; only the first time (while the title is empty).
    void Fill();

private:
    void AddEvent(CEvent* event);

    CPlace m_birthPlace;
    CPlace m_deathPlace;
};

} // namespace Tolvhus
