#include "one_line_edit.h"

#include "first_line.h"
#include "qt_text.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

void MakeOneLineEdit(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    // Keys cannot type a line break, so one in an edited text came with what
    // was just pasted or dropped, which ends at the cursor. The text before
    // it has no line break, so the first line of the whole text is that text
    // and the first line of what came in.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const String edited = FromQString(text);
        const String firstLine = FirstLine(edited);
        if (firstLine.size() == edited.size())
            return;
        const qsizetype insertedEnd = std::max<qsizetype>(edit->cursorPosition(), firstLine.size());
        edit->setText(ToQString(firstLine) + text.mid(insertedEnd));
        edit->setCursorPosition(static_cast<int>(firstLine.size()));
    });
}
