#include "netlist/result_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>
#include <system_error>

namespace vemu::netlist {
namespace {

// Values from here on have more whole digits than the fixed format writes.
constexpr long double kLargestFixedValue = 1e18L;
constexpr std::size_t kLargestFixedWholeDigits = 18;
// Values from here on may round in the exponent form to a text past the
// largest long double.
constexpr long double kRoundsPastTheRange = 1e4932L;

bool IsExponentLetter(unsigned char c) { return c == 'e' || c == 'E' || c == 0xE5 || c == 0xC5; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int DigitsOf(std::string_view text) {
  int digits = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), digits);
  if (ec != std::errc() || end != text.data() + text.size() || digits < 0 || digits > 18) return 3;
  return digits;
}

// The "C" locale, made once: numbers are read the same under every locale.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

// The number a decimal text of the C library's form stands for, correctly
// rounded; nothing when it is too large for a long double.
std::optional<long double> ReadDecimal(const std::string& text) {
  const long double x = strtold_l(text.c_str(), nullptr, CLocale());
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

// `text` in exponent form ("1.190E+4932") with its last digit one lower
// ("1.189E+4932"): the next value toward zero at its decimals.
void StepTowardZero(std::string& text) {
  for (std::size_t k = text.find('E'); k-- > 0;) {
    if (!IsDigit(static_cast<unsigned char>(text[k]))) continue;
    if (text[k] != '0') {
      --text[k];
      return;
    }
    text[k] = '9';
  }
}

}  // namespace

void RemoveBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= 32; }),
             text.end());
}

std::optional<long double> ParseResultNumber(std::string_view text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto skipBlanks = [&](std::size_t k) {
    while (k < text.size() && isBlank(text[k])) ++k;
    return k;
  };
  std::size_t begin = skipBlanks(0);
  const bool negative = begin < text.size() && text[begin] == '-';
  if (begin < text.size() && (text[begin] == '+' || text[begin] == '-')) begin = skipBlanks(begin + 1);
  std::size_t end = begin;
  while (end < text.size() && !isBlank(text[end])) ++end;
  // The number text: from the sign's digits to the next blank.
  const std::string_view s = text.substr(begin, end - begin);
  const auto at = [&s](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : '\0'; };
  const auto digitsFrom = [&](std::size_t k) {
    std::size_t e = k;
    while (IsDigit(at(e))) ++e;
    return e - k;
  };
  const std::size_t whole = digitsFrom(0);
  std::size_t i = whole;
  std::size_t fraction = 0;
  // A decimal comma between digits stands for the point; so does one right
  // before "#" ("1,#INF"), which the check for "#" below then refuses.
  const bool decimalComma = at(i) == ',' && whole > 0 && (IsDigit(at(i + 1)) || at(i + 1) == '#');
  if (at(i) == '.' || decimalComma) {
    fraction = digitsFrom(i + 1);
    i += 1 + fraction;
  }
  if (whole + fraction == 0) return std::nullopt;
  std::string_view exponent;  // its sign and digits
  if (IsExponentLetter(at(i))) {
    const std::size_t sign = at(i + 1) == '+' || at(i + 1) == '-' ? 1 : 0;
    const std::size_t exponentDigits = digitsFrom(i + 1 + sign);
    if (exponentDigits > 0) {  // a letter without digits is no exponent
      exponent = s.substr(i + 1, sign + exponentDigits);
      i += 1 + exponent.size();
    }
  }
  // "1.#INF", "-1.#IND", "1,#QNAN": what some runtime libraries print for
  // values that are no finite number.
  if (at(i) == '#') return std::nullopt;
  // The number in the C library's form: sign, digits, point, digits, 'e',
  // the exponent's sign and digits.
  std::string number;
  number.reserve(whole + fraction + exponent.size() + 3);
  if (negative) number += '-';
  number.append(s.substr(0, whole)).append(".");
  if (fraction > 0) number.append(s.substr(whole + 1, fraction));
  if (!exponent.empty()) number.append("e").append(exponent);
  return ReadDecimal(number);
}

std::string FormatResultNumber(long double value, std::string_view digits,
                               std::string_view decimalSeparator) {
  std::string text;
  if (!std::isfinite(value)) {
    text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    return text;
  }
  const int decimals = DigitsOf(digits);
  // A sign, 18 whole digits and a carry, the point and 18 decimals; or a
  // sign, one digit, the point, 18 decimals and an exponent of 4 digits.
  char buffer[64];
  const auto write = [&](std::chars_format form) {
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, form, decimals);
    text.assign(buffer, ec == std::errc() ? end : buffer);
  };
  // As printf's fixed format, which turns to the exponent form when the
  // rounded whole part has more digits (18) than it holds: 1.5e20 is
  // "1.500E+20", never 21 digits and the decimals. A value other than zero
  // that would show zeros only is written in the exponent form too
  // ("-3.333E-07", never "-0.000"), so that its size is kept.
  bool exponentForm = std::fabs(value) >= kLargestFixedValue;
  if (!exponentForm) {
    write(std::chars_format::fixed);
    const std::size_t wholeDigits = text.find('.') == std::string::npos ? text.size() : text.find('.');
    const bool zerosOnly = text.find_first_of("123456789") == std::string::npos;
    exponentForm = wholeDigits - (value < 0 ? 1 : 0) > kLargestFixedWholeDigits || (zerosOnly && value != 0);
  }
  if (exponentForm) {
    write(std::chars_format::scientific);
    std::replace(text.begin(), text.end(), 'e', 'E');
    // Rounded up past the largest long double, the text would read as no
    // number: its last digit goes toward zero instead.
    if (std::fabs(value) >= kRoundsPastTheRange)
      while (!ParseResultNumber(text)) StepTowardZero(text);
  }
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, decimalSeparator);
  RemoveBlanks(text);
  return text;
}

}  // namespace vemu::netlist
