// Texts as a levels file holds them: Latin-1, the 8-bit characters in which the game draws
// level names, at most 255 of them per string.
#pragma once

#include <string>

#include <QString>

constexpr int kMaxFileText = 255; // a string's length byte

// The file's bytes as text.
QString fromfiletext(const std::string& bytes);

// The text in the file's encoding; when the file cannot hold it, problem names the field (what,
// e.g. "author") and the reason, and bytes is empty. Nothing is cut short or replaced.
struct FileText {
    std::string bytes;
    QString problem;
};
FileText tofiletext(const QString& text, const QString& what);
