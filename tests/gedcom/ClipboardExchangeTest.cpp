// Copy and paste of events and links through the clipboard, end to end: the
// real GEDCOM writer and reader behind the person exchange, between persons
// of one archive and into another archive opened after it.
#include "tests/app/AppTestSupport.h"
#include "tests/gedcom/GedcomTestSupport.h"

#include "app/Doc.h"
#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "gedcom/GedcomParts.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "person/EventListCtrl.h"
#include "person/LinkListCtrl.h"
#include "person/PersonExchange.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using AppTest::BoxScript;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A text that does
// not parse fails the test but still returns a date.
CDate Date(const char* text)
{
    CDate date;
    EXPECT_TRUE(date.Parse(QString::fromUtf8(text))) << text;
    return date;
}

CNote Note(const QString& text)
{
    CNote note;
    note.SetText(NotePublic, text);
    return note;
}

// Gives an empty array both when the clipboard has no data and when it lacks this format, so a
// missing format fails a comparison instead of crashing the test.
QByteArray ClipboardBytes(const char16_t* format)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->data(ClipboardFormatMimeType(QString::fromUtf16(format))) : QByteArray();
}

// Replaces the whole clipboard content. The clipboard takes ownership of the QMimeData, so it is
// not deleted here.
void PutOnClipboard(const char16_t* format, const QByteArray& bytes, const QString& text = QString())
{
    auto* data = new QMimeData;
    data->setData(ClipboardFormatMimeType(QString::fromUtf16(format)), bytes);
    if (!text.isEmpty())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

// The program's temporary files left in its own folder or in the shared one.
QStringList TempFiles()
{
    // A file is listed twice if both folders are the same, so the result is used only to ask
    // whether anything is left.
    return QDir(GetPrivateTempFolder()).entryList({QStringLiteral("ovl-*.tmp")}, QDir::Files)
           + QDir::temp().entryList({QStringLiteral("ovl-*.tmp")}, QDir::Files);
}

// An events list bound to a working list of copies of the person's events.
struct EventList {
    // The control gets the address of the working list, so a paste changes the copies and never
    // the person's own events.
    explicit EventList(CPerson* person) : person(person)
    {
        for (CEvent* event : person->GetEvents())
            events.Add(NewEventCopy(*event));
        list.SetEvents(&events, 0, person, nullptr);
    }
    // Deletes the copies, including events added by a paste. The person's events are separate
    // objects and stay.
    ~EventList() { events.DeleteAll(); }
    // Returns the first event of the type, or null. With two events of the same type the second
    // has to be reached through the list itself.
    CEvent* Find(int32_t type) const
    {
        for (CEvent* event : events)
            if (event->GetType() == type)
                return event;
        return nullptr;
    }
    CPerson* person;
    // Declared before the control that points to it, so it is destroyed after the control.
    CEvents events;
    CEventListCtrl list;
};

// Gives each test a small archive, an empty clipboard and the GEDCOM parts installed. The export
// options are global, so they are saved in SetUp and put back in TearDown; otherwise a test that
// changes them would affect later ones.
class ClipboardExchangeTest : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        // The base fixture must run first, since Populate adds places, sources and persons to the
        // open archive.
        DocFixture::SetUp();
        InstallGedcomParts();
        saved = g_gedcomOptions;
        QApplication::clipboard()->clear();
        Populate();
    }
    void TearDown() override
    {
        g_gedcomOptions = saved;
        QApplication::clipboard()->clear();
        DocFixture::TearDown();
    }
    // Anna, born in Uppsala (a place with a note) citing the church book,
    // and living in Uppsala; Per, without events.
    void Populate()
    {
        uppsala = NewPlace();
        uppsala->SetName(QStringLiteral("Uppsala"));
        uppsala->SetNote(Note(QStringLiteral("Domkyrkan")));
        // The place and the source are entered in the archive's own collections, so a test can
        // tell whether a paste reuses these objects or adds new ones.
        GetPlaces()->Add(uppsala);
        kyrkbok = NewSource();
        kyrkbok->SetName(QStringLiteral("Kyrkbok"));
        GetSources()->Add(kyrkbok);
        anna = Woman(QStringLiteral("Anna"));
        per = Man(QStringLiteral("Per"));
        CEvent* birth = NewEvent(EventBirth);
        birth->SetDate(Date("1850-03-04"));
        birth->SetPlace(uppsala);
        birth->SetNote(Note(QStringLiteral("Född hemma")));
        // Only the birth gets a citation. The residence without one serves as the case where no
        // source may be written.
        CSourceCitation citation;
        citation.SetSource(kyrkbok);
        citation.SetReference(QStringLiteral("sid 12"));
        birth->SetCitation(citation);
        anna->GetEvents().Add(birth);
        CEvent* residence = NewEvent(EventResidence);
        residence->SetDate(Date("1880"));
        residence->SetPlace(uppsala);
        anna->GetEvents().Add(residence);
    }
    // A fresh archive in place of the present one, as another instance has.
    void OpenOtherArchive()
    {
        // The old document is destroyed before the new one is constructed. Assigning the new one
        // directly would construct it while the old one still existed.
        doc.reset();
        doc = std::make_unique<CDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        // These pointed into the archive just closed and must not be used again. Persons for the
        // new archive are made by the test itself.
        anna = per = nullptr;
        uppsala = nullptr;
        kyrkbok = nullptr;
    }

    GEDCOMOptionsType saved;
    CPerson *anna = nullptr, *per = nullptr;
    CPlace* uppsala = nullptr;
    CSource* kyrkbok = nullptr;
};

} // namespace

