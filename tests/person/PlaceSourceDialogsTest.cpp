// The place, source, citation and new-name dialogs, the quality combo box
// and finding or creating a place by name.
#include "EventEditTestSupport.h"

#include "app/controls/EditControls.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "model/FamilyArchive.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSourceCitationDialog.h"
#include "person/EditSourceDialog.h"
#include "person/NewPlaceDialog.h"
#include "person/PersonIds.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Reads the state of the button itself, so the dialog must already have been created: GetDlgItem's
// result is dereferenced without a null check.
bool OkEnabled(Platform::CDialog& dialog)
{
    return dialog.GetDlgItem(Platform::IDOK)->isEnabled();
}

// Sends one key event per character, so the field goes through the same path as for a user. The
// text goes in at the cursor and existing text stays, so a caller that wants to append must place
// the cursor first.
void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

// Row numbers and quality values differ: row 0 holds 4 (unknown) and rows 1 to 4 hold 0 to 3. Code
// that uses the current index as the quality would be wrong for every row, which is why the box is
// read and set through GetQuality and SetQuality.
TEST(SourceCitationQualityComboBox, ItemsDataAndSelection)
{
    CSourceCitationQualityComboBox box;
    box.FillItems();
    ASSERT_EQ(box.count(), 5);
    const int32_t qualities[] = {4, 0, 1, 2, 3};
    const char* texts[] = {"Okänd", "0 = Ej tillförlitlig", "1 = Kan ifrågasättas",
                           "2 = Ganska tillförlitlig (sekundär källa)", "3 = Helt tillförlitlig (primär källa)"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(box.itemText(i), QString::fromUtf8(texts[i]));
        EXPECT_EQ(box.itemData(i).toInt(), qualities[i]);
    }
    // With no row selected the quality reads as 0, the same value as the lowest rating and not the
    // 4 that stands for unknown.
    box.setCurrentIndex(-1);
    EXPECT_EQ(box.GetQuality(), 0);
    box.SetQuality(4);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.GetQuality(), 4);
    // The value is looked up in the item data: quality 2 selects row 3, the fourth text.
    box.SetQuality(2);
    EXPECT_EQ(box.currentText(), QString::fromUtf8(texts[3]));
    box.SetQuality(9); // no such item: the selection stays
    EXPECT_EQ(box.GetQuality(), 2);
}

// The lookup is case-sensitive, so "Uppsala" and "uppsala" are two places. The out parameter tells
// the caller whether the returned place was added by this call.
TEST(Places, FindOrCreateComparesExactly)
{
    FamilyArchive archive;
    // The archive takes the place over from the unique_ptr; the raw pointer it returns serves
    // below to check identity, not just equal names.
    CPlace* uppsala = archive.put(std::unique_ptr<CPlace>(NewPlace()));
    uppsala->SetName(QStringLiteral("Uppsala"));
    const CPlaces& places = archive.Places();
    // Starts as true so that the first lookup, which finds an existing place, has to write false
    // itself. A call that set the flag only on creation would fail here.
    bool created = true;
    EXPECT_EQ(archive.FindOrCreatePlace(QStringLiteral("Uppsala"), created), uppsala);
    EXPECT_FALSE(created);
    CPlace* lower = archive.FindOrCreatePlace(QStringLiteral("uppsala"), created);
    EXPECT_TRUE(created);
    EXPECT_NE(lower, uppsala);
    EXPECT_EQ(lower->GetName(), QStringLiteral("uppsala"));
    EXPECT_EQ(places.GetCount(), 2u);
    // The new place is appended after the existing one, at index 1, and the next lookup finds it
    // there instead of adding a third.
    EXPECT_EQ(places.GetAt(1), lower);
    EXPECT_EQ(archive.FindOrCreatePlace(QStringLiteral("uppsala"), created), lower);
    EXPECT_FALSE(created);
}

// Adds nothing to EditFixture; it only gives these tests their common name. They start from the
// place uppsala and the source kyrkbok.
class PlaceSourceDialogs : public EditFixture {};

