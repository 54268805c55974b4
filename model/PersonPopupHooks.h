// What the person record asks of the popups beside the pointer: a narrow
// interface that the person-editing layer (person/) installs, so that the
// records never include a window. While no popup hooks are installed the
// popup commands are disabled and nothing opens.
#pragma once

#include "model/ModelSeams.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CMultimedias;
class CNote;
class CPerson;

// The six popups. Each call builds the popup without a parent, gives it
// its content, shows it modally at the screen point and destroys it.
class CPersonPopupHooks {
public:
    virtual ~CPersonPopupHooks() = default;

    virtual void ShowEventsAndNotes(int32_t x, int32_t y, CPerson* person) = 0;
    virtual void ShowStatistics(int32_t x, int32_t y, CPerson* person) = 0;
    // The popup keeps the pictures (photos) or the links among the items.
    virtual void ShowPhotos(int32_t x, int32_t y, const CMultimedias& items) = 0;
    virtual void ShowLinks(int32_t x, int32_t y, const CMultimedias& items) = 0;
    virtual void ShowToDo(int32_t x, int32_t y, const CNote& note) = 0;
    // Two relationship texts and whether the search was complete.
    virtual void ShowKinship(int32_t x, int32_t y, const QString& text1, const QString& text2, int32_t complete) = 0;
};

} // namespace Tolvhus
