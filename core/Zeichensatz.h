// Windows-1252 <-> UTF-8, nur an der Grenze zwischen Datentexten
// (Windows-1252) und Oberfläche, Terminal oder Dateinamen (UTF-8).
#pragma once

#include <string>
#include <string_view>

// Unicode-Zeichen jedes Windows-1252-Bytes. Die fünf in Windows-1252 freien
// Bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stehen für die gleichnamigen
// C1-Steuerzeichen, damit jeder Text verlustfrei hin und zurück kommt.
extern const char32_t Win1252Tabelle[256];

std::string Win1252ZuUtf8(std::string_view Text);

// Zeichen, die Windows-1252 nicht kennt, und ungültige UTF-8-Folgen werden "?".
std::string Utf8ZuWin1252(std::string_view Text);
