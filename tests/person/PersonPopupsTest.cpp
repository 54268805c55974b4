/*
 * Checks the popups that a person's record opens: events and notes, the to-do note, the
 * relationship and the links. The fixture installs the real popups as hooks, so that a call on a
 * person ends in a dialog. Such a test hands WithPopup two functions, one that opens the popup and
 * one that inspects it and closes it with a key. What the second one sees is copied into local
 * variables, because most checks come after the popup has closed. The events text is also written
 * straight into a text control and compared line by line.
 */
#include "app/controls/HyperlinkCtrl.h"
#include "app/controls/ScrollableDialogControl.h"
#include "app/controls/StaticRichEdit.h"
#include "foundation/Screens.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/PersonPopupHooks.h"
#include "model/Source.h"
#include "person/PersonPopups.h"
#include "person/PopupEventsAndNotesDialog.h"
#include "person/PopupKinshipDialog.h"
#include "person/PopupLinksDialog.h"
#include "person/PopupToDoDialog.h"
#include "platform/Theme.h"
#include "tests/person/EventEditTestSupport.h"
#include "tests/person/PopupTestSupport.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Tolvhus;
using EventTest::AddEvent;
using PopupTest::WithPopup;

namespace {

// Sets both parts of a note. A part not wanted is set to an empty text, so one helper serves
// public, confidential and mixed notes.
CNote Note(const QString& open, const QString& confidential = QString())
{
    CNote note;
    note.SetText(NotePublic, open);
    note.SetText(NoteConfidential, confidential);
    return note;
}

// The format of the first character of a paragraph.
QTextCharFormat FormatOfLine(const CStaticRichEdit& control, int line)
{
    QTextCursor cursor(control.document()->findBlockByNumber(line));
    // A cursor reports the format of the character before it, so it is moved past the first one.
    // On an empty paragraph the move would lead into the next, so the function is meant for lines
    // with text.
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat();
}

// The popups installed for the records, as the program does.
class PopupsFixture : public EventTest::EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // The hooks are shared by the whole program, so the former ones are kept and put back in
        // TearDown, before the base takes down its records.
        m_pPrevious = SetPersonPopupHooks(&GetPersonPopups());
        // Popups are placed relative to this work area, so the expected positions hold on a screen
        // whose usable part does not begin at 0, 0.
        work = GetWorkAreaAtPoint(QPoint(0, 0));
    }
    void TearDown() override
    {
        SetPersonPopupHooks(m_pPrevious);
        EditFixture::TearDown();
    }
    QRect work;

private:
    CPersonPopupHooks* m_pPrevious = nullptr;
};

} // namespace

