#pragma once
// The fixed reference texts of the section tabs (Memo1 .. Memo5).

#include <QString>

extern const QString kMemo1Text;
extern const QString kMemo2Text;
extern const QString kMemo3Text;
extern const QString kMemo4Text;
extern const QString kMemo5Text;
