#pragma once

class QLineEdit;

// Makes a line edit behave as a one-line edit: pasted or dropped text keeps
// only its first line, and the text has no length limit beyond memory.
void MakeOneLineEdit(QLineEdit* edit);
