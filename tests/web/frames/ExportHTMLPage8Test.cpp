// The framed site's colour-scheme step, and with it what both sites' steps
// share: the current part, typed and picked colours, the font rule and the
// samples, the reset, the size list, reading the stored values (also when
// they are of another type or the read fails) and saving.
#include "tests/web/frames/SchemePageSupport.h"

#include "app/controls/EnhMetaFileCtrl.h"
#include "foundation/Exception.h"
#include "gedcom/GedcomIds.h"
#include "tests/common/WindowChecks.h"

#include <QPalette>
#include <QPushButton>

using namespace Tolvhus;
using SchemeTest::Name;

namespace {

// Drives the colour-scheme step as a user would: the fixture's Open shows the page in a wizard,
// and the tests then type, pick, leave lists and change part. Page.GetPart and Shown tell what the
// page holds, and GetHTMLOptions and the stored values tell what SaveSettings has passed on. The
// lists are shared by the four parts, so a change of part first takes in what was typed and then
// refills them. Values meant to be read from the store must be written before Open.
const QString kSection = QStringLiteral("ExportHTML");

class FramedSchemePage : public SchemeTest::SchemePageFixture {};

// A page whose reading of the stored values fails at one part.
class CFailingReadPage : public CExportHTMLPage8 {
public:
    explicit CFailingReadPage(int failAt) : m_nFailAt(failAt) {}

protected:
    // Throws before the base class reads anything of the chosen part. The parts with a lower index
    // have then been read, the others not.
    void ReadStoredPart(int index) override
    {
        if (index == m_nFailAt)
            throw CException(CException::FileError, QStringLiteral("Inställningarna gick inte att läsa"),
                             CaptureStackTrace());
        CExportHTMLPage8::ReadStoredPart(index);
    }

private:
    int m_nFailAt;
};

QString ColorText(const CColorList* list)
{
    return list->currentText();
}

} // namespace

