// The program's own edit fields: CDateEdit shows at every keystroke whether
// its text is a date in the chosen input format; CNumericEdit takes only
// keystrokes after which its text is a number within its range; CEdit2 keeps
// its selection while the focus is elsewhere.
#pragma once

#include "dates/Date.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <climits>
#include <cstdint>

namespace Tolvhus {

class CDateEdit : public QLineEdit {
    Q_OBJECT
public:
    // The colour of a text that is no date.
    static QColor InvalidColour() { return QColor(163, 21, 21); }

    explicit CDateEdit(QWidget* parent = nullptr);
    ~CDateEdit() override;

    void SetExactOnly(bool on) { m_bExactOnly = on; update(); }
    bool IsExactOnly() const { return m_bExactOnly; }
    // Shows the date in the input format (unless the text already says so).
    void SetDate(const CDate& date);
    // The date of the present text, or the last valid date when the text is none.
    CDate GetDate() const;
    // Whether the present text is a date; a valid text becomes the stored date.
    bool IsValid();
    // The colour the text is drawn in now.
    QColor GetTextColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool ParseText(const QString& text, CDate& out) const;
    void ApplyColour(bool valid);

    CDate m_date;
    bool m_bExactOnly = false;
};

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    void SetRange(int32_t minimum, int32_t maximum)
    {
        m_nMinimum = minimum;
        m_nMaximum = maximum;
    }
    int32_t GetMinimum() const { return m_nMinimum; }
    int32_t GetMaximum() const { return m_nMaximum; }
    void SetValue(int32_t value);
    void SetValue(uint32_t value);
    // The text as an unsigned number: blanks and tabs skipped, digits up to
    // the first other character (a leading minus gives 0).
    uint32_t GetValue() const;

    // Whether a typed character would pass (the text it would make parses
    // within the range).
    bool AcceptsChar(QChar ch) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int32_t m_nMinimum = INT32_MIN;
    int32_t m_nMaximum = INT32_MAX;
};

class CEdit2 : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CEdit2(QWidget* parent = nullptr);

    int GetRememberedStart() const { return m_nSelStart; }
    int GetRememberedEnd() const { return m_nSelEnd; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_nSelStart = -1;
    int m_nSelEnd = -1;
};

// Selects characters start to end of a plain-text edit (caret at the end)
// and scrolls the caret into view.
void SetPlainTextSelection(QPlainTextEdit* edit, int start, int end);

} // namespace Tolvhus
