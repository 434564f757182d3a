// Converting the editor's texts to and from the levels file's encoding.
#include "editor/ui/filetext.h"

// Maps bytes and characters one to one, as Latin-1 gives each byte 0 to 255 the character of the
// same number. Reading therefore cannot fail, while tofiletext() checks everything before
// converting and fills either problem or bytes.
QString fromfiletext(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

FileText tofiletext(const QString& text, const QString& what) {
    FileText out;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() > 0xFF) {
            // A character beyond U+FFFF takes two UTF-16 units; both are quoted, or the message
            // would show half a character.
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            out.problem = QStringLiteral("The %1 holds \"%2\", a character that a levels file "
                                         "cannot hold (it holds Western European letters only, "
                                         "as the game draws them).")
                              .arg(what, text.mid(i, n));
            return out;
        }
    if (text.size() > kMaxFileText) {
        out.problem =
            QStringLiteral("The %1 is %2 characters long; a levels file holds at most %3.")
                .arg(what)
                .arg(text.size())
                .arg(kMaxFileText);
        return out;
    }
    // Each unit is at most 0xFF by now, so nothing is replaced and the byte count equals
    // text.size().
    const QByteArray bytes = text.toLatin1();
    out.bytes.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return out;
}
