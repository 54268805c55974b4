// Small helpers of the settings pages: their check boxes and radio buttons
// by control id.
#pragma once

#include "platform/PropertySheet.h"

#include <QAbstractButton>

#include <cstdint>

namespace Tolvhus::SettingsPages {

inline QAbstractButton* Button(const Platform::CPropertyPage* page, uint32_t id)
{
    return page->GetDlgItemAs<QAbstractButton>(int(id));
}

inline bool IsChecked(const Platform::CPropertyPage* page, uint32_t id)
{
    QAbstractButton* b = Button(page, id);
    return b && b->isChecked();
}

// Sets a check box, or checks a radio button of a group (the others of the
// group follow).
inline void SetChecked(const Platform::CPropertyPage* page, uint32_t id, bool on)
{
    if (QAbstractButton* b = Button(page, id))
        b->setChecked(on);
}

inline void Enable(const Platform::CPropertyPage* page, uint32_t id, bool on)
{
    if (QWidget* w = page->GetDlgItem(int(id)))
        w->setEnabled(on);
}

} // namespace Tolvhus::SettingsPages