TEST_F(FramedSchemePage, OpensOnTheTopicPartWithThePresets)
{
    CExportHTMLPage8 page;
    Open(page);
    QComboBox* parts = Combo(IDC_SCHEME_PART);
    ASSERT_NE(parts, nullptr);
    QStringList names;
    for (int i = 0; i < parts->count(); ++i)
        names << parts->itemText(i);
    // The order matters to the other tests: GetPart uses the same index, 0 for Rubrik up to 3 for
    // Rutor i antavlor.
    EXPECT_EQ(names, QStringList({"Rubrik", "Katalog", "Personakter och antavlor", "Rutor i antavlor"}));
    EXPECT_EQ(parts->currentText(), QStringLiteral("Personakter och antavlor"));
    EXPECT_EQ(page.GetCaption(), QStringLiteral("Exportera till HTML (Steg 8 av 10)"));
    EXPECT_EQ(Sample(IDC_WIZARD_HEADING)->text(), QStringLiteral("Färger & teckensnitt"));
    EXPECT_TRUE(page.findChild<CEnhMetaFileCtrl*>()->HasPicture());

    // The expected colours of the part shown at the start and, in the last column, of Rubrik,
    // which is chosen further down.
    const struct {
        uint32_t id;
        const char* topic;
        const char* header;
    } colors[] = {{IDC_SCHEME_BACKGROUND, "#FFFFFF", "#E9E9E9"},
                  {IDC_SCHEME_TEXT, "#000000", "#707070"},
                  {IDC_SCHEME_LINK, "#0645AD", "#0645AD"},
                  {IDC_SCHEME_VISITED_LINK, "#0B0080", "#0645AD"},
                  {IDC_SCHEME_ACTIVE_LINK, "#0645AD", "#0645AD"}};
    for (const auto& c : colors) {
        ASSERT_NE(Colors(c.id), nullptr) << c.id;
        EXPECT_EQ(Colors(c.id)->count(), 216) << c.id;
        EXPECT_EQ(ColorText(Colors(c.id)), QLatin1String(c.topic)) << c.id;
    }
    EXPECT_EQ(Colors(IDC_SCHEME_BACKGROUND)->currentIndex(), 0) << "white is the first swatch";
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->currentText(), QStringLiteral("8"));
    // One entry for each size from 6 to 18.
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->count(), 13);
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->itemText(12), QStringLiteral("18"));

    // Both font lists: the empty entry first, then the installed faces.
    for (uint32_t id : {IDC_SCHEME_FONT1, IDC_SCHEME_FONT2}) {
        ASSERT_NE(Fonts(id), nullptr);
        EXPECT_EQ(Fonts(id)->itemText(0), QString());
        // Index 0 is the empty entry, so an installed face is found at 1 or later.
        EXPECT_GE(Fonts(id)->findText(QStringLiteral("DejaVu Sans")), 1);
    }
    // Verdana may be missing on the machine. The list then shows its empty entry, but the part and
    // the samples keep the name, so the checks that follow hold either way.
    const bool verdana = Fonts(IDC_SCHEME_FONT1)->findText(QStringLiteral("Verdana")) >= 0;
    EXPECT_EQ(Fonts(IDC_SCHEME_FONT1)->currentText(), verdana ? QStringLiteral("Verdana") : QString());
    EXPECT_EQ(Shown().FontFace1, QStringLiteral("Verdana")) << "the part keeps its face";
    EXPECT_TRUE(Fonts(IDC_SCHEME_FONT2)->isEnabled());

    // The samples: the part's background and colours, its first face, the
    // active link underlined.
    const struct {
        uint32_t id;
        const char* text;
        QColor color;
        bool underline;
    } samples[] = {{IDC_SCHEME_SAMPLE_TEXT, "Text", QColor(0, 0, 0), false},
                   {IDC_SCHEME_SAMPLE_LINK, "Länk", QColor(0x06, 0x45, 0xAD), false},
                   {IDC_SCHEME_SAMPLE_VISITED, "Besökt länk", QColor(0x0B, 0x00, 0x80), false},
                   {IDC_SCHEME_SAMPLE_ACTIVE, "Aktiv länk", QColor(0x06, 0x45, 0xAD), true}};
    for (const auto& s : samples) {
        ASSERT_NE(Sample(s.id), nullptr);
        EXPECT_EQ(Sample(s.id)->text(), QString::fromUtf8(s.text));
        EXPECT_EQ(Sample(s.id)->palette().color(QPalette::WindowText), s.color) << s.id;
        EXPECT_EQ(Sample(s.id)->palette().color(QPalette::Window), QColor(255, 255, 255)) << s.id;
        EXPECT_EQ(SampleFace(s.id), QStringLiteral("Verdana")) << s.id;
        EXPECT_EQ(Sample(s.id)->GetLogFont().lfUnderline != 0, s.underline) << s.id;
    }
    EXPECT_FALSE(OvlTest::SavedScreenshot(*wizard, QStringLiteral("export-html-step-8.png")).isEmpty());

    // The lists found earlier are filled again with the values of the other part.
    ChoosePart(QStringLiteral("Rubrik"));
    for (const auto& c : colors)
        EXPECT_EQ(ColorText(Colors(c.id)), QLatin1String(c.header)) << c.id;
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->currentText(), QStringLiteral("14"));
    EXPECT_EQ(Sample(IDC_SCHEME_SAMPLE_TEXT)->palette().color(QPalette::Window), QColor(0xE9, 0xE9, 0xE9));
}

