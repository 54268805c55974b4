// The numbered endnotes of the reports that tell events: the marks in the
// text and the table of citations after the last section.

#include "reports/Report.h"

#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Event.h"
#include "model/Note.h"
#include "model/Source.h"

namespace Tolvhus {

namespace {

// A note's public text without the tabs and line breaks at its end.
QString TrimmedNoteText(const CNote& note)
{
    QString text = note.GetText(NotePublic);
    // Emptiness is tested first because back() needs a character. Trailing spaces stay: "Lund\r\n"
    // becomes "Lund", but "Lund " is unchanged.
    while (!text.isEmpty() && (text.back() == u'\t' || text.back() == u'\n' || text.back() == u'\r'))
        text.chop(1);
    return text;
}

// "Titel: ... . Författare: ... . Publicering: ... . " for the notes that
// have a public text.
QString SourceDetails(const CSource& source, const CLanguage& language)
{
    QString text;
    const auto part = [&](bool has, const CNote& note, int32_t word) {
        // A part with no public text is left out together with its label.
        if (!has || note.IsEmpty(NotePublic))
            return;
        if (!text.isEmpty())
            text += u' ';
        text += language.GetWord(word) + QStringLiteral(": ") + TrimmedNoteText(note) + QStringLiteral(". ");
    };
    part(source.HasTitleNote(), source.GetTitleNote(), 204);
    part(source.HasAuthorNote(), source.GetAuthorNote(), 23);
    part(source.HasPublicationNote(), source.GetPublicationNote(), 172);
    return text;
}

} // namespace

// Registers the event's source in the list while the text is being written and returns the mark to
// put after it, such as " [3]". The same list must later go to WriteSourceNotes, where number 3 is
// row 2.
CTextItem CReport::GetSourceNoteMark(CSourceNoteList& notes, CEvent* event, bool exact) const
{
    const int number = notes.Add(event, exact);
    // Zero means there is no note to refer to, so the text gets an empty item and no brackets.
    if (number == 0)
        return CTextItem();
    return CTextItem(QStringLiteral(" [%1]").arg(number));
}

void CReport::WriteSourceNotes(const CSourceNoteList& notes, bool detailed) const
{
    // Without notes not even the heading is written.
    if (m_pLayout == nullptr || notes.GetCount() == 0)
        return;
    const CLanguage language(m_nLanguage);
    const int32_t size = m_nFontSize;

    CLayoutParagraph* heading = NewLayoutParagraph(language.GetWord(185));
    // Scales the heading with the report's font: size 110 gives 130. Multiplying before dividing
    // keeps the fraction from being lost.
    heading->SetFontSize(size * 13 / 11);
    heading->SetBold(true);
    m_pLayout->AddElement(heading, true);
    m_pLayout->AddElement(NewLayoutParagraph(), false);

    CLayoutTable* table = NewLayoutTable();
    // The padding grows with the font as well; size 110 gives 77.
    table->m_nCellPadding = size * 7 / 10;
    for (uint32_t i = 0; i < notes.GetCount(); ++i) {
        const int32_t row = static_cast<int32_t>(i);
        const CSourceCitation citation = notes.GetCitation(row);
        table->AddText(row, 0, QStringLiteral("[%1]").arg(i + 1));
        table->AddElement(row, 1, NewLayoutParagraph(MarkLinks(citation.GetFullText())));
        // The short form ends here, with only the number and the citation's full text in the row.
        if (!detailed)
            continue;
        const CNote quotation = citation.GetNote();
        if (!quotation.IsEmpty(NotePublic)) {
            table->AddElement(row, 1, NewLayoutParagraph());
            const CArray<CText> lines = quotation.GetParagraphs(NotePublic);
            for (uint32_t k = 0; k < lines.GetCount(); ++k) {
                CLayoutParagraph* line = NewLayoutParagraph(lines.GetAt(k));
                line->SetItalic(true);
                // Each quoted paragraph is kept whole, while the row itself is released below, so
                // a long quotation can continue on the next page between paragraphs.
                line->m_bKeepTogether = 1;
                table->AddElement(row, 1, line);
            }
            table->GetRow(row)->m_bKeepTogether = 0;
        }
        table->AddElement(row, 1, NewLayoutParagraph());
        // A citation may lack a source; the row then ends after the blank paragraph.
        if (const CSource* source = citation.GetSource()) {
            const QString details = SourceDetails(*source, language);
            if (!details.isEmpty()) {
                table->AddElement(row, 1, NewLayoutParagraph(details));
                table->AddElement(row, 1, NewLayoutParagraph());
            }
        }
    }
    // The table is handed to the layout once all rows are filled.
    m_pLayout->AddElement(table, false);
}

} // namespace Tolvhus