TEST_F(PopupsFixture, EventsAndNotesListEveryEventWithItsSourcesAndNotes)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* per = Man(QStringLiteral("Per"));
    anna->SetOccupations(QStringLiteral("Piga"));
    CFamily* withPer = Family(per, anna);
    // A family without a husband tries two things: its event must name the partner as "?", and its
    // note must not be listed at all.
    CFamily* alone = Family(nullptr, anna);
    withPer->SetNote(Note(QStringLiteral("Bodde i Uppsala")));
    alone->SetNote(Note(QStringLiteral("Syns inte")));
    // Confidential only, so the closing section gets its heading and then just the greyed text.
    anna->SetNote(Note(QString(), QStringLiteral("Hemligt")));

    // The birth has it all: full date, place, source with reference and quotation, and both kinds
    // of note. It sets the longest pattern an event can show in this test.
    CEvent* birth = AddEvent(anna->GetEvents(), EventBirth, "1850-03-04", uppsala);
    CSourceCitation citation;
    citation.SetSource(kyrkbok);
    citation.SetReference(QStringLiteral("s. 12"));
    citation.SetNote(Note(QStringLiteral("Hemdop")));
    birth->SetCitation(citation);
    birth->SetNote(Note(QStringLiteral("Tvilling"), QStringLiteral("Oäkta")));
    // The death has a year without a place, a cause in the extra text and a confidential note
    // alone, which follows without an empty line.
    CEvent* death = AddEvent(anna->GetEvents(), EventDeath, "1920");
    death->SetExtraText(QStringLiteral("Lunginflammation"));
    death->SetNote(Note(QString(), QStringLiteral("Enligt grannen")));
    // Family events are added after the death, yet must come out between birth and death. The
    // order of the text is therefore not the order of adding, and the undated engagement lands
    // before the marriage.
    AddEvent(withPer->GetEvents(), EventMarriage, "1875");
    AddEvent(alone->GetEvents(), EventEngagement, "");

    CStaticRichEdit text;
    WriteEventsAndNotes(text, anna);
    const QStringList lines = text.GetText().split(QStringLiteral("\r\n"));
    const QStringList expected = {
        QStringLiteral("Anna Holm"),
        QString(),
        QStringLiteral("Piga"),
        QString(),
        QStringLiteral("Född 1850-03-04 Uppsala"),
        QStringLiteral("Källa: Kyrkbok, s. 12"),
        QStringLiteral("Citat: Hemdop"),
        QString(),
        QStringLiteral("Tvilling"),
        QString(),
        QStringLiteral("Oäkta"),
        QString(),
        QStringLiteral("Förlovad med ?  "), // no partner, no date, no place: the blanks stay
        QString(),
        QStringLiteral("Gift med Per Holm 1875 "),
        QString(),
        QStringLiteral("Död 1920 "),
        QStringLiteral("Dödsorsak: Lunginflammation"),
        QStringLiteral("Enligt grannen"), // only a confidential note: no empty line before it
        QString(),
        QStringLiteral("Noteringar om Anna Holm och Per Holm"),
        QStringLiteral("Bodde i Uppsala"),
        QString(),
        QStringLiteral("Noteringar"),
        QString(),
        QStringLiteral("Hemligt"),
    };
    EXPECT_EQ(lines, expected);
    // The comparison above goes on after a failure and prints both lists. This one stops the test,
    // as the style checks below pick paragraphs by their number in the list.
    ASSERT_EQ(lines.size(), expected.size());

    // The colour that marks confidential text.
    const QColor grey = Platform::SystemColor(Platform::COLOR_GRAYTEXT);
    struct Style {
        int line;
        bool bold, italic, greyed;
    };
    // Line numbers count from 0 in the expected list and name lines with text. Headings and events
    // are bold, source and quotation italic, and confidential notes greyed: 8 is the public
    // "Tvilling" and 10 the confidential "Oäkta".
    for (const Style& s : {Style{0, true, false, false}, Style{2, true, false, false}, Style{4, true, false, false},
                           Style{5, false, true, false}, Style{6, false, true, false}, Style{8, false, false, false},
                           Style{10, false, false, true}, Style{12, true, false, false}, Style{17, false, false, false},
                           Style{18, false, false, true},
                           Style{20, true, false, false}, Style{21, false, false, false}, Style{23, true, false, false},
                           Style{25, false, false, true}}) {
        const QTextCharFormat format = FormatOfLine(text, s.line);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, s.bold) << s.line;
        EXPECT_EQ(format.fontItalic(), s.italic) << s.line;
        // The property is asked for first, since a format without a foreground still returns a
        // default colour, which should not pass for a deliberate one.
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().color() == grey, s.greyed)
            << s.line;
    }

    // Seen from the husband: the wife is the partner of the family note.
    CStaticRichEdit husband;
    // Per has no events of his own, so the marriage and the note come from the family he shares
    // with Anna. Her birth, occupation and own notes must not appear, and the names in the heading
    // change places.
    WriteEventsAndNotes(husband, per);
    EXPECT_EQ(husband.GetText().toStdString(),
              "Per Holm\r\n\r\nGift med Anna Holm 1875 \r\n\r\nNoteringar om Per Holm och Anna Holm\r\nBodde i Uppsala");
    // A person without events or notes: the name alone.
    CStaticRichEdit plain;
    WriteEventsAndNotes(plain, Woman(QStringLiteral("Lisa")));
    EXPECT_EQ(plain.GetText().toStdString(), "Lisa Holm");
}

