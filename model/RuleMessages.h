#pragma once
// A message that the add rules of the income rows, the property stores and the section tables
// share.

inline constexpr const char* kPreviousRowIncomplete =
    "У вас не до конца заполнена предыдущая строка! Заполните сначало ее...";
