#include "app/controls/Pickers.h"

#include "foundation/TextHelpers.h"
#include "platform/Window.h"

namespace Tolvhus {

CSourceCitationQualityComboBox::CSourceCitationQualityComboBox(QWidget* parent) : QComboBox(parent)
{
    Platform::SetWindowClass(this, QStringLiteral("ComboBox"));
}

void CSourceCitationQualityComboBox::FillItems()
{
    static const struct {
        int32_t quality;
        const char* text;
    } items[] = {
        {4, "Okänd"},
        {0, "0 = Ej tillförlitlig"},
        {1, "1 = Kan ifrågasättas"},
        {2, "2 = Ganska tillförlitlig (sekundär källa)"},
        {3, "3 = Helt tillförlitlig (primär källa)"},
    };
    for (const auto& item : items)
        addItem(QString::fromUtf8(item.text), item.quality);
}

int32_t CSourceCitationQualityComboBox::GetQuality() const
{
    if (currentIndex() < 0)
        return 0;
    return ToEnum0To4(currentData().toInt());
}

void CSourceCitationQualityComboBox::SetQuality(int32_t quality)
{
    for (int i = 0; i < count(); ++i) {
        if (ToEnum0To4(itemData(i).toInt()) == quality) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace Tolvhus