// The dialog works on its own copy: SetPlace hands the data in, Create fills the fields, OK writes
// them to the copy, and GetPlace reads it back. Three dialogs cover an extended note, a blanked
// one and one whose removal leaves nothing.
TEST_F(PlaceSourceDialogs, PlaceDialogEnablesOkOnAChangeAndStoresTheNote)
{
    CEditPlaceDialog dialog;
    dialog.SetPlace(*uppsala);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QStringLiteral("Uppsala"));
    auto* note = dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Domkyrkan"));
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-place-dialog.png")).isEmpty());

    // A freshly filled text field has its cursor at the start, so without this move the typed
    // words would land in front of "Domkyrkan".
    note->moveCursor(QTextCursor::End);
    Type(note, QStringLiteral(" och slottet"));
    EXPECT_TRUE(OkEnabled(dialog));
    dialog.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    EXPECT_EQ(dialog.GetPlace().GetNote().GetText(NotePublic), QStringLiteral("Domkyrkan och slottet"));
    // The archive's place is the caller's business.
    EXPECT_EQ(uppsala->GetNote().GetText(NotePublic), QStringLiteral("Domkyrkan"));

    // A blank note deletes it; the confidential text no field shows stays.
    CNote both = PublicNote(QStringLiteral("Allmänt"));
    both.SetText(NoteConfidential, QStringLiteral("Hemligt"));
    uppsala->SetNote(both);
    CEditPlaceDialog blank;
    blank.SetPlace(*uppsala);
    blank.Create();
    // Two spaces count as blank just like an empty field, so the public text is removed and not
    // stored as spaces.
    blank.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("  "));
    blank.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    EXPECT_TRUE(blank.GetPlace().GetNote().IsEmpty(NotePublic));
    EXPECT_EQ(blank.GetPlace().GetNote().GetText(NoteConfidential), QStringLiteral("Hemligt"));

    // This place has a public text only. Clearing it leaves no text of either kind, so the place
    // ends up with no note object at all and GetNotePtr returns null. Above, the confidential text
    // kept the note alive.
    CPlace plain;
    plain.SetNote(PublicNote(QStringLiteral("x")));
    CEditPlaceDialog removing;
    removing.SetPlace(plain);
    removing.Create();
    removing.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->clear();
    removing.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    EXPECT_EQ(removing.GetPlace().GetNotePtr(), nullptr);
}

// Each note field is stored independently: the title note is filled in, the author note removed
// and the publication note given two lines, all with one OK. The name is left alone and must come
// through unchanged.
TEST_F(PlaceSourceDialogs, SourceDialogStoresItsThreeNotes)
{
    // Gives the author note a text before the dialog copies the source; otherwise clearing the
    // field later would have nothing to remove.
    kyrkbok->SetAuthorNote(PublicNote(QStringLiteral("Prästen")));
    CEditSourceDialog dialog;
    dialog.SetSource(*kyrkbok);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QStringLiteral("Kyrkbok"));
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-source-dialog.png")).isEmpty());
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_SOURCE_TITLE_NOTE)->setPlainText(QStringLiteral("Födde och döpte"));
    EXPECT_TRUE(OkEnabled(dialog));
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_SOURCE_AUTHOR_NOTE)->clear();
    // The text field separates lines with a bare \n, while the stored note uses \r\n, so
    // "1850\n1851" comes back one character longer.
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_SOURCE_PUBLICATION_NOTE)->setPlainText(QStringLiteral("1850\n1851"));
    dialog.GetDlgItemAs<QPushButton>(Platform::IDOK)->click();
    const CSource& result = dialog.GetSource();
    EXPECT_EQ(result.GetName(), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(result.GetTitleNote().GetText(NotePublic), QStringLiteral("Födde och döpte"));
    EXPECT_FALSE(result.HasAuthorNote());
    EXPECT_EQ(result.GetPublicationNote().GetText(NotePublic), QStringLiteral("1850\r\n1851"));
}

