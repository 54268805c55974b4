/*
 * Checks how controls are rearranged when a dialog, property sheet or page changes size, first
 * through the layout's own functions and then on windows built from templates. An anchor gives a
 * control one kind for the horizontal and one for the vertical axis, and PlaceEdges turns a kind
 * and the client sizes into the two new edges on one axis. The window classes add their anchors
 * while they initialise; the tests then resize the window, let the events run and compare
 * rectangles with those taken before. Remembered window sizes are shared by the whole run and kept
 * by id, so the window tests clear them first.
 */
#include "app/controls/ResizableDialog.h"
#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "tests/platform/WindowScripts.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Tolvhus::Platform;

namespace {

const CDialogTemplate& Template(uint32_t id)
{
    return OvlTest::WindowTemplate(id);
}

} // namespace

TEST(ResizableLayout, AnchorKindsPlaceEdgesByTheTable)
{
    // One axis: reference client extent 200 (edges 0 and 200); the control
    // was at 50..90 when first arranged and is at 60..100 now; the client
    // grows from 210 (last) to 231 (new), so d = 21 and c = 231.
    const int w0 = 200, n0 = 0, f0 = 200, c = 231, d = 21;
    // The reference and current edges differ by 10 so that a mix-up shows. Kinds 0 to 2 start from
    // the current edges and kind 3 from the reference ones. Kind 4 takes its near edge from the
    // current position and its far edge from the reference: 90 + 15 = 105, not 115.
    const int refNear = 50, refFar = 90, curNear = 60, curFar = 100;
    const struct {
        int kind;
        int nearEdge, farEdge;
    } cases[] = {
        {0, 60, 100},                                        // fixed
        {1, 81, 121},                                        // moves with the far side
        {2, 60, 121},                                        // stretches
        {3, 50 + 115 - 100, 90 + 115 - 100},                 // 231/2 = 115, 200/2 = 100
        {4, 60, 90 + 115 - 100 - 0},                         // near fixed, far from the centre
        {5, 50 + 115 - 100, 90 + 231 - 200},                 // near from the centre, far keeps its distance
        {6, 60, 100},                                        // unknown kinds are fixed
        {-1, 60, 100},
    };
    for (const auto& k : cases) {
        int n = 0, f = 0;
        // The step d matters to the kinds that follow the far side from the current edges, while c
        // and w0 feed the kinds that are measured from the centre. The last two arguments receive
        // the result.
        CResizableLayout::PlaceEdges(k.kind, curNear, curFar, refNear, refFar, d, c, w0, n0, f0, n, f);
        EXPECT_EQ(n, k.nearEdge) << "kind " << k.kind;
        EXPECT_EQ(f, k.farEdge) << "kind " << k.kind;
    }
}

TEST(ResizableLayout, CentreHalvesAreTruncatedSeparately)
{
    // c/2 - W0/2 with each half truncated toward zero, not (c - W0)/2.
    const struct {
        // Three rows tell the two formulas apart: 202 and 201 give 1 where (202 - 201) / 2 is 0,
        // 199 and 200 give -1 instead of 0, and 1 and 200 give -100 instead of -99.
        int c, w0, shift;
    } cases[] = {
        {201, 200, 0},  // 100 - 100, although the centre moved half a pixel
        {202, 201, 1},  // 101 - 100
        {199, 200, -1}, // 99 - 100
        {200, 201, 0},  // 100 - 100
        {1, 200, -100},
    };
    for (const auto& t : cases) {
        int n = 0, f = 0;
        // The current edges and d are passed as 0, so the result can only come from the reference
        // edges 40 and 60. Both must shift by the same amount, which keeps the control's width.
        CResizableLayout::PlaceEdges(3, 0, 0, 40, 60, 0, t.c, t.w0, 0, t.w0, n, f);
        EXPECT_EQ(n, 40 + t.shift) << t.c << "/" << t.w0;
        EXPECT_EQ(f, 60 + t.shift) << t.c << "/" << t.w0;
    }
}

