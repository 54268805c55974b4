// The person's popups beside the pointer: each decides whether there is
// anything to show, prepares the content and hands it to the popup layer.
#include "model/PersonPopupHooks.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/InstalledArchive.h"
#include "model/KinshipHooks.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <utility>

namespace Tolvhus {

namespace {

constexpr uint32_t kIsMainPerson = 43330;
constexpr uint32_t kNoMainPerson = 43332;

CPersonPopupHooks* g_pPopupHooks = nullptr;
CKinshipHooks* g_pKinshipHooks = nullptr;

// Runs the preparation and the popup; a failure is reported in an error box
// and leaves the person as it was.
template <typename Function>
void RunPopup(Function&& show)
{
    CPersonPopupHooks* hooks = g_pPopupHooks;
    if (!hooks)
        return;
    RunGuarded([&] { show(*hooks); });
}

} // namespace

CPersonPopupHooks* SetPersonPopupHooks(CPersonPopupHooks* hooks)
{
    return std::exchange(g_pPopupHooks, hooks);
}

CPersonPopupHooks* GetPersonPopupHooks()
{
    return g_pPopupHooks;
}

CKinshipHooks* SetKinshipHooks(CKinshipHooks* hooks)
{
    return std::exchange(g_pKinshipHooks, hooks);
}

CKinshipHooks* GetKinshipHooks()
{
    return g_pKinshipHooks;
}

void CPerson::ShowEventsAndNotesPopup(int32_t x, int32_t y)
{
    RunPopup([&](CPersonPopupHooks& hooks) { hooks.ShowEventsAndNotes(x, y, this); });
}

void CPerson::ShowPhotosPopup(int32_t x, int32_t y)
{
    if (!HasPictures())
        return;
    RunPopup([&](CPersonPopupHooks& hooks) { hooks.ShowPhotos(x, y, m_multimedias); });
}

void CPerson::ShowLinksPopup(int32_t x, int32_t y)
{
    if (!HasLinks())
        return;
    RunPopup([&](CPersonPopupHooks& hooks) { hooks.ShowLinks(x, y, m_multimedias); });
}

void CPerson::ShowToDoPopup(int32_t x, int32_t y)
{
    // A to-do note object is enough, even a blank one.
    if (!m_pToDoNote)
        return;
    RunPopup([&](CPersonPopupHooks& hooks) {
        const CNote note(*m_pToDoNote);
        hooks.ShowToDo(x, y, note);
    });
}

void CPerson::ShowStatisticsPopup(int32_t x, int32_t y)
{
    RunPopup([&](CPersonPopupHooks& hooks) { hooks.ShowStatistics(x, y, this); });
}

void CPerson::ShowKinshipPopup(int32_t x, int32_t y)
{
    // Without a main person there is no one to be related to: the popup
    // says so, and no search runs.
    CPerson* main = GetMainPerson();
    RunPopup([&](CPersonPopupHooks& hooks) {
        QString text1, text2;
        bool complete = true;
        if (!main) {
            text1 = LoadResString(kNoMainPerson);
        } else if (main != this) {
            CWaitCursor wait;
            complete = false;
            CKinshipHooks* factory = g_pKinshipHooks;
            CPersons* persons = GetArchivePersons();
            if (factory && persons) {
                std::unique_ptr<CKinshipSearch> search = factory->MakeKinship(kKinshipBudgetMilliseconds);
                if (search) {
                    complete = search->Compute(*persons, main, this);
                    text1 = search->GetText(1);
                    text2 = search->GetText(18);
                }
            }
            if (text1.size() == text2.size())
                text2.clear();
        } else {
            text1 = FormatResString1(kIsMainPerson, main->GetNameText().ToString());
        }
        hooks.ShowKinship(x, y, text1, text2, complete ? 1 : 0);
    });
}

void CPerson::ReleasePictureCaches()
{
    // The thumbnails go too: after the picture folder changed, a kept
    // thumbnail would still show the old folder's picture.
    for (CMultimedia* item : m_multimedias) {
        if (item) {
            item->FreePicture();
            item->FreeThumbnail();
        }
    }
}

} // namespace Tolvhus
