/*
 * Shows one person in one box and leaves the user nothing to do with it. Layout does the work, and
 * OnUpdate runs it whatever the hint: the old box is removed, the person is filled again and a new
 * box is set up and added.
 */
#include "diagrams/SampleDiagram.h"

namespace Tolvhus {

CSampleDiagram::CSampleDiagram(QWidget* parent) : CDiagram(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The boxes go before the person they show (the base deletes them later).
CSampleDiagram::~CSampleDiagram()
{
    DeleteBoxesAndLines();
}

QString CSampleDiagram::GetTitle()
{
    return {};
}

void CSampleDiagram::OnUpdate(CUpdateHint*)
{
    Layout();
}

void CSampleDiagram::LayoutForPrinter(CDC*)
{
}

bool CSampleDiagram::OnNavigationKey(int)
{
    return false;
}

void CSampleDiagram::Layout()
{
    DeleteBoxesAndLines();
    WithScreenFont([this](CDC* pDC) {
        m_person.Fill();
        auto* box = new CDiagramBox;
        // Until AddBox is called only this pointer holds the box, so it is deleted here if Setup
        // throws.
        try {
            box->Setup(&m_person, m_person.GetSex() == 0, DiagramScreen, pDC, 10, 10, 0);
        } catch (...) {
            delete box;
            throw;
        }
        AddBox(box);
    });
    viewport()->update();
}

} // namespace Tolvhus
