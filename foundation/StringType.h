// A read-only view of characters: a pointer and a length, no ownership.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolvhus {

template <typename T>
struct StringType {
    const T* m_pText = nullptr;
    int32_t m_nLength = 0;

    constexpr StringType() = default;
    constexpr StringType(const T* text, int32_t length) : m_pText(text), m_nLength(length) {}

    constexpr const T* GetData() const { return m_pText; }
    constexpr int32_t GetLength() const { return m_nLength; }
    constexpr bool IsEmpty() const { return m_nLength == 0; }
    constexpr T operator[](int32_t i) const { return m_pText[i]; }
};

// The view of a literal; the length excludes the terminating zero.
template <typename T, std::size_t N>
constexpr StringType<T> MakeStringType(const T (&literal)[N])
{
    return StringType<T>(literal, static_cast<int32_t>(N - 1));
}

template <typename T>
constexpr StringType<T> MakeStringType(const T* text, int32_t length)
{
    return StringType<T>(text, length);
}

} // namespace Tolvhus
