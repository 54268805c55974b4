/*
 * Builds a read-only text piece by piece and tells its owner how much room it needs. The format
 * members and tab stops are read at each Insert, so they affect text added afterwards, always at
 * the end. AppendLine holds its line break back until more text comes through AppendText. Layout
 * changes reach OnDocumentSizeChanged, which emits RequestResize, and context menu commands are
 * sent to the parent widget.
 */
#include "app/controls/StaticRichEdit.h"

#include "app/controls/ControlIds.h"
#include "foundation/Screens.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace Tolvhus {

namespace {

// A twip is 1/1440 inch, so 720 twips at 96 dpi are 48 pixels.
double TwipsToPixels(int twips, int dpi)
{
    return twips * dpi / 1440.0;
}

} // namespace

CStaticRichEdit::CStaticRichEdit(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // A clicked link is not followed; the browser would otherwise load its target in place of the
    // text.
    setOpenLinks(false);
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CStaticRichEdit::OnDocumentSizeChanged);
}

// Replaces the earlier stops with copies of the values. Those beyond kMaxTabStops are dropped, and
// a count of 0 or less leaves none.
void CStaticRichEdit::SetTabStops(int count, const int* positions)
{
    m_tabStops.clear();
    for (int i = 0; i < std::min(count, kMaxTabStops); ++i)
        m_tabStops.append(positions[i]);
}

void CStaticRichEdit::Insert(const QString& text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const int dpi = logicalDpiX();

    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(m_nAlignment == 1 ? Qt::AlignHCenter : m_nAlignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    // The indents are in points, 20 twips each: 36 becomes 720 twips, or 48 pixels at 96 dpi.
    block.setLeftMargin(TwipsToPixels(m_nLeftIndent * 20, dpi));
    block.setRightMargin(TwipsToPixels(m_nRightIndent * 20, dpi));
    QList<QTextOption::Tab> tabs;
    for (int position : m_tabStops) {
        // Each stop packs its position in twips into the low 24 bits and its alignment into the
        // next four. 0x020005A0 is a right tab at 1440 twips, 96 pixels at 96 dpi.
        const int alignment = (position >> 24) & 0xF;
        tabs.append(QTextOption::Tab(TwipsToPixels(position & 0xFFFFFF, dpi),
                                     alignment == 2 ? QTextOption::RightTab
                                     : alignment == 1 ? QTextOption::CenterTab
                                                      : QTextOption::LeftTab));
    }
    block.setTabPositions(tabs);
    // Applies to the whole last paragraph, including text already in it.
    cursor.setBlockFormat(block);

    QTextCharFormat format;
    format.setFontWeight(m_bBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_bItalic);
    format.setFontUnderline(m_bUnderline);
    format.setFontStrikeOut(m_bStrikeout);
    // The automatic colour follows the control's palette.
    if (m_textColour != kAutoColor)
        format.setForeground(QColor(GetRValue(m_textColour), GetGValue(m_textColour), GetBValue(m_textColour)));
    // Without a size or face of its own the text keeps the control's.
    if (m_nFontSize > 0)
        format.setFontPointSize(m_nFontSize);
    if (!m_fontName.isEmpty())
        format.setFontFamilies({m_fontName});

    // Each CR LF (or lone line feed) starts a paragraph with the same formats.
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    // The first piece continues the last paragraph, and each later one opens a new block. A lone
    // "\r\n" splits into two empty pieces and so adds exactly one paragraph.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, format);
        cursor.insertText(lines[i], format);
    }
}

void CStaticRichEdit::AppendText(const QString& text)
{
    if (m_bLineBreakPending) {
        // The held-back break is written now, with the formats in force at this moment.
        m_bLineBreakPending = false;
        Insert(QStringLiteral("\r\n"));
    }
    Insert(text);
}

