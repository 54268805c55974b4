// Text comparison and case mapping with the meaning of the C run-time
// functions the program sorts and folds with (wcscoll, _wcsicoll, wcscmp,
// _wcsicmp, towupper, towlower) under the locale that start-up chooses for
// the interface language: Swedish ("sv-SE", the default) or US English
// ("en-US"). Collation is ICU's, set up as QCollator sets it up, so nothing
// depends on the locales installed on the machine. Case mapping works on one
// UTF-16 unit at a time, so a text's length never changes. Every function
// may be called from any thread.
#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace Tolvhus::Platform {

// Sets the collation locale: "sv-SE" (or "sv") gives Swedish, "en-US" (or
// any other name) US English. Takes effect in every thread at its next
// comparison.
void SetCollationLocale(const QString& name);

// The name of the collation locale in use, "sv-SE" or "en-US".
QString GetCollationLocale();

// The locale's string sort (punctuation and symbols sort before letters and
// digits and are not ignored); in Swedish å, ä and ö follow z. Negative,
// zero or positive.
int WcsColl(QStringView a, QStringView b);
int WcsColl(const char16_t* a, const char16_t* b);

// The locale's string sort without regard to case.
int WcsIColl(QStringView a, QStringView b);
int WcsIColl(const char16_t* a, const char16_t* b);

// The positions of the texts in ascending WcsIColl order, texts that
// compare equal in their given order (a stable sort); `equalToPrevious`,
// when given, tells for each position of the result whether its text
// compares equal to the one before it. Made for many texts at once: most
// pairs are told apart by weights read once from each text.
std::vector<uint32_t> SortByWcsIColl(const std::vector<QStringView>& texts,
                                     std::vector<bool>* equalToPrevious = nullptr);

// UTF-16 code units, unsigned.
int WcsCmp(QStringView a, QStringView b);
int WcsCmp(const char16_t* a, const char16_t* b);

// Code units after each has been folded to lower case.
int WcsICmp(QStringView a, QStringView b);
int WcsICmp(const char16_t* a, const char16_t* b);

// The upper- and lower-case form of one UTF-16 unit (a unit without one,
// such as half of a surrogate pair, is returned unchanged).
char16_t ToUpperChar(char16_t c);
char16_t ToLowerChar(char16_t c);

// A text upper- or lower-cased unit by unit; the length stays.
QString ToUpperText(QStringView text);
QString ToLowerText(QStringView text);

} // namespace Tolvhus::Platform
