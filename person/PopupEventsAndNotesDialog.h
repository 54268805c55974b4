// The popup with a person's events and notes: the title and name, the
// occupation, every event with its date, place, cause of death, source and
// notes, then the notes of the person's families and of the person.
#pragma once

#include "person/PopupRichTextDialog.h"

#include <QString>

namespace Tolvhus {

class CNote;
class CPerson;
class CStaticRichEdit;

class CPopupEventsAndNotesDialog : public CPopupRichTextDialog {
    Q_OBJECT
public:
    explicit CPopupEventsAndNotesDialog(QWidget* parent = nullptr);
    ~CPopupEventsAndNotesDialog() override;

    void SetContent(int x, int y, CPerson* person);

    // The widest the content gets: a heading of family notes with two long
    // names, and room for a scroll bar.
    uint32_t GetWidthLimit() const;

protected:
    bool OnInitDialog() override;

private:
    int m_nX = 0;
    int m_nY = 0;
    CPerson* m_pPerson = nullptr;
};

// The content of the popup, written into the control.
void WriteEventsAndNotes(CStaticRichEdit& control, CPerson* person);
// A bold heading, the public text, then the confidential text in grey.
void WriteNoteBlock(CStaticRichEdit& control, const QString& heading, const CNote& note);

} // namespace Tolvhus