TEST_F(FramedSchemePage, ATypedColourTakesEffectWhenTheListIsLeft)
{
    CExportHTMLPage8 page;
    Open(page);
    CColorList* background = Colors(IDC_SCHEME_BACKGROUND);
    // The focus events are sent straight to the list, so the test does not depend on the window
    // really having the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(background, &in);
    background->lineEdit()->setText(QStringLiteral("#0645ad"));
    EXPECT_EQ(Shown().BackgroundColor, RGB(255, 255, 255)) << "not before the list is left";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(background, &out);
    // A colour value has red in its lowest byte, so #0645AD becomes 0xAD4506.
    EXPECT_EQ(Shown().BackgroundColor, 0xAD4506u);
    // The text is written back in upper case once it has been taken as a colour.
    EXPECT_EQ(background->currentText(), QStringLiteral("#0645AD"));
    EXPECT_EQ(Sample(IDC_SCHEME_SAMPLE_TEXT)->palette().color(QPalette::Window), QColor(0x06, 0x45, 0xAD));

    // A picked swatch takes effect at once, in the part shown only.
    CColorList* text = Colors(IDC_SCHEME_TEXT);
    // The entries carry their colour as uint32_t data, so the swatch is looked up by value and not
    // by its text.
    text->setCurrentIndex(text->findData(uint32_t(RGB(204, 0, 51))));
    EXPECT_EQ(Shown().TextColor, RGB(204, 0, 51));
    EXPECT_EQ(text->currentText(), QStringLiteral("#CC0033"));
    EXPECT_EQ(Sample(IDC_SCHEME_SAMPLE_TEXT)->palette().color(QPalette::WindowText), QColor(204, 0, 51));
    // Parts 0 and 1 were not shown and must still equal their presets.
    EXPECT_EQ(page.GetPart(0).TextColor, GetFramedHeaderPreset().TextColor);
    EXPECT_EQ(page.GetPart(1).TextColor, GetFramedCatalogPreset().TextColor);

    ChoosePart(QStringLiteral("Katalog"));
    // Katalog has its own white background. Going back below shows that the typed and the picked
    // colour were kept with their part.
    EXPECT_EQ(background->currentText(), QStringLiteral("#FFFFFF"));
    ChoosePart(QStringLiteral("Personakter och antavlor"));
    EXPECT_EQ(background->currentText(), QStringLiteral("#0645AD"));
    EXPECT_EQ(text->currentText(), QStringLiteral("#CC0033"));
}