// A read-only archive still lets the user open the dialogs and read them. Text fields become
// read-only, so their text can still be selected, while the quality box has to be disabled as a
// whole.
TEST_F(PlaceSourceDialogs, ReadOnlyArchiveShowsButNeverEnablesOk)
{
    // Set before any dialog is created, so that each one sees the read-only state while it sets up
    // its fields.
    SetReadOnly(true);
    CEditPlaceDialog place;
    place.SetPlace(*uppsala);
    place.Create();
    EXPECT_TRUE(place.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->isReadOnly());
    CEditSourceDialog source;
    source.SetSource(*kyrkbok);
    source.Create();
    for (uint32_t id : {IDC_SOURCE_TITLE_NOTE, IDC_SOURCE_AUTHOR_NOTE, IDC_SOURCE_PUBLICATION_NOTE})
        EXPECT_TRUE(source.GetDlgItemAs<QPlainTextEdit>(id)->isReadOnly());
    EXPECT_FALSE(OkEnabled(source));

    // Stands in for the almanac layer and records the calls made to it. It has to exist before the
    // two almanac commands are sent, since they are greyed without it.
    AlmanacRecorder almanac;
    CSourceCitation citation;
    citation.SetSource(kyrkbok);
    citation.SetReference(QStringLiteral("sid 4"));
    CEditSourceCitationDialog dialog;
    dialog.SetCitation(citation);
    dialog.show();
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.GetDlgItemAs<CDateEdit>(IDC_DATE)->isReadOnly());
    EXPECT_TRUE(dialog.GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE)->isReadOnly());
    EXPECT_TRUE(dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->isReadOnly());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_CITATION_QUALITY)->isEnabled());
    EXPECT_FALSE(OkEnabled(dialog));
    // The date dialog is greyed; the almanac and the calculator still work.
    EXPECT_FALSE(dialog.SendCommand(ID_DATE_FORMAT_HELP));
    // SendCommand returns false for a greyed command and true for one that ran. Both almanac
    // commands run although the citation was given no date, because they only look things up and
    // change nothing in the archive.
    EXPECT_TRUE(dialog.SendCommand(ID_SHOW_CALENDAR_AT_DATE));
    EXPECT_TRUE(dialog.SendCommand(ID_SHOW_CALCULATOR_AT_DATE));
    EXPECT_EQ(almanac.calls.size(), 2u);
    SetReadOnly(false);
}

// Follows one citation from no details, through an OK refused for a bad date, to a complete store.
// The same dialog is used throughout, so the second OK also shows that a refusal leaves it usable.
TEST_F(PlaceSourceDialogs, CitationDialogStoresItsDetails)
{
    CSourceCitation citation;
    citation.SetSource(kyrkbok);
    citation.SetQuality(1);
    CEditSourceCitationDialog dialog;
    dialog.SetCitation(citation);
    ASSERT_TRUE(dialog.Create());
    auto* quality = dialog.GetDlgItemAs<CSourceCitationQualityComboBox>(IDC_CITATION_QUALITY);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->text(), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(quality->GetQuality(), 1);
    // Nothing to rate yet: the quality box is disabled, and OK too.
    EXPECT_FALSE(quality->isEnabled());
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("edit-citation-dialog.png")).isEmpty());

    auto* reference = dialog.GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE);
    // One detail is enough to enable both the quality box and OK. The outer spaces are trimmed on
    // storing, so "  sid 12 " becomes "sid 12".
    Type(reference, QStringLiteral("  sid 12 "));
    EXPECT_TRUE(quality->isEnabled());
    EXPECT_TRUE(OkEnabled(dialog));
    auto* date = dialog.GetDlgItemAs<CDateEdit>(IDC_DATE);
    // Month 13 and day 40 can be typed freely; the date is checked when OK is sent, not at each
    // key.
    Type(date, QStringLiteral("1850-13-40"));
    // Created before OK is sent so that the error message is caught and its text can be compared.
    BoxScript boxes;
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Felaktigt datum.")});
    // The reference field was valid, yet it has not reached the citation: the date is checked
    // before any field is stored, so a refused OK changes nothing.
    EXPECT_TRUE(dialog.GetCitation().GetReference().isEmpty()); // nothing stored

    date->setText(QStringLiteral("1850-03-04"));
    dialog.GetDlgItemAs<QPlainTextEdit>(IDC_NOTE)->setPlainText(QStringLiteral("Född i Uppsala"));
    quality->SetQuality(3);
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    const CSourceCitation& result = dialog.GetCitation();
    EXPECT_EQ(result.GetSource(), kyrkbok);
    EXPECT_EQ(result.GetDate().FormatForInput(CLanguage()), QStringLiteral("1850-03-04"));
    EXPECT_EQ(result.GetReference(), QStringLiteral("sid 12"));
    EXPECT_EQ(result.GetQuality(), 3);
    EXPECT_EQ(result.GetNote().GetText(NotePublic), QStringLiteral("Född i Uppsala"));
}

