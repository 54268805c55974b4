// Controls with which the user picks a value. CSourceCitationQualityComboBox:
// the reliability of a source citation, from "Okänd" (not given, 4) to
// "3 = Helt tillförlitlig (primär källa)".
#pragma once

#include <QComboBox>

#include <cstdint>

namespace Tolvhus {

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

} // namespace Tolvhus
