// SPDX-License-Identifier: MIT
// Strings, exceptions and conversions of the run-time library.
// Text is AnsiString: bytes in the Windows-1252 code page, as data files and forms hold them.
#pragma once

#include "platform/base/strconsts.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

using AnsiString = std::string;

// ---- Exceptions --------------------------------------------------------------

class Exception : public std::exception {
public:
    explicit Exception(AnsiString AMessage = {}) : FMessage(std::move(AMessage)) {}
    const AnsiString& Message() const { return FMessage; }
    void SetMessage(const AnsiString& AValue) { FMessage = AValue; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    AnsiString FMessage;
};

class EConvertError : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EClassNotFound : public EReadError { using EReadError::EReadError; };
class EListError : public Exception { using Exception::Exception; };
class EBitsError : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EOutOfResources : public Exception { using Exception::Exception; };
class EInvalidGraphic : public Exception { using Exception::Exception; };

// Minimal printf-style formatting: %s (const char* or AnsiString via .c_str()), %d, %x, %%.
AnsiString Format(const char* Fmt, std::initializer_list<AnsiString> Args);

// ---- Conversions -----------------------------------------------------------------

AnsiString IntToStr(int64_t Value);
int StrToInt(const AnsiString& S);  // raises EConvertError
bool TryStrToInt(const AnsiString& S, int& Value);

// ---- Floating point --------------------------------------------------------------------

using Extended = long double;
enum class TFloatFormat : uint8_t { ffGeneral };
using enum TFloatFormat;

// The user's decimal separator, taken once at start-up from the numeric locale (LC_ALL,
// LC_NUMERIC, LANG); '.' where that locale is not installed. Read through a locale object of
// its own: the process's C locale is never switched. Conversions default to it.
extern char DecimalSeparator;
// What DecimalSeparator would be if the program started now.
char LocaleDecimalSeparator();

// Blanks, an optional sign, digits with an optional separator and more digits (at least a
// digit or the separator), an optional E or e with an optional sign and digits, blanks; no
// grouping, no tabs. Beyond the range of Extended a text does not convert.
bool TryStrToFloat(const AnsiString& S, Extended& Value, char Separator = DecimalSeparator);
Extended StrToFloat(const AnsiString& S, char Separator = DecimalSeparator);  // raises EConvertError
// ffGeneral: the value rounded to Precision (1 to 18) significant digits, halves away from
// zero, trailing zeros dropped; fixed notation from 0.0001 up to 10^Precision, scientific
// otherwise ("1.234568E7", "1E-5", exponents of at least Digits digits, 0 to 4). Zero (either
// sign) is "0"; infinities and NaNs are "INF" and "NAN", "-" before them when the sign is set.
AnsiString FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits, char Separator = DecimalSeparator);
// Extended to single precision without leaving the defined conversions: values that round
// beyond the largest single become infinities of their sign, as IEEE arithmetic has them.
float ExtendedToSingle(Extended Value);

// Lower/upper-case by the cp1252 tables (accented letters included); length is kept.
AnsiString AnsiLowerCase(std::string_view S);
AnsiString AnsiUpperCase(std::string_view S);
char AnsiLowerChar(char C);
char AnsiUpperChar(char C);
int AnsiCompareText(std::string_view A, std::string_view B);  // case-insensitive, cp1252
// The locale's word sort (what lstrcmpA compares by): case-sensitive, lower case first, accents
// after their base letters, hyphens and apostrophes deciding only between otherwise equal texts.
// AnsiCompareText is the same order with case ignored. Zero only for equal texts.
int AnsiCompareStr(std::string_view A, std::string_view B);
bool SameText(std::string_view A, std::string_view B);  // AnsiCompareText(A, B) == 0
AnsiString Trim(std::string_view S);

// ---- cp1252 <-> UTF-8, only at the edges (glyph lookup, keyboard text, clipboard) ----

char32_t Cp1252ToCodePoint(unsigned char C);
// 0 when the code point has no cp1252 byte.
unsigned char CodePointToCp1252(char32_t C);
std::string Cp1252ToUtf8(std::string_view S);
// Characters with no cp1252 form become '?'.
AnsiString Utf8ToCp1252(std::string_view S);
// Reads the UTF-8 character at Pos (< S.size()) into C and moves past it. False for what is not
// a character: a sequence cut short (Pos moves one byte), or an overlong form, a surrogate or a
// value beyond U+10FFFF (Pos moves past the sequence).
bool DecodeUtf8(std::string_view S, size_t& Pos, char32_t& C);
