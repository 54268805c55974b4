#include "foundation/Exception.h"

#include <execinfo.h>

#include <algorithm>

namespace Tolvhus {

namespace {
constexpr int kMaxFrames = 65535;
}

CStackTrace CaptureStackTrace()
{
    CStackTrace trace;
    try {
        std::vector<void*> frames(kMaxFrames, nullptr);
        int n = ::backtrace(frames.data(), kMaxFrames);
        // Leave out the frame of this function itself.
        if (n > 0) {
            frames.erase(frames.begin());
            --n;
        }
        frames.resize(static_cast<size_t>(std::max(n, 0)));
        frames.shrink_to_fit();
        uint32_t hash = 2166136261u;
        for (void* p : frames) {
            auto v = reinterpret_cast<uintptr_t>(p);
            for (size_t i = 0; i < sizeof(v); ++i) {
                hash ^= static_cast<uint8_t>(v >> (8 * i));
                hash *= 16777619u;
            }
        }
        trace.m_addresses = std::move(frames);
        trace.m_nHash = trace.m_addresses.empty() ? 0 : hash;
    } catch (...) {
        trace = CStackTrace();
    }
    return trace;
}

CException::CException(int32_t code, CStackTrace stack) : m_stack(std::move(stack)), m_nCode(code) {}

CException::CException(int32_t code, StringType<char32_t> text, CStackTrace stack)
    : m_stack(std::move(stack)), m_nCode(code)
{
    m_nLength = std::clamp(text.GetLength(), 0, MaxLength);
    std::copy_n(text.GetData(), m_nLength, m_text);
}

CException::CException(int32_t code, const QString& text, CStackTrace stack)
    : m_stack(std::move(stack)), m_nCode(code)
{
    m_nLength = static_cast<int32_t>(std::min<qsizetype>(text.size(), MaxLength));
    for (int32_t i = 0; i < m_nLength; ++i)
        m_text[i] = text[i].unicode();
}

QString CException::GetText() const
{
    QString s(m_nLength, Qt::Uninitialized);
    for (int32_t i = 0; i < m_nLength; ++i)
        s[i] = QChar(static_cast<char16_t>(m_text[i] & 0xFFFF));
    return s;
}

void ThrowOutOfMemory()
{
    throw CException(CException::OutOfMemory, CaptureStackTrace());
}

} // namespace Tolvhus
