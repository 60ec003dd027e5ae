#include "one_line_edit.h"

#include <QLineEdit>

#include <limits>

namespace {

qsizetype FirstLineBreak(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r' || text[i] == QChar::LineSeparator
            || text[i] == QChar::ParagraphSeparator)
            return i;
    return -1;
}

} // namespace

void MakeOneLineEdit(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    // Keys cannot type a line break, so one in an edited text came with what
    // was just pasted or dropped, which ends at the cursor: keep its first line.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const qsizetype lineBreak = FirstLineBreak(text);
        if (lineBreak < 0)
            return;
        const qsizetype insertedEnd = std::max<qsizetype>(edit->cursorPosition(), lineBreak);
        edit->setText(text.left(lineBreak) + text.mid(insertedEnd));
        edit->setCursorPosition(static_cast<int>(lineBreak));
    });
}
