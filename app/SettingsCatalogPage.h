// The settings page "Katalog": the order of names, the dates shown after
// them and the symbols of the person lists, with the sample person's name as
// a live example. The naming takes effect program-wide at every click (the
// example uses it); a cancelled sheet reloads it.
#pragma once

#include "app/SamplePerson.h"
#include "model/PersonIdentification.h"
#include "platform/PropertySheet.h"

namespace Tolvhus {

class CStaticTextCtrl;

class CSettingsCatalogPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CSettingsCatalogPage();
    ~CSettingsCatalogPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void Apply();
    // Lays the symbols out in a row, puts the page's naming into force and
    // shows the sample person's name after the symbols.
    void UpdateExample();

    CStaticTextCtrl* GetExample() const { return m_pExample; }

    CPersonIdentification m_identification;
    bool m_bShowBookmark;
    bool m_bShowRelation;
    bool m_bShowSex;

private:
    void Run(void (CSettingsCatalogPage::*step)());
    void ReadControls();

    CStaticTextCtrl* m_pExample = nullptr;
    CSamplePerson m_person;
};

} // namespace Tolvhus
