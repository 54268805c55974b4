#include "foundation/Exception.h"

#include <execinfo.h>

#include <algorithm>
#include <memory>

namespace Tolvhus {

namespace {
constexpr int kMaxFrames = 65535;
constexpr int kShallowFrames = 256;
}

CStackTrace CaptureStackTrace()
{
    CStackTrace trace;
    try {
        // Most stacks fit a small buffer on the stack; only a deeper one
        // takes the room for every frame. (Filling that room for each throw
        // made a folder of broken pictures slow to read.)
        void* shallow[kShallowFrames];
        int n = ::backtrace(shallow, kShallowFrames);
        std::unique_ptr<void*[]> deep;
        void* const* captured = shallow;
        if (n == kShallowFrames) {
            deep.reset(new void*[kMaxFrames]);
            n = ::backtrace(deep.get(), kMaxFrames);
            captured = deep.get();
        }
        // Leave out the frame of this function itself.
        std::vector<void*> frames;
        if (n > 1)
            frames.assign(captured + 1, captured + n);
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
        // Capturing never throws: without room for the frames the trace is
        // empty, and the exception being made still carries its message.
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