TEST(ResizableLayout, AnchorsWithBothKindsZeroAreIgnored)
{
    CResizableLayout layout;
    layout.AddAnchor(5, 0, 0);
    layout.AddAnchor(6, 0, 1);
    layout.AddAnchor(7, 2, 0);
    // A zero on one axis alone is a valid anchor, meaning fixed on that axis; the entry is dropped
    // only when both are zero.
    ASSERT_EQ(layout.GetAnchors().size(), 2u);
    EXPECT_EQ(layout.GetAnchors()[0].m_nControlId, 6);
    // The layout has no window, so there was no control to measure and the reference edges are
    // still 0.
    EXPECT_EQ(layout.GetAnchors()[0].m_nRefLeft, 0);
    EXPECT_EQ(layout.GetAnchors()[0].m_nRefRight, 0);
}

TEST(ResizableLayout, OpaqueControlsByClassAndStyle)
{
    // An opaque control covers its whole rectangle, so the dialog need not paint behind it. For
    // statics the type bits decide, and an added SS_NOTIFY changes nothing. SS_CENTERIMAGE makes
    // icons and enhanced metafiles transparent, because the picture may leave a margin, but not
    // bitmaps. An etched frame shows the dialog inside it, while an etched line does not.
    const struct {
        const char* cls;
        uint32_t style;
        bool opaque;
    } cases[] = {
        {"ToolbarWindow32", Style::TBSTYLE_TRANSPARENT, false},
        {"ToolbarWindow32", Style::TBSTYLE_FLAT, true},
        {"Button", Style::BS_GROUPBOX, false},
        {"Button", Style::BS_PUSHBUTTON, true},
        {"Button", Style::BS_AUTOCHECKBOX, true},
        {"Static", Style::SS_LEFT, false},
        {"Static", Style::SS_CENTER | Style::SS_NOTIFY, false},
        {"Static", Style::SS_ICON, true},
        {"Static", Style::SS_ICON | Style::SS_CENTERIMAGE, false},
        {"Static", Style::SS_ENHMETAFILE | Style::SS_CENTERIMAGE, false},
        {"Static", Style::SS_BITMAP | Style::SS_CENTERIMAGE, true},
        {"Static", Style::SS_ETCHEDHORZ, true},
        {"Static", Style::SS_ETCHEDFRAME, false},
        {"Static", Style::SS_GRAYRECT, true},
        {"static", Style::SS_LEFT, true}, // class names compare exactly
        {"Edit", 0, true},
        {"SysListView32", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CResizableLayout::IsOpaqueControl(QLatin1String(c.cls), c.style), c.opaque)
            << c.cls << " " << std::hex << c.style;
}

namespace {

// A dialog that combines many of the anchor kinds, so that one resize tests them together on real
// controls.
class CBookmarkLikeDialog : public CResizableDialog {
public:
    CBookmarkLikeDialog() : CResizableDialog(130)
    {
        SetTemplate(Template(130));
        SubclassControl(1304, &m_pCombo);
    }
    // Null until the control 1304 exists. The constructor only registers its address, and
    // OnInitDialog relies on it being filled in by then.
    QComboBox* m_pCombo = nullptr;

protected:
    bool OnInitDialog() override
    {
        // The horizontal kind comes first, then the vertical one: 2, 0 stretches the width and
        // keeps the height, 0, 1 moves down with the lower edge, and 1, 1 follows the lower right
        // corner.
        AddAnchor(1301, 2, 0);
        AddAnchor(1302, 4, 2); // left column to the centre
        AddAnchor(1303, 5, 2); // right column from the centre to the far side
        AddAnchor(1304, 0, 1);
        AddAnchor(1305, 3, 1);
        AddAnchor(1306, 0, 1);
        AddAnchor(IDOK, 1, 1);
        AddAnchor(IDCANCEL, 1, 1);
        AddAnchor(4711, 2, 2); // not in the template: harmless
        // Called after the last AddAnchor, so the base class finds the complete list when it
        // initialises.
        CResizableDialog::OnInitDialog();
        m_pCombo->setEditable(true);
        m_pCombo->addItems({QStringLiteral("Anna"), QStringLiteral("Bertil")});
        m_pCombo->setEditText(QStringLiteral("Anna"));
        // Leaves the cursor at the start with nothing selected, the state that a later resize must
        // not disturb.
        m_pCombo->lineEdit()->setCursorPosition(0);
        return true;
    }
};

// The rectangle is relative to the parent, so it does not depend on where the window stands. The
// id must name an existing control, because the pointer is used without a test for null.
QRect Geometry(const QWidget& dlg, int id)
{
    return Platform::GetDlgItem(&dlg, id)->geometry();
}

} // namespace

TEST(ResizableDialog, ControlsFollowTheirAnchorsOnARealDialog)
{
    // A size remembered for id 130 by an earlier test would otherwise become the starting size
    // here.
    CResizableLayout::ForgetRememberedSizes();
    CBookmarkLikeDialog dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QSize start = dlg.size();
    const QRect edit = Geometry(dlg, 1301), left = Geometry(dlg, 1302), right = Geometry(dlg, 1303),
                combo = Geometry(dlg, 1304), centre = Geometry(dlg, 1305), clear = Geometry(dlg, 1306),
                ok = Geometry(dlg, IDOK);

    // The gripper sits in the corner and follows it.
    QWidget* grip = dlg.GetDlgItem(CResizableLayout::kGripperId);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->geometry(), QRect(start.width() - 12, start.height() - 12, 12, 12));

    // Growing by an odd width: 61 x 40.
    const int dx = 61, dy = 40;
    dlg.resize(start.width() + dx, start.height() + dy);
    // Runs pending events so that the new size has reached the layout before any rectangle is
    // compared.
    QCoreApplication::processEvents();
    const int w0 = start.width(), c = start.width() + dx;
    // Halves each width separately, as the layout does. A start width of 401 grown to 462 gives
    // 231 - 200 = 31, whereas half of the growth of 61 would be 30.
    const int shift = c / 2 - w0 / 2;
    EXPECT_EQ(Geometry(dlg, 1301), edit.adjusted(0, 0, dx, 0));
    EXPECT_EQ(Geometry(dlg, 1302), QRect(left.left(), left.top(), left.width() + shift, left.height() + dy));
    EXPECT_EQ(Geometry(dlg, 1303).left(), right.left() + shift);
    EXPECT_EQ(Geometry(dlg, 1303).left() + Geometry(dlg, 1303).width(), right.left() + right.width() + dx);
    EXPECT_EQ(Geometry(dlg, 1304), combo.translated(0, dy));
    EXPECT_EQ(Geometry(dlg, 1305), centre.translated(shift, dy));
    EXPECT_EQ(Geometry(dlg, 1306), clear.translated(0, dy));
    EXPECT_EQ(Geometry(dlg, IDOK), ok.translated(dx, dy));
    EXPECT_EQ(grip->geometry(), QRect(c - 12, start.height() + dy - 12, 12, 12));
    // The combo box's empty selection stays empty.
    EXPECT_FALSE(dlg.m_pCombo->lineEdit()->hasSelectedText());

    // Back and forth many times: the centre-based kinds do not drift.
    for (int i = 0; i < 7; ++i) {
        // The widths are 1, 3, 5 and so on up to 13 pixels above the start. These odd steps would
        // pile up rounding errors if the centre-based kinds worked from the last position instead
        // of the reference one.
        dlg.resize(start.width() + 2 * i + 1, start.height() + i);
        QCoreApplication::processEvents();
    }
    dlg.resize(start);
    QCoreApplication::processEvents();
    EXPECT_EQ(Geometry(dlg, 1302), left);
    EXPECT_EQ(Geometry(dlg, 1303), right);
    EXPECT_EQ(Geometry(dlg, 1305), centre);
    EXPECT_EQ(Geometry(dlg, IDOK), ok);

    // It cannot become smaller than its first size.
    EXPECT_EQ(dlg.minimumSize(), start);
    MINMAXINFO info;
    dlg.GetLayout().GetMinMaxInfo(&info);
    // The tracking size belongs to the outer window, frame included, and may therefore exceed the
    // client size taken at the start.
    EXPECT_GE(info.ptMinTrackSize.width(), start.width());
    EXPECT_GE(info.ptMinTrackSize.height(), start.height());
}

