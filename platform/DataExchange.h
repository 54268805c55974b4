// Dialog data exchange: moves values between a dialog's (or property page's)
// members and its controls, found by control id. Loading puts the members
// into the controls; saving reads the controls back, parses and checks them.
// A value that does not parse or is out of its range shows the framework's
// message, puts the focus into the control at fault and fails the exchange:
// the window stays as it is and the members after the fault keep their
// values. The exchange runs for every control it names, also disabled and
// hidden ones.
//
//     void CMyPage::DoDataExchange(CDataExchange* pDX)
//     {
//         DDX_Text(pDX, IDC_YEAR, m_nYear);
//         DDV_MinMaxInt(pDX, m_nYear, 0, 9999);
//         DDX_Check(pDX, IDC_BORN_AFTER, m_bBornAfter);
//         DDX_Radio(pDX, IDC_FIRST_CHOICE, m_nChoice);
//     }
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace Tolvhus::Platform {

// Thrown by CDataExchange::Fail after the message was shown; UpdateData
// catches it and reports the failure.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(QWidget* dlgWnd, bool saveAndValidate) : m_pDlgWnd(dlgWnd), m_bSaveAndValidate(saveAndValidate) {}

    // The control of this id, remembered as the one later checks refer to;
    // null when the window has none.
    QWidget* PrepareCtrl(int id);
    // As PrepareCtrl; a failure selects the edit's whole text.
    QWidget* PrepareEditCtrl(int id);
    // Puts the focus into the control last prepared and throws CUserException.
    [[noreturn]] void Fail();
    // Shows a message of the string table as the exchange's warning, owned
    // by the window; %1 and %2 are replaced by the inserts.
    void ShowFailure(uint32_t stringId, const QString& s1 = QString(), const QString& s2 = QString()) const;

    QWidget* m_pDlgWnd;
    bool m_bSaveAndValidate;
    QWidget* m_pLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Runs the exchange over `window` in the given direction; false when it
// failed (the message has been shown).
template <class Exchange> bool RunDataExchange(QWidget* window, bool saveAndValidate, Exchange&& exchange)
{
    CDataExchange dx(window, saveAndValidate);
    try {
        exchange(&dx);
    } catch (const CUserException&) {
        // The exchange has shown its message and put the focus on the field.
        return false;
    }
    return true;
}

// Integers in edits. A signed value that is not a whole number fails with
// "Ange ett heltal."; an unsigned one that is not a whole number without
// sign fails with "Ange ett positivt heltal.". White space around the digits
// is allowed.
void DDX_Text(CDataExchange* pDX, int id, int32_t& value);
void DDX_Text(CDataExchange* pDX, int id, uint32_t& value);
// Texts in edits (one line or several), taken as typed.
void DDX_Text(CDataExchange* pDX, int id, QString& value);

// Range checks of the value just exchanged, when saving: outside the range
// fails with "Ange ett heltal mellan %1 och %2.".
void DDV_MinMaxInt(CDataExchange* pDX, int32_t value, int32_t minimum, int32_t maximum);
void DDV_MinMaxUInt(CDataExchange* pDX, uint32_t value, uint32_t minimum, uint32_t maximum);
// Longer texts fail with "Ange inte mer än %1 tecken.".
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);

// Check boxes: 0 cleared, 1 checked, 2 undetermined (three-state boxes).
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_Check(CDataExchange* pDX, int id, bool& value);

// A group of radio buttons: `id` is the first of the group, which runs in
// the template's order up to the next control that starts a group (the
// controls between that are no radio buttons do not count). The value is
// the index of the checked button, -1 for none; loading a value that has no
// button clears them all.
void DDX_Radio(CDataExchange* pDX, int id, int& value);

// Parsing as the exchange does it (also for code that reads edits itself).
bool ParseDlgInt(const QString& text, int32_t& value);
bool ParseDlgUInt(const QString& text, uint32_t& value);

} // namespace Tolvhus::Platform
