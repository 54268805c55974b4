// The dialogs that the objects dialog opens on a record: the new place and
// new source names and the place, source, citation and picture editors. The
// default set runs the program's dialogs; tests install their own answers.
#pragma once

#include <QString>

class QWidget;

namespace Tolvhus {

class CMultimedia;
class CPlace;
class CSource;
class CSourceCitation;

class CObjectEditors {
public:
    virtual ~CObjectEditors() = default;

    // The name of a new place or source ("Ny plats", "Ny källa"); true after
    // OK with a trimmed name that is not empty.
    virtual bool AskNewPlaceName(QWidget* owner, QString& name);
    virtual bool AskNewSourceName(QWidget* owner, QString& name);
    // Edit a copy; true after OK, when the copy holds the edited record.
    virtual bool EditPlace(QWidget* owner, CPlace& place);
    virtual bool EditSource(QWidget* owner, CSource& source);
    virtual bool EditCitation(QWidget* owner, CSourceCitation& citation);
    // Edits the picture itself; true after OK.
    virtual bool EditPicture(QWidget* owner, CMultimedia* picture);
};

// The editors in use (never null); installing null restores the default.
CObjectEditors* GetObjectEditors();
void SetObjectEditors(CObjectEditors* editors);

} // namespace Tolvhus
