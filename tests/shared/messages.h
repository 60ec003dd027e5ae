#pragma once

#include "text.h"

// What the window says, as the tests expect to read it.
namespace messages {

inline const String kConversionBox = u"Ошибка преобразования";
inline const String kEntryBox = u"Ошибка в поле ввода";
inline const String kNotDigits = u"В поле должны быть только цифры,разделенные пробелами";
inline const String kAscending = u"Цифры должны идти по возрастанию";
inline const String kAtLeastOne = u"Цифры должны быть не меньше 1";
inline const String kTooMany = u"Больше 7 цифр не реализовано";
inline const String kAboveBalls = u"Цифры не должны превышать максимальное число шаров";
inline const String kEmpty = u"Массив пустой";
inline const String kNotImplemented = u"Еще не реализовано";

} // namespace messages
