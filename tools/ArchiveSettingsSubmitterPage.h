// The page "Sammanställare" of the archive settings: the name, address lines
// and telephone of the person who compiled the archive.
#pragma once

#include "foundation/Strings.h"
#include "tools/ArchiveSettingsPage.h"

#include <QString>

namespace Tolvhus {

class CArchiveSettingsSubmitterPage : public CArchiveSettingsPage {
    Q_OBJECT
public:
    // An address line keeps at most this many characters.
    static constexpr int MaxAddressLineLength = 100;

    CArchiveSettingsSubmitterPage();

    void SetName(const QString& name) { m_strName = name; }
    // Appends the lines to the page's list.
    void SetAddressLines(const CStrings& lines);
    void SetPhone(const QString& phone) { m_strPhone = phone; }
    const QString& GetName() const { return m_strName; }
    CStrings GetAddressLines() const { return m_addressLines; }
    const QString& GetPhone() const { return m_strPhone; }

    // The edit's text of the address lines, each line ended by a line break,
    // and the lines of an edit's text: at most 100 characters each, empty
    // lines left out.
    static QString AddressText(const CStrings& lines);
    static CStrings AddressLines(const QString& text);

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    QString m_strName;
    CStrings m_addressLines;
    QString m_strPhone;
};

} // namespace Tolvhus
