/*
 * Builds the shown text one code point at a time, its Unicode category deciding between the
 * character itself and its code.
 */
#include "ShownText.h"

#include <QList>
#include <QStringView>

namespace {

bool showsNothing(uint c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

} // namespace

QString shownTypedText(const QString& typed)
{
    QString shown(QChar(0x2068)); // first strong isolate
    // Decoding to UCS-4 joins surrogate pairs, so U+E0001 is tested once and gives one five-digit
    // code.
    for (const uint c : QStringView(typed).toUcs4()) {
        // A typed U+2069 is a format character too: written as its code, it cannot close the
        // isolate early.
        if (showsNothing(c))
            shown += QStringLiteral("<U+%1>").arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        else
            shown += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    shown += QChar(0x2069); // pop directional isolate
    return shown;
}