TEST_F(PopupsFixture, TheEventsPopupWrapsAtItsLimitAndClosesWithEscape)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // Each of the 60 placeholder letters becomes a phrase of nine characters, giving a single
    // paragraph of 540 that is far too long for one line.
    anna->SetNote(Note(QString(60, u'x').replace(u'x', QStringLiteral("lång rad "))));
    // Tested for null after the popup has closed, but not followed then; everything needed from
    // the dialog is read while it is open.
    CPopupEventsAndNotesDialog* shown = nullptr;
    uint32_t limit = 0, contentWidth = 0;
    QRect geometry;
    int displayLines = 0;
    // Opens through the record, so the path by way of the installed hooks is tested along with the
    // dialog.
    const bool opened = WithPopup([&] { anna->ShowEventsAndNotesPopup(work.left() + 30, work.top() + 40); },
                                  [&](CPopupDialog& popup) {
                                      shown = dynamic_cast<CPopupEventsAndNotesDialog*>(&popup);
                                      if (shown) {
                                          limit = shown->GetWidthLimit();
                                          contentWidth = shown->GetContentWidth();
                                          geometry = shown->geometry();
                                          displayLines = shown->GetDisplay()->document()->lineCount();
                                          // The note is the last paragraph of the text. Wrapping
                                          // does not split a paragraph, so its lines are counted
                                          // in its layout.
                                          const QTextBlock last = shown->GetDisplay()->document()->lastBlock();
                                          displayLines = last.layout()->lineCount();
                                      }
                                      PopupTest::SavedScreenshot(popup, QStringLiteral("popup-events-and-notes.png"));
                                      // Comes last, as the dialog must still be open for the
                                      // readings and the picture above.
                                      PopupTest::PressEscape(popup);
                                  });
    ASSERT_TRUE(opened);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(contentWidth, limit); // the long line is cut to the limit
    EXPECT_GT(displayLines, 1);     // and wraps
    // The popup opens with its corner exactly at the point asked for, since there is room for it
    // there.
    EXPECT_EQ(geometry.topLeft(), QPoint(work.left() + 30, work.top() + 40));
}

TEST_F(PopupsFixture, TheToDoPopupShowsThePublicTextInTooltipColours)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // The public text is made long enough to reach the width limit, and the confidential part is
    // there to be found missing.
    anna->SetToDoNote(Note(QStringLiteral("Sök i husförhörslängden ") + QString(40, u'x').replace(u'x', "och mer "),
                           QStringLiteral("Hemlig")));
    QString text;
    uint32_t width = 0;
    QColor background, displayBase;
    const bool opened = WithPopup([&] { anna->ShowToDoPopup(work.left() + 10, work.top() + 10); },
                                  [&](CPopupDialog& popup) {
                                      // Throws if another popup was opened, so the readings below
                                      // cannot come from the wrong dialog.
                                      auto& todo = dynamic_cast<CPopupToDoDialog&>(popup);
                                      text = todo.GetDisplay()->GetText();
                                      width = todo.GetContentWidth();
                                      background = todo.GetBackgroundColor();
                                      // The text control has a background of its own, which must
                                      // match that of the popup, or it would stand out as a box.
                                      displayBase = todo.GetDisplay()->palette().color(QPalette::Base);
                                      PopupTest::SavedScreenshot(popup, QStringLiteral("popup-todo.png"));
                                      PopupTest::PressEscape(popup);
                                  });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sök i husförhörslängden")));
    EXPECT_FALSE(text.contains(QStringLiteral("Hemlig")));
    // The long text makes the content exactly as wide as the limit, not wider.
    EXPECT_EQ(width, CPopupToDoDialog::kWidthLimit);
    EXPECT_EQ(background, Platform::SystemColor(Platform::COLOR_INFOBK));
    EXPECT_EQ(displayBase, Platform::SystemColor(Platform::COLOR_INFOBK));
}

