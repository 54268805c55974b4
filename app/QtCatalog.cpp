/*
 * Answers Qt's requests for a translated text from a fixed table of Swedish texts built into the
 * program. Qt calls translate() with the class that shows the text and the English text; Key()
 * joins the two into one byte string, which is looked up in the hash that Catalog() builds from
 * kEntries on first use. A hit gives the Swedish text, a miss a null string, on which Qt goes on
 * to the next installed translator. The table and the hash are constant once made, so the calls
 * need no set order.
 */
#include "app/QtCatalog.h"

#include <QHash>
#include <QString>

namespace Tolvhus {

namespace {

// One row of the table. The three members are filled by position and have the same type, so a row
// with two texts swapped still compiles. They are plain pointers to string literals, which live as
// long as the program; that lets the table be constexpr, while the hash of QByteArray and QString
// has to be built at run time.
struct EntryType {
    // The translation context, which for tr() is the name of the class whose code asks, not of the
    // object's own class. One window can draw on several contexts, so the same English may need a
    // row for each: "Print range" is "Skriv ut intervall" under QPrintDialog and
    // "Utskriftsintervall" under QPrintSettingsOutput.
    const char* context;
    // Qt's English text, compared byte by byte, so capitals, ampersands, dots and line breaks must
    // be just as in Qt's source. "Page Setup" and "Page setup" are two rows under
    // QPrintPreviewDialog for that reason. If Qt changes a wording, the row stops matching without
    // any error, and the text falls to the next translator or stays English.
    const char* source;
    // What the user sees. Placeholders such as %1 must be kept, since Qt puts the file name or
    // number in after the translation. The ampersand marks the shortcut letter and may move to
    // another one, as from "&Print" to "Skriv &ut". A row without one, such as "Slutför" for
    // "&Finish", gives the button no shortcut letter.
    const char* swedish;
};

// Qt's text, by the class that shows it, and the program's Swedish for it.
constexpr EntryType kEntries[] = {
    // The standard buttons and the wizard.
    {"QPlatformTheme", "Apply", "Verkställ"},
    {"QPlatformTheme", "Restore Defaults", "Återställ standardvärden"},
    {"QWizard", "&Finish", "Slutför"},
    {"QWizard", "< &Back", "< &Föregående"},
    {"QWizard", "&Next >", "&Nästa >"},
    {"QMessageBox", "Show Details...", "Visa detaljer..."},
    {"QMessageBox", "Hide Details...", "Dölj detaljer..."},
    // The file dialogs.
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "File &name:", "Fil&namn:"},
    {"QFileDialog", "Files of type:", "Filformat:"},
    {"QFileDialog", "Back", "Bakåt"},
    {"QFileDialog", "Go back", "Gå bakåt"},
    {"QFileDialog", "Alt+Left", "Alt+Vänsterpil"},
    {"QFileDialog", "Forward", "Framåt"},
    {"QFileDialog", "Go forward", "Gå framåt"},
    {"QFileDialog", "Alt+Right", "Alt+Högerpil"},
    {"QFileDialog", "Parent Directory", "Överordnad mapp"},
    {"QFileDialog", "Go to the parent directory", "Gå till den överordnade mappen"},
    {"QFileDialog", "Alt+Up", "Alt+Uppil"},
    {"QFileDialog", "Create New Folder", "Skapa ny mapp"},
    {"QFileDialog", "Create a New Folder", "Skapa en ny mapp"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Visa som lista"},
    {"QFileDialog", "Detail View", "Detaljer"},
    {"QFileDialog", "Change to detail view mode", "Visa med detaljer"},
    {"QFileDialog", "Sidebar", "Sidopanel"},
    {"QFileDialog", "List of places and bookmarks", "Platser och bokmärken"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "Recent Places", "Senaste platser"},
    {"QFileDialog", "Directory:", "Mapp:"},
    {"QFileDialog", "Find Directory", "Välj mapp"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "Open", "Öppna"},
    {"QFileDialog", "&Open", "&Öppna"},
    {"QFileDialog", "Save As", "Spara som"},
    {"QFileDialog", "&Save", "&Spara"},
    {"QFileDialog", "New Folder", "Ny mapp"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "&Rename", "&Byt namn"},
    {"QFileDialog", "&Delete", "&Ta bort"},
    {"QFileDialog", "Show &hidden files", "Visa &dolda filer"},
    {"QFileDialog", "All Files (*)", "Alla filer (*)"},
    {"QFileDialog", "All Files (*.*)", "Alla filer (*.*)"},
    {"QFileDialog", "Directories", "Mappar"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 finns redan.\nVill du ersätta den?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFilen finns inte.\nKontrollera att filnamnet är rätt."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nMappen finns inte.\nKontrollera att mappens namn är rätt."},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "\"%1\" är skrivskyddad.\nVill du ta bort den ändå?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Vill du ta bort \"%1\"?"},
    {"QFileDialog", "Could not delete directory.", "Mappen kunde inte tas bort."},
    {"QFileSystemModel", "Name", "Namn"},
    {"QFileSystemModel", "Size", "Storlek"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Kind", "Typ"},
    {"QFileSystemModel", "Date Modified", "Ändrad"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QFileSystemModel", "My Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "Directory", "Mapp"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
    {"QAbstractFileIconProvider", "Alias", "Alias"},
    {"QAbstractFileIconProvider", "Shortcut", "Genväg"},
    // The print dialog.
    {"QPrintDialog", "Print", "Skriv ut"},
    {"QPrintDialog", "&Print", "Skriv &ut"},
    {"QPrintDialog", "&Options >>", "&Alternativ >>"},
    {"QPrintDialog", "&Options <<", "&Alternativ <<"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv till fil (PDF)"},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Write PDF file", "Skriv en PDF-fil"},
    {"QPrintDialog", "Print To File ...", "Skriv till fil..."},
    {"QPrintDialog", "Print all", "Skriv ut alla"},
    {"QPrintDialog", "Print selection", "Skriv ut markeringen"},
    {"QPrintDialog", "Print current page", "Skriv ut aktuell sida"},
    {"QPrintDialog", "Print range", "Skriv ut intervall"},
    {"QPrintDialog", "Automatic", "Automatiskt"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Vänster till höger, uppifrån och ned"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Vänster till höger, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Höger till vänster, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Höger till vänster, uppifrån och ned"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Nedifrån och upp, vänster till höger"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Nedifrån och upp, höger till vänster"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Uppifrån och ned, vänster till höger"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Uppifrån och ned, höger till vänster"},
    {"QPrintDialog", "1 (1x1)", "1 (1x1)"},
    {"QPrintDialog", "The 'From' value cannot be greater than the 'To' value.",
     "Värdet \"från\" kan inte vara större än värdet \"till\"."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Det går inte att skriva filen %1.\nVälj ett annat filnamn."},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 finns redan.\nVill du skriva över den?"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.", "%1 är en mapp.\nVälj ett annat filnamn."},
    {"QPrintWidget", "Printer", "Skrivare"},
    {"QPrintWidget", "&Name:", "&Namn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Plats:"},
    {"QPrintWidget", "Preview", "Förhandsgranska"},
    {"QPrintWidget", "Type:", "Typ:"},
    {"QPrintWidget", "Output &file:", "Utdata&fil:"},
    {"QPrintSettingsOutput", "Copies", "Kopior"},
    {"QPrintSettingsOutput", "Print range", "Utskriftsintervall"},
    {"QPrintSettingsOutput", "Print all", "Skriv ut alla"},
    {"QPrintSettingsOutput", "Pages from", "Sidorna"},
    {"QPrintSettingsOutput", "to", "till"},
    {"QPrintSettingsOutput", "Pages", "Sidor"},
    {"QPrintSettingsOutput", "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
                             "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Ange sidor eller intervall med kommatecken emellan. Ett intervall är två tal med bindestreck emellan, "
     "till exempel skriver 3,5-7,9 ut sidorna 3, 5, 6, 7 och 9."},
    {"QPrintSettingsOutput", "Current Page", "Aktuell sida"},
    {"QPrintSettingsOutput", "Selection", "Markering"},
    {"QPrintSettingsOutput", "Output Settings", "Utskrift"},
    {"QPrintSettingsOutput", "Copies:", "Kopior:"},
    {"QPrintSettingsOutput", "Collate", "Sortera"},
    {"QPrintSettingsOutput", "Reverse", "Omvänd ordning"},
    {"QPrintSettingsOutput", "Options", "Alternativ"},
    {"QPrintSettingsOutput", "Color Mode", "Färg"},
    {"QPrintSettingsOutput", "Color", "Färg"},
    {"QPrintSettingsOutput", "Grayscale", "Gråskala"},
    {"QPrintSettingsOutput", "Duplex Printing", "Dubbelsidig utskrift"},
    {"QPrintSettingsOutput", "None", "Ingen"},
    {"QPrintSettingsOutput", "Long side", "Långsidan"},
    {"QPrintSettingsOutput", "Short side", "Kortsidan"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Dubbelsidig utskrift"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side binding", "Bindning på långsidan"},
    {"QPrintSettingsOutput", "Short side binding", "Bindning på kortsidan"},
    {"QPrintSettingsOutput", "Page Set:", "Sidor:"},
    {"QPrintSettingsOutput", "All Pages", "Alla sidor"},
    {"QPrintSettingsOutput", "Odd Pages", "Udda sidor"},
    {"QPrintSettingsOutput", "Even Pages", "Jämna sidor"},
    {"QPrintPropertiesWidget", "Page", "Sida"},
    {"QPrintPropertiesWidget", "Advanced", "Avancerat"},
    {"QPrintPropertiesDialog", "Printer Properties", "Skrivarens egenskaper"},
    {"QPrintPropertiesDialog", "Job Options", "Utskriftsalternativ"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Sidinställningarna strider mot varandra"},
    {"QPageSetupWidget", "Paper", "Papper"},
    {"QPageSetupWidget", "Page size:", "Pappersstorlek:"},
    {"QPageSetupWidget", "Width:", "Bredd:"},
    {"QPageSetupWidget", "Height:", "Höjd:"},
    {"QPageSetupWidget", "Paper source:", "Papperskälla:"},
    {"QPageSetupWidget", "Orientation", "Orientering"},
    {"QPageSetupWidget", "Portrait", "Stående"},
    {"QPageSetupWidget", "Landscape", "Liggande"},
    {"QPageSetupWidget", "Reverse landscape", "Omvänt liggande"},
    {"QPageSetupWidget", "Reverse portrait", "Omvänt stående"},
    {"QPageSetupWidget", "Margins", "Marginaler"},
    {"QPageSetupWidget", "top margin", "övre marginal"},
    {"QPageSetupWidget", "left margin", "vänster marginal"},
    {"QPageSetupWidget", "right margin", "höger marginal"},
    {"QPageSetupWidget", "bottom margin", "nedre marginal"},
    {"QPageSetupWidget", "Page Layout", "Sidlayout"},
    {"QPageSetupWidget", "Page order:", "Sidordning:"},
    {"QPageSetupWidget", "Pages per sheet:", "Sidor per ark:"},
    {"QPageSetupWidget", "Custom", "Anpassad"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tum (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punkter (pt)"},
    {"QPageSetupWidget", "Pica (P̸)", "Pica (P̸)"},
    {"QPageSetupWidget", "Didot (DD)", "Didot (DD)"},
    {"QPageSetupWidget", "Cicero (CC)", "Cicero (CC)"},
    {"QPageSetupDialog", "Page Setup", "Utskriftsformat"},
    {"QPageSize", "Custom", "Anpassad"},
    // The print preview.
    {"QPrintPreviewDialog", "Print Preview", "Förhandsgranska"},
    {"QPrintPreviewDialog", "Page Setup", "Utskriftsformat"},
    {"QPrintPreviewDialog", "Next page", "Nästa sida"},
    {"QPrintPreviewDialog", "Previous page", "Föregående sida"},
    {"QPrintPreviewDialog", "First page", "Första sidan"},
    {"QPrintPreviewDialog", "Last page", "Sista sidan"},
    {"QPrintPreviewDialog", "Fit width", "Anpassa till bredden"},
    {"QPrintPreviewDialog", "Fit page", "Anpassa till sidan"},
    {"QPrintPreviewDialog", "Zoom in", "Zooma in"},
    {"QPrintPreviewDialog", "Zoom out", "Zooma ut"},
    {"QPrintPreviewDialog", "Portrait", "Stående"},
    {"QPrintPreviewDialog", "Landscape", "Liggande"},
    {"QPrintPreviewDialog", "Show single page", "Visa en sida"},
    {"QPrintPreviewDialog", "Show facing pages", "Visa uppslag"},
    {"QPrintPreviewDialog", "Show overview of all pages", "Visa alla sidor"},
    {"QPrintPreviewDialog", "Print", "Skriv ut"},
    {"QPrintPreviewDialog", "Page setup", "Utskriftsformat"},
    {"QPrintPreviewDialog", "Close", "Stäng"},
    {"QPrintPreviewDialog", "Export to PDF", "Exportera som PDF"},
    {"QPrintPreviewDialog", "Export to PostScript", "Exportera som PostScript"},
    {"QPrintPreviewDialog", "Export", "Exportera"},
    {"QPrintPreviewDialog", "%1%", "%1 %"},
    // The context menus of the text fields.
    {"QWidgetTextControl", "&Undo", "&Ångra"},
    {"QWidgetTextControl", "&Redo", "&Gör om"},
    {"QWidgetTextControl", "Cu&t", "Klipp &ut"},
    {"QWidgetTextControl", "&Copy", "&Kopiera"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiera &länkens adress"},
    {"QWidgetTextControl", "&Paste", "Klistra &in"},
    {"QWidgetTextControl", "Delete", "Ta bort"},
    {"QWidgetTextControl", "Select All", "Markera allt"},
    {"QLineEdit", "Select All", "Markera allt"},
    {"QAbstractSpinBox", "&Select All", "&Markera allt"},
    {"QAbstractSpinBox", "&Step up", "Stega &upp"},
    {"QAbstractSpinBox", "Step &down", "Stega &ned"},
    // The font dialog: its writing-system list and the style names Qt
    // makes for families without styles of their own.
    {"QFontDatabase", "Any", "Alla"},
    {"QFontDatabase", "Italic", "Kursiv"},
    {"QFontDatabase", "Oblique", "Lutande"},
    // The colour dialog.
    {"QColorDialog", "Select Color", "Välj färg"},
    {"QColorDialog", "&Basic colors", "&Grundfärger"},
    {"QColorDialog", "&Custom colors", "&Egna färger"},
    {"QColorDialog", "&Add to Custom Colors", "&Lägg till bland egna färger"},
    {"QColorDialog", "&Pick Screen Color", "&Hämta färg från skärmen"},
    {"QColorDialog", "Hu&e:", "&Nyans:"},
    {"QColorDialog", "&Sat:", "&Mättnad:"},
    {"QColorDialog", "&Val:", "&Ljushet:"},
    {"QColorDialog", "&Red:", "&Röd:"},
    {"QColorDialog", "&Green:", "&Grön:"},
    {"QColorDialog", "Bl&ue:", "Bl&å:"},
    {"QColorDialog", "A&lpha channel:", "&Alfakanal:"},
    {"QColorDialog", "&HTML:", "&HTML:"},
    {"QColorDialog", "Cursor at %1, %2\nPress ESC to cancel", "Pekaren vid %1, %2\nTryck Esc för att avbryta"},
};

using CatalogType = QHash<QByteArray, QString>;

// Joins context and source into one key. The building of the hash and the lookup both have to go
// through this function, or nothing would be found. "QWizard" and "&Finish" become 7 + 1 + 7 = 15
// bytes. Neither argument may be null, which holds for the table's rows and which translate()
// checks for Qt's.
QByteArray Key(const char* context, const char* source)
{
    QByteArray key(context);
    // Keeps the border between the two parts in the key. Without it, "QFile" with "DialogOpen" and
    // "QFileDialog" with "Open" would give the same bytes. The control character occurs in none of
    // the table's texts, so it cannot be taken for part of one.
    key += '\x04';
    key += source;
    return key;
}

// Gives the hash over the table, built at the first call and kept until the program ends. A lookup
// in it does not slow down with the number of rows, which matters because Qt also asks for texts
// that have no row here.
const CatalogType& Catalog()
{
    // A static local is initialised once, and since C++11 other threads that arrive meanwhile wait
    // until it is done. The lambda is called on the spot, so the hash can be filled step by step
    // and still be const afterwards.
    static const CatalogType catalog = [] {
        CatalogType c;
        c.reserve(int(std::size(kEntries)));
        // insert() replaces the value of a key that is already there, so of two rows with the same
        // context and source the lower one wins without warning. fromUtf8() needs the literals to
        // reach the program as UTF-8: "Återställ" is 9 letters in 11 bytes.
        for (const EntryType& e : kEntries)
            c.insert(Key(e.context, e.source), QString::fromUtf8(e.swedish));
        return c;
    }();
    return catalog;
}

} // namespace

// Called by Qt for a text to be shown. The disambiguation and the count are left unnamed because
// the table has no place for them: the same context and English give the same Swedish whatever the
// disambiguation, and there is one form for singular and plural. A text that needs a choice
// between such forms cannot be served by a row here.
QString CQtCatalog::translate(const char* context, const char* source, const char*, int) const
{
    // A missing context or text can match no row, so it counts as not found. The empty braces give
    // a null QString, Qt's sign that this translator has no answer.
    if (!context || !source)
        return {};
    // value() gives a default QString, which is null, when the key is missing. Null must not be
    // replaced by an empty or the English text here: Qt would take either as the translation and
    // not ask the next translator. "QWizard" with "&Next >" gives "&Nästa >"; "QWizard" with
    // "Cancel", which has no row, gives null.
    return Catalog().value(Key(context, source));
}

} // namespace Tolvhus
