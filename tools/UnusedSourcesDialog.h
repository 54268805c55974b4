// "Oanvända källor": the unused sources of the archive, offered for deletion.
#pragma once

#include "model/Collections.h"
#include "model/Source.h"
#include "tools/UnusedRecordsDialog.h"

namespace Tolvhus {

class CUnusedSourcesDialog : public CUnusedRecordsOfDialog<CSources, CSource> {
    Q_OBJECT
public:
    explicit CUnusedSourcesDialog(QWidget* parent = nullptr);

    // A candidate, added before the dialog opens.
    void AddSource(CSource* source) { AddCandidate(source); }
};

} // namespace Tolvhus
