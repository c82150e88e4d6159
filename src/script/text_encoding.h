#pragma once
// The engine's text is 8-bit (Latin-1): one byte per character. These helpers move it in
// and out of the interpreter, whose strings are Latin-1 or UTF-16 and whose messages are
// UTF-8. Characters above 255 become their low 8 bits on the way out of strings and '?'
// on the way out of messages.
#include <jsapi.h>

#include <string>

// The characters of `text` up to its first zero byte, one UTF-16 unit per byte.
std::u16string WidenLatin1(const std::string& text);

// The characters of `str` as 8-bit text; false when the string cannot be read.
bool CopyLatin1(JSContext* cx, JSString* str, std::string& out);

std::string Latin1FromUtf8(const char* utf8);
std::string Latin1FromUtf16(const char16_t* text, size_t length);