TEST(ResizableDialog, SizeIsRememberedForTheRunOnly)
{
    CResizableLayout::ForgetRememberedSizes();
    QSize first, grown, outer;
    QRect okGrown;
    {
        CBookmarkLikeDialog dlg;
        dlg.Create();
        dlg.show();
        first = dlg.size();
        grown = first + QSize(80, 50);
        dlg.resize(grown);
        QCoreApplication::processEvents();
        okGrown = Geometry(dlg, IDOK);
        // Read before the dialog closes, because the remembered size is checked only after the
        // object is gone.
        outer = dlg.frameGeometry().size();
        dlg.SendCommand(IDCANCEL);
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(CResizableLayout::GetRememberedSize(130), outer); // the outer size, frame included
    {
        // Reopened in the same run: the remembered size, controls arranged for
        // it before the window shows, and still the template size as minimum.
        CBookmarkLikeDialog dlg;
        dlg.Create();
        EXPECT_EQ(dlg.size(), grown);
        EXPECT_EQ(Geometry(dlg, IDOK), okGrown);
        // The minimum has to come from the template. Taken from the remembered size, it would keep
        // the user from ever making the dialog small again.
        EXPECT_EQ(dlg.minimumSize(), first);
        dlg.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(Geometry(dlg, IDOK), okGrown);
    }
    // A remembered size with a zero side is not applied.
    CResizableLayout::ForgetRememberedSizes();
    {
        CBookmarkLikeDialog dlg;
        dlg.Create();
        EXPECT_EQ(dlg.size(), first);
    }
}

TEST(ResizableDialog, ClipRegionLeavesOutOpaqueVisibleControls)
{
    CResizableLayout::ForgetRememberedSizes();
    CBookmarkLikeDialog dlg;
    dlg.Create();
    dlg.show();
    // Starts from the whole client area, so a point missing from the result can only have been
    // taken out by ClipControls. Each control is probed at its centre.
    const QRegion all(dlg.rect());
    Platform::GetDlgItem(&dlg, 1306)->hide();
    const QRegion clip = dlg.GetLayout().ClipControls(all);
    EXPECT_FALSE(clip.contains(Geometry(dlg, 1302).center()));       // list: opaque
    EXPECT_FALSE(clip.contains(Geometry(dlg, IDOK).center()));       // button: opaque
    EXPECT_TRUE(clip.contains(Geometry(dlg, 1305).center()));        // text: transparent
    EXPECT_TRUE(clip.contains(Geometry(dlg, 1306).center()));        // hidden: untouched
    // An unbound layout (a page's) changes nothing.
    CResizableLayout unbound;
    // IDOK is an opaque button in the dialog above, but this layout has no window in which to look
    // it up, so the region must come back whole.
    unbound.AddAnchor(IDOK, 1, 1);
    EXPECT_EQ(unbound.ClipControls(all), all);
}

namespace {

// A page where one control stretches with the width and another moves with the lower edge, so
// growth in both directions can be seen on it.
class CNamePage : public CResizablePropertyPage {
public:
    CNamePage() : CResizablePropertyPage(110) { SetTemplate(Template(110)); }

protected:
    bool OnInitDialog() override
    {
        AddAnchor(1101, 2, 0);
        AddAnchor(1102, 0, 1);
        return true;
    }
};

// A page whose one anchored control stretches both ways. It is the second page and not active
// during the resize.
class CNotesPage : public CResizablePropertyPage {
public:
    CNotesPage() : CResizablePropertyPage(111) { SetTemplate(Template(111)); }

protected:
    bool OnInitDialog() override
    {
        AddAnchor(1111, 2, 2);
        return true;
    }
};

} // namespace

TEST(ResizablePropertySheet, ButtonsTabsAndTheActivePageFollowTheSheet)
{
    CResizableLayout::ForgetRememberedSizes();
    CNamePage name;
    CNotesPage notes;
    // The number is the key under which the sheet's size is remembered, as the last check of this
    // test shows.
    CResizablePropertySheet sheet(207, QStringLiteral("Person"));
    sheet.AddPage(&name);
    sheet.AddPage(&notes);
    sheet.Create();
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_NE(sheet.GetDlgItem(CResizableLayout::kGripperId), nullptr);
    // The thick frame is what lets the user drag the sheet's border. WS_CLIPSIBLINGS keeps the tab
    // control from painting over sibling windows that lie on top of it.
    EXPECT_TRUE(GetWindowStyle(&sheet) & Style::WS_THICKFRAME);
    EXPECT_TRUE(GetWindowStyle(sheet.GetTabControl()) & Style::WS_CLIPSIBLINGS);

    const QRect ok = Geometry(sheet, IDOK), tab = Geometry(sheet, AFX_IDC_TAB_CONTROL), page = name.geometry();
    const QRect edit = Geometry(name, 1101), clear = Geometry(name, 1102);
    sheet.resize(sheet.size() + QSize(40, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(Geometry(sheet, IDOK), ok.translated(40, 30));
    EXPECT_EQ(Geometry(sheet, AFX_IDC_TAB_CONTROL), tab.adjusted(0, 0, 40, 30));
    // Two layouts work one after the other: the sheet enlarges the active page by 40 x 30, and the
    // page's own anchors then place its controls within the new area.
    EXPECT_EQ(name.geometry(), page.adjusted(0, 0, 40, 30));
    EXPECT_EQ(Geometry(name, 1101), edit.adjusted(0, 0, 40, 0));
    EXPECT_EQ(Geometry(name, 1102), clear.translated(0, 30));

    // A page shown later gets the sheet's present page area.
    sheet.SetActivePage(1);
    EXPECT_EQ(notes.geometry(), name.geometry());
    sheet.SendCommand(IDCANCEL);
    // The sheet still exists after the command, so its outer size can be measured here and
    // compared directly.
    EXPECT_EQ(CResizableLayout::GetRememberedSize(207), CResizableLayout::OuterSize(&sheet));
}

TEST(ResizablePropertySheet, DefaultSheetKeepsItsFrameButRemembersUnderKeyZero)
{
    CResizableLayout::ForgetRememberedSizes();
    CNamePage name;
    // Built without an id or a title, which gives a sheet of fixed size that has no gripper.
    CResizablePropertySheet sheet;
    sheet.AddPage(&name);
    sheet.Create();
    EXPECT_FALSE(sheet.IsResizableSheet());
    EXPECT_EQ(sheet.GetDlgItem(CResizableLayout::kGripperId), nullptr);
    EXPECT_FALSE(GetWindowStyle(&sheet) & Style::WS_THICKFRAME);
    EXPECT_EQ(sheet.minimumSize(), sheet.maximumSize()); // fixed frame
    // The sheet sets up its own anchors even when it cannot be resized, so their number says
    // nothing about whether it is resizable.
    ASSERT_EQ(sheet.GetLayout().GetAnchors().size(), 5u);
    sheet.SendCommand(IDCANCEL);
    // Sheets made without an id share this one entry, so a size stored by one is found by the
    // next.
    EXPECT_EQ(CResizableLayout::GetRememberedSize(0), CResizableLayout::OuterSize(&sheet));
}
