/*
 * Loads strings by id and fills in their placeholders. The FormatResString functions differ in
 * their number of inserts and meet in FormatRes, which loads the text and passes it to
 * FormatPlaceholders; that function touches no resources and keeps no state.
 */
#include "foundation/Resources.h"

#include "platform/ResourceScript.h"

namespace Tolvhus {

QString LoadResString(uint32_t id)
{
    return Platform::CResourceScripts::Instance().GetString(id);
}

// Works in one pass and does not scan the inserts again, so a "%1" inside an insert stays as it
// is. "%1 av %2" with the single insert "3" gives "3 av ?".
QString FormatPlaceholders(const QString& text, const QString* inserts, int count)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size()) {
            const char16_t d = text[i + 1].unicode();
            int n = 0;
            if (d >= u'1' && d <= u'9')
                n = d - u'0';
            else if (d >= u'A' && d <= u'Z')
                n = d - u'A' + 10;
            // n is 1 for "1", 10 for "A" and 35 for "Z". With 0 the percent sign is copied as
            // text, so "%%1" with the insert "x" gives "%x".
            if (n != 0) {
                if (n <= count)
                    out += inserts[n - 1];
                else
                    out += u'?';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

namespace {
QString FormatRes(uint32_t id, std::initializer_list<QString> inserts)
{
    const QString text = LoadResString(id);
    if (text.isEmpty())
        return {};
    return FormatPlaceholders(text, inserts.begin(), static_cast<int>(inserts.size()));
}
} // namespace

QString FormatResString1(uint32_t id, const QString& s1)
{
    return FormatRes(id, {s1});
}

QString FormatResString2(uint32_t id, const QString& s1, const QString& s2)
{
    return FormatRes(id, {s1, s2});
}

QString FormatResString3(uint32_t id, const QString& s1, const QString& s2, const QString& s3)
{
    return FormatRes(id, {s1, s2, s3});
}

QString FormatResString4(uint32_t id, const QString& s1, const QString& s2, const QString& s3,
                         const QString& s4)
{
    return FormatRes(id, {s1, s2, s3, s4});
}

} // namespace Tolvhus
