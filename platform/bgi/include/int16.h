// int16.h - the int of the 16-bit DOS compiler.
//
// The DOS programs keep every integer in 16 bits.  `int16` holds one and wraps
// every result to 16 bits (two's complement, modulo 65536) exactly as the
// 16-bit machine does: a sum of two screen coordinates near the limits wraps
// before it is halved, a product is cut to its low 16 bits.  It converts to the
// host's int wherever an int is wanted (array indices, the BGI calls), and a
// value mixed with a double computes in double, as in C.
#pragma once
#include <cstdint>
#include <type_traits>

class int16 {
public:
    int16() = default;
    constexpr int16(int v) : v_(static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(v)))) {}
    constexpr operator int() const { return v_; }

    int16& operator+=(int16 o) { return *this = int16(int(v_) + int(o.v_)); }
    int16& operator-=(int16 o) { return *this = int16(int(v_) - int(o.v_)); }
    int16& operator*=(int16 o) { return *this = int16(int(v_) * int(o.v_)); }
    int16& operator/=(int16 o) { return *this = int16(int(v_) / int(o.v_)); }
    int16& operator%=(int16 o) { return *this = int16(int(v_) % int(o.v_)); }
    int16& operator++() { return *this = int16(int(v_) + 1); }
    int16& operator--() { return *this = int16(int(v_) - 1); }
    int16 operator++(int) { int16 old = *this; ++*this; return old; }
    int16 operator--(int) { int16 old = *this; --*this; return old; }

private:
    std::int16_t v_;
};

static_assert(sizeof(int16) == 2, "int16 must be two bytes, like the DOS int");

template <class T> using int16_integral = std::enable_if_t<std::is_integral<T>::value, int16>;
template <class T> using int16_floating = std::enable_if_t<std::is_floating_point<T>::value, T>;

#define INT16_ARITHMETIC(op)                                                                        \
    inline int16 operator op(int16 a, int16 b) { return int16(int(a) op int(b)); }                  \
    template <class T> int16_integral<T> operator op(int16 a, T b) { return int16(int(a) op int(b)); } \
    template <class T> int16_integral<T> operator op(T a, int16 b) { return int16(int(a) op int(b)); }
INT16_ARITHMETIC(+)
INT16_ARITHMETIC(-)
INT16_ARITHMETIC(*)
INT16_ARITHMETIC(/)
INT16_ARITHMETIC(%)
#undef INT16_ARITHMETIC

#define INT16_FLOATING(op)                                                                          \
    template <class T> int16_floating<T> operator op(int16 a, T b) { return T(int(a)) op b; }        \
    template <class T> int16_floating<T> operator op(T a, int16 b) { return a op T(int(b)); }
INT16_FLOATING(+)
INT16_FLOATING(-)
INT16_FLOATING(*)
INT16_FLOATING(/)
#undef INT16_FLOATING

inline int16 operator-(int16 a) { return int16(-int(a)); }
inline int16 operator+(int16 a) { return a; }
// abs in 16 bits: abs(-32768) stays -32768, as on the 16-bit machine.
inline int16 abs(int16 a) { return int16(int(a) < 0 ? -int(a) : int(a)); }
