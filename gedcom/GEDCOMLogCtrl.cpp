/*
 * Cuts a log text into lines, paints them by their mark and moves the selection from mark to mark.
 * Load passes the text of ReadText to SetText, which stores it, has CountLines rebuild the line
 * table and then sets the item count. The table holds offsets into m_text, so text and table may
 * only change together, as they do in SetText. Drawing and jumping both find the lines through
 * that table.
 */
#include "gedcom/GEDCOMLogCtrl.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/SimpleFile.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QPainter>

#include <algorithm>

namespace Tolvhus {

CGEDCOMLogCtrl::CGEDCOMLogCtrl(QWidget* parent) : CSingleSelectionListView(parent)
{
    // One untitled column as wide as the client area.
    setHeaderHidden(true);
    InsertColumn(0, QString(), viewport()->width());
    SetMinimumColumnWidth(1);
    m_theme.Open(this);
}

CGEDCOMLogCtrl::~CGEDCOMLogCtrl()
{
    m_theme.Close();
}

QString CGEDCOMLogCtrl::ReadText(const QString& path)
{
    CSimpleFile file;
    file.Open(path, CSimpleFile::ModeText);
    const CArray<char16_t> chars = file.ReadChars(file.GetSize() / 2);
    file.Close();
    return QString::fromUtf16(chars.GetData(), chars.GetCount());
}

void CGEDCOMLogCtrl::Load(const QString& path)
{
    QString text;
    const bool read = RunGuarded([&] { text = ReadText(path); });
    SetText(read ? text : QString());
}

void CGEDCOMLogCtrl::SetText(const QString& text)
{
    m_text = text;
    // The table is filled before the count is set, because GetLine and DrawLine check an index
    // against the count and then rely on the table.
    CountLines();
    SetItemCount(int(m_lines.GetCount()));
    if (GetItemCount() > 0)
        SelectItem(GetItemCount() - 1);
}

void CGEDCOMLogCtrl::CountLines()
{
    // CR LF and LF CR end one line each; a lone CR or LF ends one too; a
    // last line without a line end counts when it holds characters.
    const char16_t* s = reinterpret_cast<const char16_t*>(m_text.constData());
    const int32_t n = int32_t(m_text.size());
    // Walked twice, first to count and then to fill, so the table gets its final size before the
    // entries go in. "a\r\n\r\nb" gives (0,1), (3,0) and (5,1): the empty line keeps its own
    // entry.
    const auto walk = [&](auto&& line) {
        int32_t start = 0;
        int32_t i = 0;
        while (i < n) {
            const char16_t c = s[i];
            if (c == u'\r' || c == u'\n') {
                line(start, i - start);
                // Only the opposite character joins the pair, so "\n\n" ends two lines.
                const char16_t pair = c == u'\r' ? u'\n' : u'\r';
                i += (i + 1 < n && s[i + 1] == pair) ? 2 : 1;
                start = i;
            } else {
                ++i;
            }
        }
        if (start < n)
            line(start, n - start);
    };
    uint32_t count = 0;
    walk([&](int32_t, int32_t) { ++count; });
    m_lines.SetSize(0);
    m_lines.SetSize(count);
    uint32_t k = 0;
    walk([&](int32_t start, int32_t length) { m_lines[k++] = LineType{start, length}; });
}

QString CGEDCOMLogCtrl::GetLine(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return QString();
    const LineType& l = m_lines[index];
    return m_text.mid(l.Start, l.Length);
}

QColor CGEDCOMLogCtrl::GetLineColor(const QString& line)
{
    if (line.startsWith(QLatin1String("***")))
        return QColor(255, 0, 0);
    if (line.startsWith(QLatin1String(" **")))
        return QColor(128, 0, 0);
    if (line.startsWith(QLatin1String("  *")))
        return QColor(0, 0, 128);
    return Platform::SystemColor(Platform::COLOR_WINDOWTEXT);
}

void CGEDCOMLogCtrl::DrawLine(QPainter* painter, int index, const QRect& rect) const
{
    const int state = GetItemDrawState(index);
    m_theme.DrawItemBackground(painter, 1, 0, state, rect);
    if (index < 0 || index >= GetItemCount())
        return;
    const QString line = GetLine(index);
    painter->save();
    painter->setPen(GetLineColor(line));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    painter->restore();
}

// The marks "*** ", " ** " and "  * " share a star as third character, so one test finds all
// three; the length test comes first to keep the access within the line. The summary lines at the
// end of a log begin with "  * " and are stops as well. The search does not wrap.
void CGEDCOMLogCtrl::GoToNextMark()
{
    int selected = 0;
    if (!GetSelectedItem(selected))
        return;
    for (int i = selected + 1; i < GetItemCount(); ++i) {
        const LineType& l = m_lines[i];
        if (l.Length >= 4 && m_text.at(l.Start + 2) == u'*') {
            SelectItem(i);
            return;
        }
    }
}

void CGEDCOMLogCtrl::GoToPreviousMark()
{
    int selected = 0;
    if (!GetSelectedItem(selected))
        return;
    for (int i = selected - 1; i >= 0; --i) {
        const LineType& l = m_lines[i];
        if (l.Length >= 4 && m_text.at(l.Start + 2) == u'*') {
            // The context lines above the mark come into view first.
            scrollTo(model()->index(std::max(0, i - 4), 0), QAbstractItemView::EnsureVisible);
            SelectItem(i);
            return;
        }
    }
}

} // namespace Tolvhus
