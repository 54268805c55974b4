#include "person/PersonDialogSupport.h"

#include "foundation/Icons.h"
#include "foundation/RichText.h"
#include "model/Person.h"
#include "person/PersonIds.h"

#include <QWidget>

namespace Tolvhus::PersonDialogs {

void SetPersonDialogIcon(QWidget* window)
{
    if (window)
        window->setWindowIcon(LoadIconOfClass(IDI_PERSON_DIALOGS, 1));
}

QString NameOf(const CPerson* person)
{
    return person ? person->GetNameText().ToString() : QString();
}

} // namespace Tolvhus::PersonDialogs
