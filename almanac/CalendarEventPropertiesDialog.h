// "Egenskaper" of a name in the almanac window's feasts view and name index:
// every date on which the almanac carried the name, with its spans of years
// and whether it was red, the rule notes of its movable feasts and the other
// forms under which the almanac printed it. The dialog grows to its text,
// held within its monitor's work area.
#pragma once

#include "foundation/StringType.h"
#include "platform/Dialog.h"

namespace Tolvhus {

class CAlmanac;
class CStaticRichEdit;

class CCalendarEventPropertiesDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CCalendarEventPropertiesDialog(QWidget* parent = nullptr);
    ~CCalendarEventPropertiesDialog() override;

    void SetAlmanac(CAlmanac* almanac) { m_pAlmanac = almanac; }
    // The canonical name; it points into the almanac's constant name list.
    void SetName(StringType<char16_t> name) { m_name = name; }
    StringType<char16_t> GetName() const { return m_name; }

    CStaticRichEdit* GetText() const { return m_pText; }

protected:
    bool OnInitDialog() override;

private:
    void FillText();
    void OnRequestResize();

    CStaticRichEdit* m_pText = nullptr;
    CAlmanac* m_pAlmanac = nullptr;
    StringType<char16_t> m_name;
};

} // namespace Tolvhus
