// Controls with which the user picks a value. CColorButton: a button that
// shows its colour and lets the user choose another. CColorList: a list of
// colour swatches with the colour as a typed text "#RRGGBB". CFontComboBox: the
// installed scalable font families, each drawn in its own face.
// CSourceCitationQualityComboBox: the reliability of a source citation, from
// "Okänd" (not given, 4) to "3 = Helt tillförlitlig (primär källa)".
#pragma once

#include "app/controls/ListViewTheme.h"
#include "platform/Geometry.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>

#include <cstdint>
#include <functional>

namespace Tolvhus {

// A click opens the colour dialog with the button's colour preset. OK takes
// the chosen colour, repaints and lets the click through to the owner (its
// clicked signal, the dialog's command); Cancel consumes the click.
class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);

    // The colour dialog: the colour to preset in, the chosen one out; false
    // when cancelled. Tests answer it; null restores the system's dialog.
    using ColorDialog = std::function<bool(QColor& colour)>;
    static void SetColorDialog(ColorDialog dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Runs the colour dialog as part of the click, before the click is
    // reported.
    void nextCheckState() override;

private:
    COLORREF m_color = 0;
    CListViewTheme m_theme;
};

// A drop-down list of colour swatches (items with an empty text and the
// colour as item data, drawn by the list itself) with an edit that shows the
// current colour as "#RRGGBB". Picking a swatch takes its colour; a typed
// text is taken when the list loses the focus ("#abc" reads as #ABC000, a
// text without hexadecimal digits as black). Either way ColorChanged tells
// the owner afterwards.
class CColorList : public QComboBox {
    Q_OBJECT
public:
    explicit CColorList(QWidget* parent = nullptr);

    // Appends a swatch of RGB(red, green, blue).
    void AddColor(int red, int green, int blue);
    COLORREF GetColor() const { return m_color; }
    // Makes the colour current, selects the first swatch of that colour (the
    // selection stays when none has it) and shows its text.
    void SetColor(COLORREF color);
    // Shows the current colour as "#RRGGBB" in the edit.
    void UpdateText();
    // The colour of a typed text: a leading "#" dropped, cut to 6
    // characters, "0" appended up to 6, then red, green and blue from two
    // characters each, read as far as they are hexadecimal digits.
    static COLORREF ParseColorText(const QString& text);

Q_SIGNALS:
    // The list took a picked or typed colour.
    void ColorChanged();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSelectionChanged(int index);

    COLORREF m_color = 0;
    bool m_bSetting = false;
};

// The installed scalable font families in sorted order, faces beginning with
// "@" and aliases ("Sans Serif") left out; each entry is drawn in its own face at 16 pixels (at 96 dots
// per inch) after the icon of its kind. A typed text that names no entry
// goes back to the text the box had when it got the focus.
class CFontComboBox : public QComboBox {
    Q_OBJECT
public:
    enum : int32_t { KindNone = 0, KindTrueType = 1, KindOpenType = 2 };

    explicit CFontComboBox(QWidget* parent = nullptr);
    ~CFontComboBox() override;

    // Fills the list (once more from scratch), with an empty first entry on
    // request.
    void FillFontList(bool withEmptyEntry);
    // Notes the face with its kind unless it is known already.
    void AddFont(const QString& face, int32_t kind);
    // The kind of a listed face; -1 for a face the list does not know.
    int32_t GetFontKind(const QString& face) const;
    // The kind of an installed family: 2 when it comes as OpenType with CFF
    // outlines, else 1; 0 for a name that no font file carries.
    static int32_t FontKindOf(const QString& family);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hidePopup() override;

private:
    friend class CFontItemDelegate;
    void RestoreTypedText();

    QHash<QString, int32_t> m_fonts;
    QString m_strFocusText;
    CListViewTheme m_theme;
};

// The language of a report or a web site: English, Swedish, the two
// Norwegians and Danish (Finnish is accepted but not offered), each item
// with its language id.
class CLanguageComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CLanguageComboBox(QWidget* parent = nullptr);

    // Appends the string's text with the normalised id as its data.
    void AddLanguage(uint32_t stringId, int32_t language);
    // The five offered languages in the order English, Swedish, Bokmål,
    // Nynorsk, Danish.
    void FillLanguages();
    // The selected language; 1053 when nothing is selected.
    int32_t GetLanguage() const;
    // Selects the language (0: the interface language); an id without an
    // item leaves the selection.
    void SetLanguage(int32_t language);
};

class CSourceCitationQualityComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CSourceCitationQualityComboBox(QWidget* parent = nullptr);

    // Appends the five qualities in the order 4, 0, 1, 2, 3, each with its
    // number as item data.
    void FillItems();
    // The selected item's quality (1 to 4, anything else 0); 0 when nothing
    // is selected.
    int32_t GetQuality() const;
    // Selects the first item of the quality; otherwise the selection stays.
    void SetQuality(int32_t quality);
};

// The language ids of reports and web sites: 1030, 1033, 1035, 1044, 1053
// and 2068 are kept, anything else becomes 0 (the interface language).
int32_t NormalizeLanguageId(int32_t id);
// The tag of a language id ("sv-se" also for 0); empty for any other id.
QString GetLanguageTag(int32_t id);

} // namespace Tolvhus