void CStaticRichEdit::AppendLine(const QString& text)
{
    AppendText(text);
    // Deferring the break keeps an empty last paragraph from adding to the requested height. Lines
    // "a" and "b" give "a\r\nb" with one break still pending.
    m_bLineBreakPending = true;
}

void CStaticRichEdit::AppendLine(const char16_t* text, int length)
{
    AppendLine(QString::fromUtf16(text, length));
}

void CStaticRichEdit::AppendNewLines(int count)
{
    // Leaves a pending break pending: AppendLine("a"), AppendNewLines(1) and AppendText("b") put
    // one empty line between the two.
    if (count > 0)
        Insert(QStringLiteral("\r\n").repeated(count));
}

void CStaticRichEdit::ClearAll()
{
    clear();
    // Otherwise the next text would begin with an empty paragraph. The format settings and tab
    // stops are kept.
    m_bLineBreakPending = false;
}

QString CStaticRichEdit::GetText() const
{
    // Qt separates paragraphs with a bare line feed; callers get CR LF. A pending break is not
    // part of the result.
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void CStaticRichEdit::SetBackgroundColor(COLORREF colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    setPalette(p);
}

void CStaticRichEdit::SetFormatRect(const QRect& rect)
{
    // The text is laid out exactly that wide, whatever the control's size.
    document()->setDocumentMargin(0);
    setLineWrapMode(FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, rect.width()));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The margins leave just the rectangle for text: in a control 300 wide, a left of 10 and a
    // width of 200 give a right margin of 90. They are computed from the present size and not
    // renewed when the control is resized.
    setViewportMargins(std::max(0, rect.left()), std::max(0, rect.top()),
                       std::max(0, width() - rect.left() - rect.width()),
                       std::max(0, height() - rect.top() - rect.height()));
}

void CStaticRichEdit::OnDocumentSizeChanged()
{
    // The document's size includes its margin on each side; the request is
    // for the text alone.
    QTextDocument* doc = document();
    const double margin = doc->documentMargin();
    const QSizeF size = doc->documentLayout()->documentSize();
    // Unwrapped text is measured by its ideal width, wrapped text by the laid-out size.
    const double width = lineWrapMode() == NoWrap ? doc->idealWidth() - 2 * margin : size.width() - 2 * margin;
    const QSize needed(int(std::ceil(std::max(0.0, width))), int(std::ceil(std::max(0.0, size.height() - 2 * margin))));
    // An unchanged size is not reported again, so an owner that resizes the control in answer does
    // not set off an endless exchange.
    if (needed == m_lastRequest)
        return;
    m_lastRequest = needed;
    emit RequestResize(QRect(QPoint(0, 0), needed));
}

QMenu* CStaticRichEdit::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_STATIC_RICHEDIT_MENU);
    // The caller gets an empty menu rather than null when the resource is absent.
    if (!resource || resource->m_items.isEmpty())
        return menu;
    for (const Platform::CMenuItem& item : resource->m_items.first().m_items) {
        if (item.m_kind == Platform::CMenuItem::Separator) {
            menu->addSeparator();
            continue;
        }
        if (item.m_kind != Platform::CMenuItem::Command)
            continue;
        QAction* action = menu->addAction(item.m_text);
        const uint32_t id = item.m_nID;
        // The state is taken once, when the menu is built, so a menu must be created afresh for
        // each opening.
        if (id == Platform::ID_EDIT_COPY)
            action->setEnabled(textCursor().hasSelection());
        // The parent is looked up at creation, and the command goes to that widget.
        QWidget* target = parentWidget();
        connect(action, &QAction::triggered, this, [target, id] {
            SendCommand(target, id, Platform::CN_COMMAND, 0);
        });
    }
    return menu;
}

void CStaticRichEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateContextMenu();
    menu->exec(event->globalPos());
    // exec returns after the choice has been handled; without the delete, each opening would leave
    // another menu as a child of the control.
    delete menu;
}

} // namespace Tolvhus
