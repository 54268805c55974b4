// The program's own exception: a call stack, a failure code and a message of
// at most 511 characters, thrown by value and caught by reference.
#pragma once

#include "foundation/StringType.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus {

// Return addresses of the capturing thread's stack, innermost first.
struct CStackTrace {
    std::vector<void*> m_addresses;
    uint32_t m_nHash = 0;
};

// Captures the current call stack without the capturing frame; never throws.
CStackTrace CaptureStackTrace();

class CException {
public:
    enum : int32_t {
        InvalidParameter = 0,
        OutOfMemory = 1,
        FileError = 2,
        InvalidFormat = 3,
    };

    static constexpr int32_t MaxLength = 511;

    CException(int32_t code, CStackTrace stack);
    CException(int32_t code, StringType<char32_t> text, CStackTrace stack);
    CException(int32_t code, const QString& text, CStackTrace stack);
    CException(const CException& other) = default;
    CException& operator=(const CException& other) = default;

    int32_t GetCode() const { return m_nCode; }
    int32_t GetLength() const { return m_nLength; }
    const char32_t* GetRawText() const { return m_text; }
    const CStackTrace& GetStackTrace() const { return m_stack; }

    // The message, each character narrowed to its low 16 bits.
    QString GetText() const;

    // Shows the message in an error box owned by the main window.
    void ReportError() const;

private:
    CStackTrace m_stack;
    int32_t m_nCode = 0;
    char32_t m_text[MaxLength + 1] = {};
    int32_t m_nLength = 0;
};

// Shows string 40086 (out of memory) in an error box.
void ShowOutOfMemoryMessage();

// Throws code 1 (out of memory) with no text and the current stack.
[[noreturn]] void ThrowOutOfMemory();

} // namespace Tolvhus