TEST_F(ClipboardExchangeTest, EventCopyIsTheWritersFileBesideOtherData)
{
    // The data is written as UTF-8 whichever character set the user has chosen for export, and
    // that choice must be unchanged after the copy.
    for (int32_t characterSet : {0, 2}) {
        g_gedcomOptions.CharacterSet = characterSet;
        // Text from elsewhere is put there first, because the copy is to add its own format and
        // keep what the clipboard already holds.
        QApplication::clipboard()->setText(QStringLiteral("från ett annat program"));
        EventList from(anna);
        from.list.SelectEvent(from.Find(EventBirth));
        from.list.Copy();
        EXPECT_EQ(g_gedcomOptions.CharacterSet, characterSet);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("från ett annat program"));
        const QByteArray bytes = ClipboardBytes(CF_OVRELUND_EVENT);
        EXPECT_TRUE(bytes.startsWith("0 HEAD\r\n")) << bytes.left(20).toStdString();
        EXPECT_TRUE(bytes.endsWith("0 TRLR\r\n"));
        EXPECT_TRUE(bytes.contains("\r\n1 CHAR UTF-8\r\n"));
        // The leading space and the line end make this match a record line such as "0 @I1@ INDI".
        // In the same way " SOUR" counts source records and not the citation lines that refer to
        // them, since those have a value before the line end.
        EXPECT_EQ(bytes.count(" INDI\r\n"), 1);
        EXPECT_EQ(bytes.count(" SOUR\r\n"), 1);
        EXPECT_FALSE(bytes.contains(" FAM\r\n"));
        EXPECT_TRUE(bytes.contains("1 BIRT\r\n"));
        // The residence belongs to the same person but was not selected, so it must not come
        // along.
        EXPECT_FALSE(bytes.contains("1 RESI"));
        // Equal counts mean that no line ends in a bare line feed.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    }
    // Without a source, no SOUR record.
    EventList from(anna);
    // A new copy replaces the birth data from the loop, so the missing source record is due to the
    // residence.
    from.list.SelectEvent(from.Find(EventResidence));
    from.list.Copy();
    EXPECT_FALSE(ClipboardBytes(CF_OVRELUND_EVENT).contains(" SOUR\r\n"));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClipboardExchangeTest, FamilyEventsAndNoSelectionAreNotCopied)
{
    CEvent* marriage = NewEvent(EventMarriage);
    Family(per, anna)->GetEvents().Add(marriage);
    // A marker that must still be there at the end, to show that a refused copy does not touch the
    // clipboard.
    PutOnClipboard(CF_OVRELUND_EVENT, "tidigare");
    CEvents events;
    // The list holds the family's own event and not a copy, so there is no DeleteAll at the end as
    // EventList has.
    events.Add(marriage);
    CEventListCtrl list;
    list.SetEvents(&events, 0, anna, anna->GetOwnFamilies());
    BoxScript boxes;
    list.SelectEvent(marriage);
    list.Copy();
    // Clearing the selection leaves the current item in place in Qt, so both are reset to get a
    // list with no event chosen.
    list.clearSelection();
    list.setCurrentItem(nullptr);
    list.Copy();
    // One message for the marriage and one for the copy with nothing selected, both with the same
    // text.
    EXPECT_EQ(boxes.Texts(), QStringList(2, QStringLiteral("Denna händelse kan inte kopieras.")));
    EXPECT_EQ(ClipboardBytes(CF_OVRELUND_EVENT), QByteArray("tidigare"));
}

