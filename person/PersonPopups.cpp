/*
 * Implements the records' popup hooks with one modal dialog for each kind of content. The
 * overrides share one pattern: the dialog is built on the stack without a parent, takes position
 * and content through SetContent, and then runs in DoModal. That order matters, since the content
 * has to be in place before the dialog runs. The dialog is gone when the override returns, so
 * nothing carries over to the next popup.
 */
#include "person/PersonPopups.h"

#include "model/PersonPopupHooks.h"
#include "model/PersonStatisticsHooks.h"
#include "person/PopupEventsAndNotesDialog.h"
#include "person/PopupKinshipDialog.h"
#include "person/PopupLinksDialog.h"
#include "person/PopupPhotosDialog.h"
#include "person/PopupStatisticsDialog.h"
#include "person/PopupToDoDialog.h"

namespace Tolvhus {

namespace {

class CPersonPopups : public CPersonPopupHooks {
public:
    void ShowEventsAndNotes(int32_t x, int32_t y, CPerson* person) override
    {
        CPopupEventsAndNotesDialog popup(nullptr);
        popup.SetContent(x, y, person);
        popup.DoModal();
    }
    void ShowStatistics(int32_t x, int32_t y, CPerson* person) override
    {
        // Nothing to count with while the diagrams have not installed the counting.
        if (!GetPersonStatisticsHooks())
            return;
        CPopupStatisticsDialog popup(nullptr);
        popup.SetContent(x, y, person);
        popup.DoModal();
    }
    void ShowPhotos(int32_t x, int32_t y, const CMultimedias& items) override
    {
        CPopupPhotosDialog popup(nullptr);
        popup.SetContent(x, y, items);
        popup.DoModal();
    }
    void ShowLinks(int32_t x, int32_t y, const CMultimedias& items) override
    {
        CPopupLinksDialog popup(nullptr);
        popup.SetContent(x, y, items);
        popup.DoModal();
    }
    void ShowToDo(int32_t x, int32_t y, const CNote& note) override
    {
        CPopupToDoDialog popup(nullptr);
        popup.SetContent(x, y, note);
        popup.DoModal();
    }
    void ShowKinship(int32_t x, int32_t y, const QString& text1, const QString& text2, int32_t complete) override
    {
        CPopupKinshipDialog popup(nullptr);
        // The hook passes the flag as an integer; any value but 0 counts as complete.
        popup.SetContent(x, y, text1, text2, complete != 0);
        popup.DoModal();
    }
};

} // namespace

CPersonPopupHooks& GetPersonPopups()
{
    // Built on the first call and kept until the program ends. The object has no fields, so
    // callers can share it.
    static CPersonPopups s_popups;
    return s_popups;
}

} // namespace Tolvhus