TEST_F(PopupsFixture, TheRelationshipPopupShowsDetailsOnRequest)
{
    // This first dialog is made directly, without the hooks, and serves to find the margin that
    // the sizes further down are built from.
    CPopupKinshipDialog brief(nullptr);
    brief.SetContent(work.left() + 20, work.top() + 20, QStringLiteral("Farfar"), QString(), true);
    brief.Create();
    // No detail text was given, so there is nothing for the link to open.
    EXPECT_TRUE(brief.GetMoreLink()->isHidden());
    const QSize briefSize = brief.MeasureText(QStringLiteral("Farfar"));
    // What the client height has beyond the text is split between top and bottom: a height of 30
    // with a text of 14 gives 8.
    const int margin = (brief.GetClientRect().height() - briefSize.height()) / 2;
    // The division above drops an odd pixel, so this holds only if the space can be shared
    // equally. With a height of 31 the margin would still be 8, and 14 + 16 is not 31.
    EXPECT_EQ(brief.GetClientRect().height(), briefSize.height() + 2 * margin);

    // A long wording wraps at a third of the work area.
    const QString longText = QString(30, u'x').replace(u'x', QStringLiteral("sonson till "));
    // The line break makes the detail two lines, so its measured height differs from that of a
    // single line.
    const QString detail = QStringLiteral("Per Holm är farfar till Anna Holm.\nDe har gemensamma anor i sju led.");
    QPoint corner;
    QSize detailSize;
    bool linkShown = false, linkHiddenAfter = false, detailsShown = false;
    QString textAfter, linkText;
    const bool opened = WithPopup(
        [&] { GetPersonPopups().ShowKinship(work.left() + 20, work.top() + 20, longText, detail, 1); },
        [&](CPopupDialog& popup) {
            auto& kinship = dynamic_cast<CPopupKinshipDialog&>(popup);
            // The width is held to a third of the work area, and the height beyond one line shows
            // that the rest was wrapped and not cut off.
            EXPECT_LE(kinship.MeasureText(longText).width(), work.width() / 3);
            EXPECT_GT(kinship.MeasureText(longText).height(), QFontMetrics(kinship.font()).height());
            // The client area is as wide as text and margins need, but not narrower than the
            // minimum less its two borders. With a text of 300, a margin of 8, a minimum of 120
            // and a border of 1, it is the larger of 316 and 118.
            EXPECT_EQ(kinship.GetClientRect().width(),
                      std::max(kinship.MeasureText(longText).width() + 2 * margin,
                               kinship.GetMinimumWidth() - 2 * kinship.GetBorderWidth()));
            linkShown = kinship.GetMoreLink()->isVisible();
            linkText = kinship.GetMoreLink()->GetMarkup();
            // The link has to lie within the popup, whose size is otherwise worked out from the
            // text.
            EXPECT_TRUE(kinship.rect().contains(kinship.GetMoreLink()->geometry()));
            PopupTest::SavedScreenshot(popup, QStringLiteral("popup-kinship.png"));
            corner = kinship.pos();
            // Stands in for a click on the link. The switch happens during the call, so the new
            // state can be read on the next line.
            emit kinship.GetMoreLink()->linkActivated(QStringLiteral("#"));
            detailsShown = kinship.IsShowingDetails();
            linkHiddenAfter = kinship.GetMoreLink()->isHidden();
            textAfter = kinship.GetTextControl()->toPlainText();
            detailSize = kinship.MeasureText(detail);
            // Showing the details changes the size while the upper left corner stays where it was.
            EXPECT_EQ(kinship.pos(), corner);
            // With the link hidden, the height is just the detail text and its two margins; no
            // room is kept for the link.
            EXPECT_EQ(kinship.GetClientRect().size(),
                      QSize(std::max(detailSize.width() + 2 * margin,
                                     kinship.GetMinimumWidth() - 2 * kinship.GetBorderWidth()),
                            detailSize.height() + 2 * margin));
            PopupTest::SavedScreenshot(popup, QStringLiteral("popup-kinship-details.png"));
            PopupTest::PressEscape(popup);
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(linkShown);
    EXPECT_EQ(linkText, QStringLiteral("<a>Mera >></a>"));
    EXPECT_TRUE(detailsShown);
    EXPECT_TRUE(linkHiddenAfter);
    EXPECT_EQ(textAfter, detail);
}

TEST_F(PopupsFixture, TheMainPersonsRelationshipOpensFromTheRecordAndEnterCloses)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // Being the main person is what decides the wording here, as no other relative is involved.
    doc->SetMainPerson(anna, false);
    QString text;
    // Starts as true, so that the false expected at the end must have been read from the popup.
    bool link = true;
    const bool opened = WithPopup([&] { anna->ShowKinshipPopup(work.left() + 5, work.top() + 5); },
                                  [&](CPopupDialog& popup) {
                                      auto& kinship = dynamic_cast<CPopupKinshipDialog&>(popup);
                                      text = kinship.GetTextControl()->toPlainText();
                                      link = kinship.GetMoreLink()->isVisible();
                                      // Enter is tried here, while the other popups are closed
                                      // with Escape. WithPopup must come back after either.
                                      QTest::keyClick(&popup, Qt::Key_Return);
                                  });
    ASSERT_TRUE(opened);
    EXPECT_EQ(text, QStringLiteral("Anna Holm är huvudperson"));
    EXPECT_FALSE(link);
}

TEST_F(PopupsFixture, TheLinksPopupHasALinkPerDocumentAndScrollsWhenCut)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // Adds an entry with an explicit document flag, because the popup lists documents and leaves
    // pictures out.
    auto add = [&](const QString& title, const QString& file, int document) {
        CMultimedia* entry = NewMultimedia();
        entry->SetTitle(title);
        entry->SetFile(file);
        entry->SetDocumentFlag(document);
        anna->GetMultimedias().Add(entry);
    };
    // Three cases: a picture that must not get a link, a document with a title, and one without,
    // which is shown as "(Namnlös)".
    add(QStringLiteral("Porträtt"), QStringLiteral("anna.jpg"), 0);
    add(QStringLiteral("Hembygdsföreningen"), QStringLiteral("https://example.org/"), 1);
    add(QString(), QStringLiteral("brev.pdf"), 1);

    std::vector<std::pair<int, QString>> links;
    const bool opened = WithPopup([&] { anna->ShowLinksPopup(work.left() + 10, work.top() + 10); },
                                  [&](CPopupDialog& popup) {
                                      auto& dialog = dynamic_cast<CPopupLinksDialog&>(popup);
                                      // Number and markup are copied out, as the link controls
                                      // belong to a popup that is about to close.
                                      for (CHyperlinkCtrl* link : dialog.GetLinks())
                                          links.emplace_back(Platform::GetDlgCtrlID(link), link->GetMarkup());
                                      EXPECT_EQ(dialog.GetLinks().at(0)->GetLink(), QStringLiteral("https://example.org/"));
                                      // Two links fit, so there is nothing to scroll.
                                      EXPECT_EQ(dialog.GetContainer()->GetMaxScrollPos(), 0);
                                      PopupTest::SavedScreenshot(popup, QStringLiteral("popup-links.png"));
                                      PopupTest::PressEscape(popup);
                                  });
    ASSERT_TRUE(opened);
    // The numbers start at 30000 and follow the links shown, not the entries: the picture comes
    // first in the list but uses up no number.
    EXPECT_EQ(links, (std::vector<std::pair<int, QString>>{{30000, QStringLiteral("<a>Hembygdsföreningen</a>")},
                                                           {30001, QStringLiteral("<a>(Namnlös)</a>")}}));

    // More links than the work area holds: the popup is cut and its content scrolls.
    for (int i = 0; i < 200; ++i)
        add(QStringLiteral("Länk %1").arg(i), QStringLiteral("https://example.org/%1").arg(i), 1);
    int range = 0;
    QRect geometry;
    // Opens anew, now with 202 documents, so that the content is taller than any work area could
    // show.
    ASSERT_TRUE(WithPopup([&] { anna->ShowLinksPopup(work.left() + 10, work.top() + 10); },
                          [&](CPopupDialog& popup) {
                              auto& dialog = dynamic_cast<CPopupLinksDialog&>(popup);
                              range = dialog.GetContainer()->GetMaxScrollPos();
                              geometry = dialog.geometry();
                              PopupTest::PressEscape(popup);
                          }));
    EXPECT_GT(range, 0);
    // Asked to open 10 below the upper edge, the popup is moved up to the edge itself, because at
    // full work area height it would otherwise reach out below.
    EXPECT_EQ(geometry.top(), work.top());
    EXPECT_EQ(geometry.height(), work.height());
}
