// CLabelEdit: the in-place editor of an item's label inside a dialog. It
// wants every key, so Enter ends the edit (the label is taken) and Esc
// cancels it without the dialog seeing either key: neither closes the
// dialog nor presses its default button.
#pragma once

#include <QLineEdit>

namespace Tolvhus {

class CLabelEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CLabelEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace Tolvhus