TEST_F(ClipboardExchangeTest, EventPasteWithinTheArchiveUsesItsPlaceAndSource)
{
    {
        // The source list is gone before the paste, so the paste can rely only on the bytes on the
        // clipboard.
        EventList from(anna);
        from.list.SelectEvent(from.Find(EventBirth));
        from.list.Copy();
    }
    const uint32_t places = GetPlaces()->GetCount();
    const uint32_t sources = GetSources()->GetCount();
    EventList to(per);
    EXPECT_TRUE(to.list.Paste());
    CEvent* birth = to.Find(EventBirth);
    ASSERT_NE(birth, nullptr);
    // The pasted event becomes the selected one, and the list counts as modified.
    EXPECT_EQ(to.list.GetSelectedEvent(), birth);
    EXPECT_TRUE(to.list.IsModified());
    EXPECT_EQ(birth->GetDate().FormatForInput(CLanguage()), Date("1850-03-04").FormatForInput(CLanguage()));
    // Pointers are compared, not names: the pasted event must refer to the archive's own place and
    // source. The unchanged counts below show that no duplicates were added beside them.
    EXPECT_EQ(birth->GetPlace(), uppsala);
    EXPECT_EQ(birth->GetSource(), kyrkbok);
    EXPECT_EQ(birth->GetCitation().GetReference(), QStringLiteral("sid 12"));
    EXPECT_EQ(birth->GetNote().GetText(NotePublic), QStringLiteral("Född hemma"));
    EXPECT_EQ(birth->m_pPartner, nullptr);
    EXPECT_EQ(GetPlaces()->GetCount(), places);
    EXPECT_EQ(GetSources()->GetCount(), sources);

    // A second birth is refused.
    BoxScript boxes;
    // A person can have only one birth, so the same data that was accepted a moment ago is now
    // refused with a message. The list keeps its single event.
    EXPECT_FALSE(to.list.Paste());
    EXPECT_EQ(boxes.Texts(),
              QStringList{QStringLiteral("Det går inte att klistra in händelsen eftersom den redan är definierad.")});
    EXPECT_EQ(to.events.GetCount(), 1u);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClipboardExchangeTest, EventPasteIntoAnotherArchiveAddsItsPlaceAndSource)
{
    {
        // Two copies in a row: the second replaces the first, so only the birth is there to paste.
        EventList from(anna);
        from.list.SelectEvent(from.Find(EventResidence));
        from.list.Copy();
        from.list.SelectEvent(from.Find(EventBirth));
        from.list.Copy();
    }
    OpenOtherArchive();
    // A place that exists already puts the added Uppsala at index 1, which shows that it is
    // appended and not confused with another place.
    CPlace* lund = NewPlace();
    lund->SetName(QStringLiteral("Lund"));
    GetPlaces()->Add(lund);
    CPerson* eva = Woman(QStringLiteral("Eva"));
    // Adding the place and the person may have marked the archive as changed. The flag is cleared
    // so that the check at the end concerns the paste alone.
    doc->SetModifiedFlag(false);
    {
        EventList to(eva);
        EXPECT_TRUE(to.list.Paste());
        ASSERT_NE(to.Find(EventBirth), nullptr);
        ASSERT_EQ(GetPlaces()->GetCount(), 2u);
        EXPECT_EQ(GetPlaces()->GetAt(1)->GetName(), QStringLiteral("Uppsala"));
        // The note of the place travels with the event, so the new place is more than a name.
        EXPECT_EQ(GetPlaces()->GetAt(1)->GetNote().GetText(NotePublic), QStringLiteral("Domkyrkan"));
        EXPECT_EQ(to.Find(EventBirth)->GetPlace(), GetPlaces()->GetAt(1));
        ASSERT_EQ(GetSources()->GetCount(), 1u);
        EXPECT_EQ(to.Find(EventBirth)->GetSource(), GetSources()->GetAt(0));
        // The list is then dropped, as a cancelled person dialog drops it.
    }
    // The place and source added by the paste outlive the dropped list, yet the archive does not
    // count as modified. Eva has no event, because the paste went to the working copies.
    EXPECT_EQ(GetPlaces()->GetCount(), 2u);
    EXPECT_EQ(GetSources()->GetCount(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(eva->GetEvents().IsEmpty());
}

TEST_F(ClipboardExchangeTest, PastingTwiceAddsTwoEqualEvents)
{
    {
        EventList from(anna);
        from.list.SelectEvent(from.Find(EventResidence));
        from.list.Copy();
    }
    // Unlike a birth, a residence may occur more than once, so the second paste is accepted and
    // the first event is not replaced.
    EventList to(per);
    EXPECT_TRUE(to.list.Paste());
    EXPECT_TRUE(to.list.Paste());
    ASSERT_EQ(to.events.GetCount(), 2u);
    for (const CEvent* event : to.events) {
        EXPECT_EQ(event->GetType(), EventResidence);
        EXPECT_EQ(event->GetPlace(), uppsala);
        EXPECT_EQ(event->GetDate().FormatForInput(CLanguage()), QStringLiteral("1880"));
    }
}

TEST_F(ClipboardExchangeTest, TextOfAnotherProgramPastesItsPersonalEventsOnly)
{
    // A hand-made block: a birth, and a marriage in a family with a partner
    // who exists only in the text.
    PutOnClipboard(CF_OVRELUND_EVENT, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Karin /Ek/\r\n1 BIRT\r\n"
                                      "2 DATE 5 MAY 1901\r\n2 PLAC Visby\r\n1 FAMS @F1@\r\n0 @I2@ INDI\r\n"
                                      "1 NAME Olle /Ek/\r\n1 FAMS @F1@\r\n0 @F1@ FAM\r\n1 HUSB @I2@\r\n"
                                      "1 WIFE @I1@\r\n1 MARR\r\n2 DATE 1925\r\n0 TRLR\r\n");
    EventList to(per);
    EXPECT_TRUE(to.list.Paste());
    ASSERT_EQ(to.events.GetCount(), 1u);
    const CEvent* birth = to.events.GetAt(0);
    EXPECT_EQ(birth->GetType(), EventBirth);
    EXPECT_EQ(birth->GetDate().GetYear(), 1901);
    EXPECT_EQ(birth->GetDate().GetMonth(), 5);
    // Visby is not in the archive beforehand, so the event has a place only if the paste created
    // one from the text.
    ASSERT_NE(birth->GetPlace(), nullptr);
    EXPECT_EQ(birth->GetPlace()->GetName(), QStringLiteral("Visby"));
    EXPECT_TRUE(GetPersons()->Find(const_cast<CPerson*>(per)) >= 0);
    // Still just Anna and Per: Karin and Olle are needed for reading the text but do not become
    // persons of the archive.
    EXPECT_EQ(GetPersons()->GetCount(), 2u);
}

TEST_F(ClipboardExchangeTest, DamagedEventDataAddsNothingAndLeavesNoFile)
{
    // Three kinds of damage: text that is not GEDCOM, a proper file without a person, and binary
    // data. The length 12 is given because the zero bytes would otherwise end the array early; it
    // counts four leading bytes, seven letters and the final zero.
    for (const QByteArray& bytes : {QByteArray("kaffe och bullar"), QByteArray("0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n"),
                                    QByteArray("\xff\xfe\x00\x00garbage", 12)}) {
        PutOnClipboard(CF_OVRELUND_EVENT, bytes);
        EventList to(per);
        EXPECT_FALSE(to.list.Paste());
        EXPECT_TRUE(to.events.IsEmpty());
    }
    EXPECT_TRUE(TempFiles().isEmpty());
}

// ---------------------------------------------------------------- links

namespace {

// Works like EventList but for links: the control edits copies, and the destructor deletes these
// together with pasted ones. Multimedia items that are not documents are skipped, so row numbers
// count links only.
struct LinkList {
    explicit LinkList(CPerson* person)
    {
        for (CMultimedia* item : person->GetMultimedias())
            if (item->IsDocument())
                links.Add(NewMultimediaCopy(*item));
        list.Initialize(&links, nullptr, CLinkListCtrl::Details);
    }
    ~LinkList() { links.DeleteAll(); }
    // Reads the titles from column 0 in row order, so a comparison checks both the names and where
    // new rows are placed.
    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < list.GetItemCount(); ++row)
            titles << list.GetItemText(row, 0);
        return titles;
    }
    CMultimedias links;
    CLinkListCtrl list;
};

// The document flag is what makes the item a link; without it LinkList would leave it out. The
// returned item lets a test add a date or a note before the list copies it.
CMultimedia* AddLink(CPerson* person, const QString& title, const QString& file)
{
    CMultimedia* link = NewMultimedia();
    link->SetDocumentFlag(1);
    link->SetTitle(title);
    link->SetFile(file);
    person->GetMultimedias().Add(link);
    return link;
}

} // namespace