TEST_F(FramedSchemePage, AnEmptyFirstFaceGreysTheSecondListAndTheSamplesUseTimesNewRoman)
{
    CExportHTMLPage8 page;
    Open(page);
    CFontComboBox* font1 = Fonts(IDC_SCHEME_FONT1);
    CFontComboBox* font2 = Fonts(IDC_SCHEME_FONT2);
    const int dejaVu = font1->findText(QStringLiteral("DejaVu Sans"));
    ASSERT_GT(dejaVu, 0);
    font1->setCurrentIndex(dejaVu);
    EXPECT_EQ(Shown().FontFace1, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(SampleFace(IDC_SCHEME_SAMPLE_LINK), QStringLiteral("DejaVu Sans"));

    font1->setCurrentIndex(0); // the empty entry
    EXPECT_EQ(Shown().FontFace1, QString());
    // The second list follows the first face held by the part: no first face, no choice of a
    // second.
    EXPECT_FALSE(font2->isEnabled());
    for (uint32_t id : {IDC_SCHEME_SAMPLE_TEXT, IDC_SCHEME_SAMPLE_LINK, IDC_SCHEME_SAMPLE_VISITED,
                        IDC_SCHEME_SAMPLE_ACTIVE})
        EXPECT_EQ(SampleFace(id), QStringLiteral("Times New Roman")) << id;
    EXPECT_EQ(Shown().FontFace2, QStringLiteral("Arial")) << "the second face stays";

    // Another part with a first face enables the second list again; back on
    // the topic it is grey once more.
    ChoosePart(QStringLiteral("Rubrik"));
    EXPECT_TRUE(font2->isEnabled());
    ChoosePart(QStringLiteral("Personakter och antavlor"));
    EXPECT_FALSE(font2->isEnabled());

    // A typed face counts as well; the second list's choice changes no sample.
    font1->lineEdit()->setText(QStringLiteral("Liberation Serif"));
    // Unlike a colour or a size, a typed face is taken as it is typed, without leaving the list.
    EXPECT_EQ(Shown().FontFace1, QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(font2->isEnabled());
    font2->setCurrentIndex(font2->findText(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(Shown().FontFace2, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(SampleFace(IDC_SCHEME_SAMPLE_TEXT), QStringLiteral("Liberation Serif"));

    // The options get both faces, including the first one that was typed and not picked.
    page.SaveSettings();
    EXPECT_EQ(GetHTMLOptions().Topic.FontFace1, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(GetHTMLOptions().Topic.FontFace2, QStringLiteral("DejaVu Serif"));
}

TEST_F(FramedSchemePage, StoredFacesThatTheListLacksOrSpellsOtherwise)
{
    // In both cases the list shows something other than the stored text, while the part, the
    // samples and the saved value keep the stored spelling.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Ingen Sådan Stil", ""},        // not installed: the empty entry
        {"dejavu sans", "DejaVu Sans"},  // found without regard to case
    };
    for (const auto& c : cases) {
        // The round before ended with SaveSettings, so the store must be emptied before the next
        // value goes in.
        SchemeTest::ClearSections();
        RegWriteString(kSection, Name(QStringLiteral("Scheme\\Topic\\FontFace1")), QString::fromUtf8(c.stored));
        CExportHTMLPage8 page;
        Open(page);
        EXPECT_EQ(Fonts(IDC_SCHEME_FONT1)->currentText(), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(Shown().FontFace1, QString::fromUtf8(c.stored)) << "the part keeps the stored face";
        EXPECT_EQ(SampleFace(IDC_SCHEME_SAMPLE_TEXT), QString::fromUtf8(c.stored));
        // The part's face decides, not the list's text: the second list is enabled even where the
        // first shows its empty entry.
        EXPECT_TRUE(Fonts(IDC_SCHEME_FONT2)->isEnabled()) << c.stored;
        page.SaveSettings();
        EXPECT_EQ(RegReadString(kSection, Name(QStringLiteral("Scheme\\Topic\\FontFace1")), QString()),
                  QString::fromUtf8(c.stored));
        // Drops this round's wizard before the next round opens another page.
        wizard.reset();
    }
}

TEST_F(FramedSchemePage, ResetRestoresEveryPart)
{
    CExportHTMLPage8 page;
    Open(page);
    // Each part is changed in colour, size and face, so a part that the reset misses would differ
    // from its preset below.
    for (const char* name : {"Rubrik", "Katalog", "Personakter och antavlor", "Rutor i antavlor"}) {
        ChoosePart(QString::fromUtf8(name));
        TypeAndLeave(Colors(IDC_SCHEME_LINK), QStringLiteral("#123456"));
        TypeAndLeave(Combo(IDC_SCHEME_FONT_SIZE), QStringLiteral("16"));
        Fonts(IDC_SCHEME_FONT1)->setCurrentIndex(0);
        EXPECT_EQ(Shown().LinkColor, RGB(0x12, 0x34, 0x56)) << name;
    }
    ChoosePart(QStringLiteral("Rubrik"));
    // The button is clicked with Rubrik shown, yet all four parts must be restored and not just
    // that one.
    page.GetDlgItemAs<QPushButton>(int(IDC_SCHEME_RESET))->click();
    EXPECT_EQ(page.GetPart(0), GetFramedHeaderPreset());
    EXPECT_EQ(page.GetPart(1), GetFramedCatalogPreset());
    EXPECT_EQ(page.GetPart(2), GetFramedTopicPreset());
    EXPECT_EQ(page.GetPart(3), GetFramedBoxPreset());
    // The lists must show the restored values at once, here those of Rubrik.
    EXPECT_EQ(Colors(IDC_SCHEME_LINK)->currentText(), QStringLiteral("#0645AD"));
    EXPECT_EQ(Colors(IDC_SCHEME_BACKGROUND)->currentText(), QStringLiteral("#E9E9E9"));
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->currentText(), QStringLiteral("14"));
    // Rubrik has its first face again, so the second list is no longer grey.
    EXPECT_TRUE(Fonts(IDC_SCHEME_FONT2)->isEnabled());
}

TEST_F(FramedSchemePage, TheSizeListTakesSizeChoicesOrPointsWhenLeft)
{
    CExportHTMLPage8 page;
    Open(page);
    QComboBox* sizes = Combo(IDC_SCHEME_FONT_SIZE);
    // 3, 4 and 5 are size choices and give 11, 14 and 18 points, while 7, 12 and 20 are points
    // already. Leading blanks and trailing letters are ignored, and 20 is accepted though the list
    // ends at 18. Text without a positive number gives 9, not the size before it: "abc" comes
    // after 12 and still gives 9.
    const struct {
        const char* typed;
        int32_t points;
    } cases[] = {{"3", 11}, {"12", 12}, {"abc", 9}, {"0", 9}, {"5", 18}, {"4", 14},
                 {" \t7", 7}, {"20px", 20}, {"", 9}, {"-3", 9}};
    for (const auto& c : cases) {
        TypeAndLeave(sizes, QString::fromUtf8(c.typed));
        EXPECT_EQ(Shown().FontSize, c.points) << '"' << c.typed << '"';
    }
    // Picking an entry takes effect when the list is left.
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("15")));
    // Picking alone does not reach the part, so the list must be left before the size is checked.
    Leave(sizes);
    EXPECT_EQ(Shown().FontSize, 15);
}

TEST_F(FramedSchemePage, ASizeTypedForOnePartStaysWithItWhenThePartListIsClicked)
{
    CExportHTMLPage8 page;
    Open(page);
    QComboBox* sizes = Combo(IDC_SCHEME_FONT_SIZE);
    // The list loses the focus to the part list first ...
    sizes->lineEdit()->setText(QStringLiteral("16"));
    // Leaving the list stores 16 in the topic part, before the change of part fills the list with
    // the 14 of Rubrik.
    Leave(sizes);
    ChoosePart(QStringLiteral("Rubrik"));
    EXPECT_EQ(page.GetPart(2).FontSize, 16);
    EXPECT_EQ(page.GetPart(0).FontSize, 14);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("14"));
    // ... or not at all (the part changed by the wheel): the same.
    sizes->lineEdit()->setText(QStringLiteral("12"));
    // Nothing has left the size list here, so the change of part must itself store the typed 12 in
    // Rubrik before it shows Katalog.
    ChoosePart(QStringLiteral("Katalog"));
    EXPECT_EQ(page.GetPart(0).FontSize, 12);
    EXPECT_EQ(page.GetPart(1).FontSize, 8);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("8"));
}

TEST_F(FramedSchemePage, StoredValuesAndValuesOfAnotherType)
{
    RegWriteInt(kSection, Name(QStringLiteral("Scheme\\Topic\\TextColor")), int32_t(RGB(255, 0, 0)));
    // Stored sizes follow the same rule as typed ones: 4 becomes 14 points, while the 12 below
    // stays 12.
    RegWriteInt(kSection, Name(QStringLiteral("Scheme\\Topic\\FontSize")), 4);  // a size choice
    RegWriteInt(kSection, Name(QStringLiteral("Scheme\\Header\\FontSize")), 12); // points
    // A text stands where a number is expected, and it is not converted even though it reads as a
    // colour. The preset's link colour remains.
    RegWriteString(kSection, Name(QStringLiteral("Scheme\\Topic\\LinkColor")), QStringLiteral("#FF0000"));
    RegWriteString(kSection, Name(QStringLiteral("Scheme\\Box\\FontSize")), QStringLiteral("20"));
    // Differs both from the stored text "20" and from the sizes of the other parts checked here,
    // so the 10 found later can only come from the options.
    GetHTMLOptions().Box.FontSize = 10; // the current value stands
    CExportHTMLPage8 page;
    Open(page);
    EXPECT_EQ(Colors(IDC_SCHEME_TEXT)->currentText(), QStringLiteral("#FF0000"));
    EXPECT_EQ(Colors(IDC_SCHEME_LINK)->currentText(), QStringLiteral("#0645AD")) << "a text is no colour";
    EXPECT_EQ(Combo(IDC_SCHEME_FONT_SIZE)->currentText(), QStringLiteral("14"));
    EXPECT_EQ(page.GetPart(0).FontSize, 12);
    EXPECT_EQ(page.GetPart(3).FontSize, 10);
    // A value of the wrong type is passed over in silence; only a read that fails brings up a
    // message.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FramedSchemePage, AFailedReadIsShownAndThePageGoesOnWithWhatWasRead)
{
    RegWriteInt(kSection, Name(QStringLiteral("Scheme\\Header\\BackgroundColor")), int32_t(RGB(1, 2, 3)));
    RegWriteInt(kSection, Name(QStringLiteral("Scheme\\Topic\\TextColor")), int32_t(RGB(4, 5, 6)));
    // Parts are read in index order. Part 0 is read, part 1 throws, and parts 2 and 3 are never
    // reached.
    CFailingReadPage page(1); // the catalog part
    Open(page);
    // Exactly one message, with the exception's own text: reading is not tried again for the
    // remaining parts.
    EXPECT_EQ(boxes, QStringList(QStringLiteral("Inställningarna gick inte att läsa")));
    EXPECT_EQ(page.GetPart(0).BackgroundColor, RGB(1, 2, 3)) << "read before the failure";
    // The store holds RGB(4, 5, 6) for this part, so 0 shows that reading stopped at the failure.
    EXPECT_EQ(page.GetPart(2).TextColor, 0u) << "not read: the options' value";
    EXPECT_EQ(Combo(IDC_SCHEME_PART)->currentText(), QStringLiteral("Personakter och antavlor"));
    // The lists must be filled although the reading failed, or the page could not be used.
    EXPECT_EQ(Colors(IDC_SCHEME_TEXT)->count(), 216);
    EXPECT_GT(Fonts(IDC_SCHEME_FONT1)->count(), 1);
    EXPECT_EQ(Colors(IDC_SCHEME_TEXT)->currentText(), QStringLiteral("#000000"));
}

TEST_F(FramedSchemePage, SaveSettingsCopiesIntoTheOptionsAndWritesEveryPartInOrder)
{
    {
        CExportHTMLPage8 page;
        Open(page);
        // The number sign may be left out: ff8000 is read as red 255, green 128, blue 0.
        TypeAndLeave(Colors(IDC_SCHEME_VISITED_LINK), QStringLiteral("ff8000"));
        // The choice 3 becomes 11 points before it is saved. The store holds 11, which is read
        // back as points and stays 11.
        TypeAndLeave(Combo(IDC_SCHEME_FONT_SIZE), QStringLiteral("3"));
        page.SaveSettings();
        EXPECT_EQ(GetHTMLOptions().Topic.VisitedLinkColor, RGB(255, 128, 0));
        EXPECT_EQ(GetHTMLOptions().Topic.FontSize, 11);
        // Rubrik was never shown, but its values are copied into the options all the same.
        EXPECT_EQ(GetHTMLOptions().Header, GetFramedHeaderPreset());
    }
    // Four parts with eight members each, 32 names in the order of writing. Parts that were not
    // changed are written too.
    QStringList expected;
    for (const char* part : {"Header", "Catalog", "Topic", "Box"})
        for (const char* member : {"BackgroundColor", "TextColor", "LinkColor", "VisitedLinkColor", "ActiveLinkColor",
                                   "FontFace1", "FontFace2", "FontSize"})
            expected << QStringLiteral("Scheme\\%1\\%2").arg(QLatin1String(part), QLatin1String(member));
    EXPECT_EQ(SchemeTest::StoredNames(kSection), expected);
    EXPECT_EQ(RegReadInt(kSection, Name(QStringLiteral("Scheme\\Topic\\FontSize")), 0), 11);
    EXPECT_EQ(RegReadInt(kSection, Name(QStringLiteral("Scheme\\Topic\\VisitedLinkColor")), 0),
              int32_t(RGB(255, 128, 0)));

    // Without a store to write to, the options still get every value.
    GetHTMLOptions() = HTMLOptionsType();
    {
        CExportHTMLPage8 page;
        Open(page);
        // Missing digits are filled with zeros at the end, so #abc is read as ABC000 and not
        // doubled digit by digit as in a style sheet.
        TypeAndLeave(Colors(IDC_SCHEME_BACKGROUND), QStringLiteral("#abc"));
        // The store is closed only after the page has read its values, and opened again before the
        // checks that need it.
        RegExitApplication();
        page.SaveSettings();
        RegInitApplication();
        EXPECT_EQ(GetHTMLOptions().Topic.BackgroundColor, RGB(0xAB, 0xC0, 0x00));
        EXPECT_EQ(GetHTMLOptions().Topic.FontSize, 11) << "the stored size read when the page opened";
    }
    // Still the white that the first page saved, so the save without a store has written nothing.
    EXPECT_EQ(RegReadInt(kSection, Name(QStringLiteral("Scheme\\Topic\\BackgroundColor")), -1),
              int32_t(RGB(255, 255, 255)));
}
