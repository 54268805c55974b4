// The ancestors page: the pedigree of the current person.
#pragma once

#include "diagrams/TabPageDiagram.h"

namespace Tolvhus {

class CDiagramAncestors;

class CTabPageAncestors : public CTabPageDiagram {
    Q_OBJECT
public:
    explicit CTabPageAncestors(QWidget* parent = nullptr);
    ~CTabPageAncestors() override;

    CDiagramAncestors* GetDiagram() const;
};

} // namespace Tolvhus