TEST_F(ClipboardExchangeTest, LinkCopyCarriesTheMediaStructureEvenWithMediaExportOff)
{
    // With media export off a normal export would omit the link. The copy has to include it all
    // the same and leave both options as the user set them.
    g_gedcomOptions.ExportLinks = false;
    g_gedcomOptions.ExportPhotos = false;
    CMultimedia* letter = AddLink(anna, QStringLiteral("Brev"), QStringLiteral("C:\\Släkt\\Brev.docx"));
    letter->SetDate(Date("1899"));
    letter->SetNote(Note(QStringLiteral("Till mor")));
    AddLink(anna, QString(), QStringLiteral("https://example.org/sida"));
    LinkList from(anna);
    from.list.SelectItem(0);
    from.list.CopyLink();
    EXPECT_FALSE(g_gedcomOptions.ExportLinks);
    EXPECT_FALSE(g_gedcomOptions.ExportPhotos);
    const QByteArray bytes = ClipboardBytes(CF_OVRELUND_LINK);
    // Each line is searched with the line break before it, so the level number must stand at the
    // start of a line. FORM comes from the file extension in upper case, DOCX for Brev.docx.
    for (const char* line : {"\r\n1 OBJE", "\r\n2 TYPE DOCUMENT\r\n", "\r\n2 FORM DOCX\r\n", "\r\n2 TITL Brev\r\n",
                             "\r\n2 FILE C:\\Släkt\\Brev.docx\r\n", "\r\n2 DATE 1899\r\n", "\r\n2 NOTE Till mor\r\n",
                             "\r\n1 CHAR UTF-8\r\n"})
        EXPECT_TRUE(bytes.contains(line)) << line << bytes.toStdString();
    EXPECT_EQ(bytes.count(" INDI\r\n"), 1) << bytes.toStdString();

    // A web address: FORM URL, and the title made from the file name.
    from.list.SelectItem(1);
    from.list.CopyLink();
    const QByteArray web = ClipboardBytes(CF_OVRELUND_LINK);
    // Cuts out the lines from this OBJE up to the next line at level 1. Otherwise a date or note
    // elsewhere in the file could be mistaken for the link's own.
    const qsizetype start = web.indexOf("\r\n1 OBJE");
    ASSERT_GE(start, 0);
    const QByteArray item = web.mid(start + 2, web.indexOf("\r\n1 ", start + 2) - start - 2);
    EXPECT_TRUE(item.contains("\r\n2 FORM URL"));
    // The title was empty, so the last part of the address is used instead.
    EXPECT_TRUE(item.contains("\r\n2 TITL sida"));
    EXPECT_FALSE(item.contains("\r\n2 DATE"));
    EXPECT_FALSE(item.contains("\r\n2 NOTE"));
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClipboardExchangeTest, LinkPasteTakesTheFirstFreeCounter)
{
    // Nothing here creates this file, so the paste must keep the path as text without needing the
    // file.
    CMultimedia* letter = AddLink(anna, QStringLiteral("Brev"), QStringLiteral("/saknas/Brev.docx"));
    letter->SetDate(Date("1899"));
    letter->SetNote(Note(QStringLiteral("Till mor")));
    AddLink(anna, QStringLiteral("Brev (2)"), QStringLiteral("https://example.org"));
    // Differs from "Brev (1)" only in case. The first paste still takes "Brev (1)", so titles are
    // compared with regard to case.
    AddLink(anna, QStringLiteral("brev (1)"), QStringLiteral("https://example.org"));
    LinkList list(anna);
    list.list.SelectItem(0);
    list.list.CopyLink();
    EXPECT_TRUE(list.list.PasteLink());
    EXPECT_TRUE(list.list.PasteLink());
    // The first paste finds "Brev" taken and uses 1. The second finds 1 and 2 taken and uses 3:
    // the lowest free number is chosen, not one above the highest.
    EXPECT_EQ(list.Titles(), (QStringList{"Brev", "Brev (2)", "brev (1)", "Brev (1)", "Brev (3)"}));
    EXPECT_EQ(list.list.GetSelectedIndex(), 4);
    EXPECT_TRUE(list.list.IsChanged());
    ASSERT_EQ(list.links.GetCount(), 5u);
    // Row 3 is the first pasted link. Apart from its title it must match the original.
    const CMultimedia* pasted = list.links.GetAt(3);
    EXPECT_TRUE(pasted->IsDocument());
    EXPECT_EQ(pasted->GetFile(), QStringLiteral("/saknas/Brev.docx"));
    EXPECT_EQ(pasted->GetDate().GetYear(), 1899);
    EXPECT_EQ(pasted->GetNote().GetText(NotePublic), QStringLiteral("Till mor"));

    // Into a person of another archive: the title is free there.
    OpenOtherArchive();
    CPerson* eva = Woman(QStringLiteral("Eva"));
    LinkList other(eva);
    EXPECT_TRUE(other.list.PasteLink());
    EXPECT_EQ(other.Titles(), QStringList{"Brev"});
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(ClipboardExchangeTest, LinkDataWithoutExactlyOneItemAddsNothing)
{
    // One person without a link, and below one person with two. A link paste needs exactly one
    // item and does not pick the first of several.
    const QByteArray none = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Karin /Ek/\r\n0 TRLR\r\n";
    const QByteArray two = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 OBJE\r\n2 TYPE DOCUMENT\r\n2 TITL A\r\n"
                           "2 FILE https://a.example\r\n1 OBJE\r\n2 TYPE DOCUMENT\r\n2 TITL B\r\n"
                           "2 FILE https://b.example\r\n0 TRLR\r\n";
    BoxScript boxes;
    for (const QByteArray& bytes : {none, two}) {
        PutOnClipboard(CF_OVRELUND_LINK, bytes);
        LinkList list(per);
        EXPECT_FALSE(list.list.PasteLink());
        EXPECT_EQ(list.list.GetItemCount(), 0);
    }
    // Unsuitable data is refused silently, unlike an exchange that throws, which leads to a
    // message.
    EXPECT_TRUE(boxes.Texts().isEmpty());
}

namespace {

// An exchange whose every operation fails as a full disk would.
class FailingExchange : public CPersonExchange {
public:
    // Installs itself as the program's exchange for as long as the object lives and puts the
    // previous one back in the destructor. The real exchange therefore works again after the test,
    // even if an assertion ends it early.
    FailingExchange() { m_pPrevious = SetPersonExchange(this); }
    ~FailingExchange() override { SetPersonExchange(m_pPrevious); }
    void WriteScratchArchive(const QString&, const ExportOptionsType&, CPersons*, CFamilies*, CSources*,
                             bool) override
    {
        // Thrown before anything is written, so the caller has to handle a copy for which no file
        // content was produced.
        throw CException(CException::FileError, QStringLiteral("Disken är full"), CaptureStackTrace());
    }
    void ReadScratchArchive(const QString&, const FamilyArchive*, FamilyArchive&, bool) override
    {
        throw CException(CException::FileError, QStringLiteral("Disken är full"), CaptureStackTrace());
    }

private:
    CPersonExchange* m_pPrevious = nullptr;
};

} // namespace

TEST_F(ClipboardExchangeTest, LinkPasteFailureIsReported)
{
    AddLink(anna, QStringLiteral("Brev"), QStringLiteral("https://example.org"));
    LinkList list(anna);
    list.list.SelectItem(0);
    // The copy must come before the failing exchange is installed, so that the clipboard has valid
    // link data and only the reading fails.
    list.list.CopyLink();
    const QByteArray copied = ClipboardBytes(CF_OVRELUND_LINK);
    FailingExchange failing;
    BoxScript boxes;
    EXPECT_FALSE(list.list.PasteLink());
    // The user sees a general message about pasting, not the text of the exception.
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Det går inte att klistra in länken.")});
    // Only the original link remains; the failed paste has not left a half-made row.
    EXPECT_EQ(list.list.GetItemCount(), 1);
    // A failed copy leaves the clipboard as it was.
    list.list.CopyLink();
    // Now the writing fails, and the bytes from the earlier successful copy must be untouched. The
    // last check shows that neither failure left a temporary file.
    EXPECT_EQ(ClipboardBytes(CF_OVRELUND_LINK), copied);
    EXPECT_TRUE(TempFiles().isEmpty());
}
