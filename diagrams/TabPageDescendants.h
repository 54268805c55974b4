// The descendants page: the descendant tree of the current person.
#pragma once

#include "diagrams/TabPageDiagram.h"

namespace Tolvhus {

class CDiagramDescendants;

class CTabPageDescendants : public CTabPageDiagram {
    Q_OBJECT
public:
    explicit CTabPageDescendants(QWidget* parent = nullptr);
    ~CTabPageDescendants() override;

    CDiagramDescendants* GetDiagram() const;
};

} // namespace Tolvhus
