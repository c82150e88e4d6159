/*
 * Four stateless conversions: two copy character values across widths, two decode message text and
 * put '?' where a character does not fit.
 */
#include "script/text_encoding.h"

#include <cstring>

#include <js/String.h>

std::u16string WidenLatin1(const std::string& text) {
  size_t length = strnlen(text.data(), text.size());
  std::u16string wide(length, u'\0');
  // The unsigned cast matters: a signed char 0xE9 would widen to 0xFFE9.
  for (size_t i = 0; i < length; ++i) wide[i] = static_cast<unsigned char>(text[i]);
  return wide;
}

bool CopyLatin1(JSContext* cx, JSString* str, std::string& out) {
  out.resize(JS_GetStringLength(str));
  return JS_EncodeStringToBuffer(cx, str, out.data(), out.size());
}

std::string Latin1FromUtf8(const char* utf8) {
  std::string text;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
  while (*bytes) {
    unsigned char lead = *bytes++;
    if (lead < 0x80) {
      text += static_cast<char>(lead);
      continue;
    }
    int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // For 0xC3 0xA9 the mask is 0x1F, leaving 3; then 3 << 6 | 0x29 gives 0xE9.
    unsigned code = lead & (0x3F >> continuation);
    // The terminating zero is no continuation byte, so a truncated sequence ends here and becomes
    // one '?'.
    for (; continuation > 0 && (*bytes & 0xC0) == 0x80; --continuation) {
      code = (code << 6) | (*bytes++ & 0x3F);
    }
    text += code <= 0xFF && continuation == 0 ? static_cast<char>(code) : '?';
  }
  return text;
}

std::string Latin1FromUtf16(const char16_t* text, size_t length) {
  std::string latin1(length, '\0');
  for (size_t i = 0; i < length; ++i) {
    latin1[i] = text[i] <= 0xFF ? static_cast<char>(text[i]) : '?';
  }
  return latin1;
}
