// jsonNumberText: nlohmann's Grisu2 text of a double with 128-bit products,
// digits by constant divisions and pairs, and the text by whole copies (the
// maths in the header).
#include "results/JSONNumber.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include <tessik/Check.h>

namespace {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int significandBits = 52;
constexpr u64 hiddenBit = u64{1} << significandBits;
constexpr int exponentBias = 1075;  // x = f 2^(E - 1075) for a biased exponent E > 0
constexpr int subnormalExponent = 1 - exponentBias;

// The decimal point's place bounds of the fixed form and the digit count
// after which the fraction's digits are taken at once.
constexpr int smallestFixedPoint = -3;
constexpr int largestFixedPoint = 15;
constexpr int mostDigits = 17;

struct CachedPower {
  u64 f;  // c = f 2^e ~ 10^k
  int e;
  int k;
};

// 10^k for k = -300, -292, ..., 324, the 64-bit significand rounded to
// nearest.
constexpr std::array<CachedPower, 79> cachedPowers = {{
    {0xAB70FE17C79AC6CA, -1060, -300}, {0xFF77B1FCBEBCDC4F, -1034, -292}, {0xBE5691EF416BD60C, -1007, -284},
    {0x8DD01FAD907FFC3C, -980, -276},  {0xD3515C2831559A83, -954, -268},  {0x9D71AC8FADA6C9B5, -927, -260},
    {0xEA9C227723EE8BCB, -901, -252},  {0xAECC49914078536D, -874, -244},  {0x823C12795DB6CE57, -847, -236},
    {0xC21094364DFB5637, -821, -228},  {0x9096EA6F3848984F, -794, -220},  {0xD77485CB25823AC7, -768, -212},
    {0xA086CFCD97BF97F4, -741, -204},  {0xEF340A98172AACE5, -715, -196},  {0xB23867FB2A35B28E, -688, -188},
    {0x84C8D4DFD2C63F3B, -661, -180},  {0xC5DD44271AD3CDBA, -635, -172},  {0x936B9FCEBB25C996, -608, -164},
    {0xDBAC6C247D62A584, -582, -156},  {0xA3AB66580D5FDAF6, -555, -148},  {0xF3E2F893DEC3F126, -529, -140},
    {0xB5B5ADA8AAFF80B8, -502, -132},  {0x87625F056C7C4A8B, -475, -124},  {0xC9BCFF6034C13053, -449, -116},
    {0x964E858C91BA2655, -422, -108},  {0xDFF9772470297EBD, -396, -100},  {0xA6DFBD9FB8E5B88F, -369, -92},
    {0xF8A95FCF88747D94, -343, -84},   {0xB94470938FA89BCF, -316, -76},   {0x8A08F0F8BF0F156B, -289, -68},
    {0xCDB02555653131B6, -263, -60},   {0x993FE2C6D07B7FAC, -236, -52},   {0xE45C10C42A2B3B06, -210, -44},
    {0xAA242499697392D3, -183, -36},   {0xFD87B5F28300CA0E, -157, -28},   {0xBCE5086492111AEB, -130, -20},
    {0x8CBCCC096F5088CC, -103, -12},   {0xD1B71758E219652C, -77, -4},     {0x9C40000000000000, -50, 4},
    {0xE8D4A51000000000, -24, 12},     {0xAD78EBC5AC620000, 3, 20},       {0x813F3978F8940984, 30, 28},
    {0xC097CE7BC90715B3, 56, 36},      {0x8F7E32CE7BEA5C70, 83, 44},      {0xD5D238A4ABE98068, 109, 52},
    {0x9F4F2726179A2245, 136, 60},     {0xED63A231D4C4FB27, 162, 68},     {0xB0DE65388CC8ADA8, 189, 76},
    {0x83C7088E1AAB65DB, 216, 84},     {0xC45D1DF942711D9A, 242, 92},     {0x924D692CA61BE758, 269, 100},
    {0xDA01EE641A708DEA, 295, 108},    {0xA26DA3999AEF774A, 322, 116},    {0xF209787BB47D6B85, 348, 124},
    {0xB454E4A179DD1877, 375, 132},    {0x865B86925B9BC5C2, 402, 140},    {0xC83553C5C8965D3D, 428, 148},
    {0x952AB45CFA97A0B3, 455, 156},    {0xDE469FBD99A05FE3, 481, 164},    {0xA59BC234DB398C25, 508, 172},
    {0xF6C69A72A3989F5C, 534, 180},    {0xB7DCBF5354E9BECE, 561, 188},    {0x88FCF317F22241E2, 588, 196},
    {0xCC20CE9BD35C78A5, 614, 204},    {0x98165AF37B2153DF, 641, 212},    {0xE2A0B5DC971F303A, 667, 220},
    {0xA8D9D1535CE3B396, 694, 228},    {0xFB9B7CD9A4A7443C, 720, 236},    {0xBB764C4CA7A44410, 747, 244},
    {0x8BAB8EEFB6409C1A, 774, 252},    {0xD01FEF10A657842C, 800, 260},    {0x9B10A4E5E9913129, 827, 268},
    {0xE7109BFBA19C0C9D, 853, 276},    {0xAC2820D9623BF429, 880, 284},    {0x80444B5E7AA7CF85, 907, 292},
    {0xBF21E44003ACDD2D, 933, 300},    {0x8E679C2F5E44FF8F, 960, 308},    {0xD433179D9C8CB841, 986, 316},
    {0x9E19DB92B4E31BA9, 1013, 324},
}};

constexpr int cachedPowersFirstK = -300;
constexpr int cachedPowersStep = 8;
constexpr int alpha = -60;

constexpr std::array<u64, 17> powersOfTen = {1,
                                             10,
                                             100,
                                             1000,
                                             10000,
                                             100000,
                                             1000000,
                                             10000000,
                                             100000000,
                                             1000000000,
                                             10000000000,
                                             100000000000,
                                             1000000000000,
                                             10000000000000,
                                             100000000000000,
                                             1000000000000000,
                                             10000000000000000};

constexpr std::array<char, 200> digitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The upper 64 bits of a b, rounded half up.
u64 productRounded(u64 a, u64 b) {
  return static_cast<u64>((static_cast<u128>(a) * b + (static_cast<u128>(1) << 63)) >> 64);
}

CachedPower cachedPowerFor(int binaryExponent) {
  int const t = alpha - binaryExponent - 1;
  int const k = (t * 78913) / (1 << 18) + static_cast<int>(t > 0);
  int const index = (-cachedPowersFirstK + k + (cachedPowersStep - 1)) / cachedPowersStep;
  TESSIK_CHECK(index >= 0 && index < static_cast<int>(cachedPowers.size()), "a binary exponent beyond the doubles");
  return cachedPowers[static_cast<std::size_t>(index)];
}

// M- <= W <= M+ in units of 2^-shift, and the decimal exponent of the unit
// of M+'s integral part.
struct Scaled {
  u64 minus;
  u64 w;
  u64 plus;
  int shift;
  int exponent;
};

// x = bits > 0: its interval scaled by the cached power.
Scaled scaledInterval(u64 bits) {
  u64 const fraction = bits & (hiddenBit - 1);
  int const biased = static_cast<int>(bits >> significandBits);
  u64 const f = biased == 0 ? fraction : fraction + hiddenBit;
  int const e = biased == 0 ? subnormalExponent : biased - exponentBias;
  bool const lowerCloser = fraction == 0 && biased > 1;

  int const lead = std::countl_zero(2 * f + 1);
  u64 const plus = (2 * f + 1) << lead;
  int const plusExponent = e - 1 - lead;
  u64 const w = f << (lead + 1);
  u64 const minus = lowerCloser ? (4 * f - 1) << (lead - 1) : (2 * f - 1) << lead;

  CachedPower const c = cachedPowerFor(plusExponent);
  return {productRounded(minus, c.f) + 1, productRounded(w, c.f), productRounded(plus, c.f) - 1,
          -(plusExponent + c.e + 64), -c.k};
}

void writePair(char* out, u32 value) { std::memcpy(out, &digitPairs[2 * value], 2); }

// value < 10^8 as 8 ASCII digits in the bytes of a word, leading zeros
// included, computed side by side in its lanes: value = a 10^4 + b puts a
// and b in the two 32-bit lanes; each splits into c 100 + d in 16-bit
// lanes (c = floor(a 5243 / 2^19), exact below 43699); each of these into
// e 10 + f in bytes (e = floor(c 103 / 2^10), exact below 179).  No lane's
// product outgrows its lane, and on a little-endian machine the lanes lie
// in the order of the digits.
u64 eightDigits(u32 value) {
  static_assert(std::endian::native == std::endian::little);
  u64 const fours = (value / 10000) | static_cast<u64>(value % 10000) << 32;
  u64 const hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;
  u64 const twos = hundreds | (fours - hundreds * 100) << 16;
  u64 const tens = ((twos * 103) >> 10) & 0x000F000F000F000F;
  u64 const ones = tens | (twos - tens * 10) << 8;
  return ones | 0x3030303030303030;
}

int decimalLength(u32 value) {
  int const guess = (std::bit_width(value) * 1233) >> 12;  // floor(log10) or one less
  return guess + static_cast<int>(value >= powersOfTen[static_cast<std::size_t>(guess)]);
}

// The largest count < limit of trailing digits of a number whose value is
// at most room, counting on from `count` such digits of value rest; kept
// is the number without those.  Their value goes to rest.
int droppable(u64 kept, int limit, u64 room, int count, u64& rest) {
  for (; count + 1 < limit; ++count, kept /= 10) {
    u64 const next = rest + kept % 10 * powersOfTen[static_cast<std::size_t>(count)];
    if (next > room) break;
    rest = next;
  }
  return count;
}

// droppable for a number of more than 4 digits: the first four steps by
// constant divisions without branches (most numbers drop none, one or two
// digits).
int droppableFromFour(u64 number, int limit, u64 room, u64& rest) {
  auto const low = static_cast<u32>(number % 10000);
  std::array<u64, 5> const tails = {0, low % 10, low % 100, low % 1000, low};
  int const count = static_cast<int>(tails[1] <= room) + static_cast<int>(tails[2] <= room) +
                    static_cast<int>(tails[3] <= room) + static_cast<int>(tails[4] <= room);
  rest = tails[static_cast<std::size_t>(count)];
  return count < 4 ? count : droppable(number / 10000, limit, room, count, rest);
}

// How many times the last digit is lowered: while that brings the value
// nearer W inside the interval.
u64 lowerings(u64 dist, u64 delta, u64 rest, u64 ten) {
  u64 steps = 0;
  for (; rest < dist && delta - rest >= ten && (rest + ten < dist || dist - rest > rest + ten - dist); rest += ten)
    ++steps;
  return steps;
}

// lowerings for ten = 2^shift, at once: the smaller of floor((delta - rest)
// / ten) and ceil((dist - rest) / ten - 1/2) (none when rest >= dist).
u64 loweringsByShifts(u64 dist, u64 delta, u64 rest, int shift) {
  u64 const half = u64{1} << (shift - 1);
  u64 const gap = rest < dist ? dist - rest : 0;
  u64 const nearer = (gap >> shift) + static_cast<u64>((gap & (2 * half - 1)) > half);
  u64 const inside = (delta - rest) >> shift;
  return nearer < inside ? nearer : inside;
}

// Seventeen ASCII digits, the first sixteen in the bytes of head (the
// first lowest), the last in last; the first length of them are the
// number's, and its decimal point stands before the point-th.
struct Digits {
  u128 head;
  u64 last;
  int length;
  int point;
};

Digits seventeenDigits(u64 value, int length, int point) {
  constexpr u64 tenToSixteen = 10000000000000000;
  constexpr u64 tenToEight = 100000000;
  u64 const others = value % tenToSixteen;
  u64 const front = eightDigits(static_cast<u32>(others / tenToEight));
  u64 const back = eightDigits(static_cast<u32>(others % tenToEight));
  u128 const head = ('0' + value / tenToSixteen) | static_cast<u128>(front) << 8 | static_cast<u128>(back) << 72;
  return {head, back >> 56, length, point};
}

// The digits of M+ (value, its first 17), length of them, the last
// lowered steps times.
Digits roundedDigits(u64 value, int length, int point, u64 steps) {
  Digits digits = seventeenDigits(value, length, point);
  // Selections rather than branches: the place of the last digit is as
  // random as the numbers.
  int const at = length - 1;
  bool const inHead = at < 16;
  int const bit = 8 * (at & 15);
  u64 const last = inHead ? static_cast<u64>(digits.head >> bit) & 0xFF : digits.last;
  TESSIK_CHECK(steps <= last - '0', "the rounding of a number's digits lowered a 0");
  digits.head -= static_cast<u128>(inHead ? steps : 0) << bit;
  digits.last -= inHead ? 0 : steps;
  return digits;
}

Digits grisuDigits(Scaled const& scaled) {
  int const s = scaled.shift;
  u64 const mask = (u64{1} << s) - 1;
  u64 const delta = scaled.plus - scaled.minus;
  u64 const dist = scaled.plus - scaled.w;
  auto const p1 = static_cast<u32>(scaled.plus >> s);
  u64 const p2 = scaled.plus & mask;
  int const k = decimalLength(p1);
  int const point = k + scaled.exponent;

  // The first 17 digits of M+: p1's k and j of the fraction.
  int const j = mostDigits - k;
  u64 const scale = powersOfTen[static_cast<std::size_t>(j)];
  u128 const next = static_cast<u128>(p2) * scale;
  auto const fraction = static_cast<u64>(next >> s);
  u64 const value = p1 * scale + fraction;

  if (p2 <= delta) {
    // No more digits than p1 has, maybe fewer.
    u64 rest = 0;
    int const n = droppable(p1, k, (delta - p2) >> s, 0, rest);
    u64 const steps = lowerings(dist, delta, (rest << s) + p2, powersOfTen[static_cast<std::size_t>(n)] << s);
    return roundedDigits(value, k - n, point, steps);
  }
  // All of p1 and m = j - t of the fraction's digits.
  u128 const reach = static_cast<u128>(delta) * scale;
  u64 const remainder = static_cast<u64>(next) & mask;
  TESSIK_CHECK(remainder <= reach, "more than 17 digits for a double");
  u64 rest;
  int const t = droppableFromFour(fraction, j, static_cast<u64>((reach - remainder) >> s), rest);
  u64 const tenToM = powersOfTen[static_cast<std::size_t>(j - t)];
  u64 const steps = loweringsByShifts(dist * tenToM, delta * tenToM, (p2 * tenToM) & mask, s);
  return roundedDigits(value, mostDigits - t, point, steps);
}

// "e", the sign and at least two digits of exponent.
char* writeExponent(char* out, int exponent) {
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<u32>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  writePair(out, magnitude);
  return out + 2;
}

// The first bytes of a 16-byte word, count <= 16 of them.
u128 firstBytes(int count) { return count >= 16 ? ~static_cast<u128>(0) : (static_cast<u128>(1) << (8 * count)) - 1; }

void store(char* out, u128 bytes) { std::memcpy(out, &bytes, sizeof bytes); }

char* writeText(char* out, Digits const& digits) {
  u128 const zeros = static_cast<u128>(0x3030303030303030) << 64 | 0x3030303030303030;
  int const length = digits.length;
  int const point = digits.point;
  if (length <= point && point <= largestFixedPoint) {
    store(out, (digits.head & firstBytes(length)) | (zeros & ~firstBytes(length)));
    std::memcpy(out + point, ".0", 2);
    return out + point + 2;
  }
  if (0 < point && point <= largestFixedPoint) {
    u128 const before = firstBytes(point);
    store(out, (digits.head & before) | static_cast<u128>('.') << (8 * point) |
                   (digits.head << 8 & ~firstBytes(point + 1)));
    out[16] = static_cast<char>(digits.head >> 120);
    out[17] = static_cast<char>(digits.last);
    return out + length + 1;
  }
  if (smallestFixedPoint <= point && point <= 0) {
    std::memcpy(out, "0.000", 5);
    store(out + 2 - point, digits.head);
    out[18 - point] = static_cast<char>(digits.last);
    return out + 2 - point + length;
  }
  out[0] = static_cast<char>(digits.head);
  if (length == 1) return writeExponent(out + 1, point - 1);
  out[1] = '.';
  store(out + 2, digits.head >> 8 | static_cast<u128>(digits.last) << 120);
  return writeExponent(out + length + 1, point - 1);
}

}  // namespace

char* jsonNumberText(char* first, double x) {
  u64 bits = std::bit_cast<u64>(x);
  // The sign without a branch: as random as the numbers.
  *first = '-';
  first += bits >> 63;
  bits &= ~(u64{1} << 63);
  if (bits == 0) {
    std::memcpy(first, "0.0", 3);
    return first + 3;
  }
  return writeText(first, grisuDigits(scaledInterval(bits)));
}