// A rating needs something to rate. The reference is this citation's only detail, so clearing it
// disables the quality box, and OK then stores the unknown quality in place of the 2 it started
// with.
TEST_F(PlaceSourceDialogs, CitationWithoutDetailsGetsQualityUnknown)
{
    CSourceCitation citation;
    citation.SetSource(kyrkbok);
    citation.SetReference(QStringLiteral("sid 1"));
    citation.SetQuality(2);
    CEditSourceCitationDialog dialog;
    dialog.SetCitation(citation);
    dialog.Create();
    auto* quality = dialog.GetDlgItemAs<CSourceCitationQualityComboBox>(IDC_CITATION_QUALITY);
    EXPECT_TRUE(quality->isEnabled());
    dialog.GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE)->clear();
    EXPECT_FALSE(quality->isEnabled());
    EXPECT_EQ(quality->GetQuality(), 2); // the box still shows it
    dialog.SendCommand(Platform::IDOK);
    // The reset happens while storing, not in the box, which still showed 2. Reading the box
    // directly would therefore keep a rating for a citation without details.
    EXPECT_EQ(dialog.GetCitation().GetQuality(), CSourceCitation::QualityUnknown);
}

// The same three commands can be reached from the toolbar and by key. The two almanac commands
// pass the field's date on, while the date dialog reads the field and, on OK, writes it back.
TEST_F(PlaceSourceDialogs, CitationDateButtons)
{
    CSourceCitation citation;
    CEditSourceCitationDialog dialog;
    dialog.SetCitation(citation);
    dialog.show();
    dialog.Create();
    ASSERT_NE(dialog.GetToolbar(), nullptr);
    EXPECT_EQ(dialog.GetToolbar()->GetCommands(),
              (QList<uint32_t>{ID_DATE_FORMAT_HELP, ID_SHOW_CALENDAR_AT_DATE, ID_SHOW_CALCULATOR_AT_DATE}));
    bool handled = false;
    EXPECT_EQ(dialog.GetToolbar()->GetToolTipText(ID_SHOW_CALENDAR_AT_DATE, handled),
              QStringLiteral("Visa kalendern (Ctrl+A)"));
    auto* date = dialog.GetDlgItemAs<CDateEdit>(IDC_DATE);
    // An approximate date without a day: the calendar still receives year 1850 and month 5 from
    // it.
    date->setText(QStringLiteral("omkring 1850-05"));
    // Without the almanac layer its buttons are greyed.
    EXPECT_FALSE(dialog.SendCommand(ID_SHOW_CALENDAR_AT_DATE));
    EXPECT_FALSE(dialog.SendCommand(ID_SHOW_CALCULATOR_AT_DATE));
    // The dialog is already open when the recorder appears, yet the commands now run, so their
    // state is worked out when they are sent and not fixed in Create.
    AlmanacRecorder almanac;
    ASSERT_TRUE(dialog.SendCommand(ID_SHOW_CALENDAR_AT_DATE));
    ASSERT_TRUE(dialog.SendCommand(ID_SHOW_CALCULATOR_AT_DATE));
    ASSERT_EQ(almanac.calls.size(), 2u);
    EXPECT_EQ(almanac.calls[0].what, QStringLiteral("calendar"));
    EXPECT_EQ(almanac.calls[0].year, 1850);
    EXPECT_EQ(almanac.calls[0].month, 5);
    EXPECT_EQ(almanac.calls[1].what, QStringLiteral("calculator"));
    EXPECT_EQ(almanac.calls[1].year, 1850);

    // The date dialog (Ctrl+D): OK there puts its date into the field.
    OnNextModal([](Platform::CDialog& dateDialog) {
        EXPECT_EQ(dateDialog.windowTitle(), QStringLiteral("Datum"));
        // The date kinds have consecutive ids. Choosing this one turns "omkring" into "före",
        // while the year and month already in the field carry over.
        dateDialog.SendCommand(IDC_DATE_KIND_FIRST + 4); // before
        dateDialog.SendCommand(Platform::IDOK);
    });
    // The handler has to be registered before this key press: the date dialog is modal, so the
    // handler works it while the key press is still being processed.
    QTest::keyClick(date, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(date->text(), QStringLiteral("före 1850-05"));
    EXPECT_TRUE(OkEnabled(dialog));

    // Cancel leaves the field as it was.
    OnNextModal([](Platform::CDialog& dateDialog) {
        // Picks another kind first, so that Cancel has a change to throw away.
        dateDialog.SendCommand(IDC_DATE_KIND_FIRST + 10);
        dateDialog.SendCommand(Platform::IDCANCEL);
    });
    // True means that the command ran; it says nothing about how the date dialog was closed, which
    // here was with Cancel.
    EXPECT_TRUE(dialog.SendCommand(ID_DATE_FORMAT_HELP));
    EXPECT_EQ(date->text(), QStringLiteral("före 1850-05"));
}

// Both name dialogs share the field id and the m_strText result. The place part covers blank names
// and trimming, the source part the length limit.
TEST_F(PlaceSourceDialogs, NewPlaceAndSourceNames)
{
    BoxScript boxes;
    CNewPlaceDialog place;
    ASSERT_TRUE(place.Create());
    EXPECT_EQ(place.windowTitle(), QStringLiteral("Ny plats"));
    EXPECT_FALSE(OkEnabled(place));
    EXPECT_FALSE(SavedScreenshot(place, QStringLiteral("new-place-dialog.png")).isEmpty());
    auto* field = place.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD);
    // Any typed character enables OK, even a space. Whether a name is left after trimming is
    // decided only when OK is sent.
    Type(field, QStringLiteral("   "));
    EXPECT_TRUE(OkEnabled(place));
    place.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Fältet får inte vara tomt.")});
    // The refused OK has already trimmed the field to nothing, so the next typing starts from an
    // empty field.
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_NE(place.result(), Platform::IDOK);
    Type(field, QStringLiteral("  Gamla Uppsala "));
    place.SendCommand(Platform::IDOK);
    EXPECT_EQ(place.result(), Platform::IDOK);
    // Only the outer spaces go; the one inside "Gamla Uppsala" stays. The trimmed text is also
    // written back to the field.
    EXPECT_EQ(place.m_strText, QStringLiteral("Gamla Uppsala"));
    EXPECT_EQ(field->text(), QStringLiteral("Gamla Uppsala"));

    CNewSourceDialog source;
    source.Create();
    EXPECT_EQ(source.windowTitle(), QString::fromUtf8("Ny källa"));
    auto* title = source.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD);
    title->setFocus();
    // Inserts 300 characters in one go, as a paste would. The field cuts them to 248 at once, so
    // OK has an acceptable name and shows no message.
    title->insert(QString(300, u'x'));
    EXPECT_EQ(title->text().size(), 248);
    source.SendCommand(Platform::IDOK);
    EXPECT_EQ(source.m_strText.size(), 248);
    // Still one box, the one for the blank place name: neither successful OK added another.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}
